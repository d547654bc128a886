// Weak handles: a Ref equals none once its target is destroyed, never
// dangles, and is not revived by a new object that takes over its slot.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/EngineTest.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Takes references to objects and components, destroys the targets either at once or at the end of
// a frame, and checks what the references report afterwards. A dead reference must compare equal
// to nullptr and must throw when dereferenced. No frame runs unless a test calls RunFrame, so the
// test itself decides when a deferred destruction takes place.
class HandleTest : public EngineTest {};

// Not attached to an object in these tests, so a cast to it has to come back empty.
struct Other : engine::Component {};

TEST_F(HandleTest, DestroyImmediateClearsRefsToTheObjectItsChildrenAndComponents) {
  SceneObject& parent = Root("Parent");
  SceneObject& child = SceneObject::Create("Child", &parent);
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<Recorder> component(Record(child, "c"));
  ASSERT_NE(component, nullptr);

  engine.DestroyImmediate(parent);

  EXPECT_EQ(parentRef, nullptr);
  EXPECT_EQ(childRef, nullptr);
  EXPECT_EQ(component, nullptr);
  EXPECT_FALSE(component);
  // Parent was the sole root; Child hung below it and did not count.
  EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST_F(HandleTest, DestroyClearsRefsOnlyAtTheEndOfTheFrame) {
  SceneObject& object = Root("Doomed");
  Recorder& watcher = Record(Root("Watcher"), "w");
  Ref<SceneObject> ref(object);
  bool aliveDuringFrame = false;
  // Runs inside the first RunFrame below, after Destroy was requested, and so shows that the
  // target lasts through that frame's OnFrame pass.
  watcher.Once("OnFrame", [&] { aliveDuringFrame = ref != nullptr; });

  engine.Destroy(object);
  EXPECT_NE(ref, nullptr) << "Destroy is deferred";
  EXPECT_TRUE(ref->destroyRequested());
  engine.RunFrame();
  EXPECT_TRUE(aliveDuringFrame);
  EXPECT_EQ(ref, nullptr);

  // The same delay holds for a single component whose object lives on.
  Ref<Recorder> component(watcher);
  engine.Destroy(watcher);
  EXPECT_NE(component, nullptr);
  engine.RunFrame();
  EXPECT_EQ(component, nullptr);
}

TEST_F(HandleTest, DereferencingADeadRefThrowsMissingObjectError) {
  SceneObject& object = Root("Gone");
  Ref<SceneObject> ref(object);
  Ref<Recorder> component(Record(object, "g"));
  engine.DestroyImmediate(object);

  EXPECT_THROW((void)ref->name, engine::MissingObjectError);
  EXPECT_THROW((void)*ref, engine::MissingObjectError);
  try {
    // The throw comes from the arrow operator, before SetEnabled could run on a destroyed
    // component.
    component->SetEnabled(false);
    FAIL() << "no exception";
  } catch (const engine::MissingObjectError& e) {
    // The message must still name the component type although the component itself is gone.
    EXPECT_NE(std::string(e.what()).find("coretest.Recorder"), std::string::npos) << e.what();
  }
  // A Ref that was never given a target behaves like one whose target has died.
  Ref<SceneObject> never;
  EXPECT_EQ(never, nullptr);
  EXPECT_THROW((void)never->name, engine::MissingObjectError);
}

TEST_F(HandleTest, RefCastKeepsTheTargetOnlyWhenItHasThatType) {
  SceneObject& object = Root("Holder");
  Recorder& recorder = Record(object, "r");
  Ref<engine::Component> base(recorder);

  Ref<Recorder> same = engine::RefCast<Recorder>(base);
  EXPECT_EQ(same.Get(), &recorder);
  EXPECT_EQ(same, base);
  EXPECT_EQ(engine::RefCast<Other>(base), nullptr);

  engine.DestroyImmediate(recorder);
  // Casting a dead Ref yields an empty one instead of throwing.
  EXPECT_EQ(engine::RefCast<Recorder>(base), nullptr);
}

TEST_F(HandleTest, AReusedSlotDoesNotReviveAnOldRef) {
  SceneObject& first = Root("First");
  const uint32_t slot = first.HandleSlot();
  const int64_t firstId = first.GetInstanceID();
  Ref<SceneObject> old(first);
  engine.DestroyImmediate(first);

  SceneObject& second = Root("Second");
  // A precondition of the test: if the slot were not reused, the checks below would hold without
  // proving anything.
  ASSERT_EQ(second.HandleSlot(), slot) << "the freed slot is handed out again";
  Ref<SceneObject> fresh(second);
  EXPECT_EQ(old, nullptr);
  EXPECT_NE(fresh, nullptr);
  EXPECT_FALSE(old == fresh);
  EXPECT_NE(second.GetInstanceID(), firstId);  // instance identifiers are never reused
}

}  // namespace
}  // namespace coretest
