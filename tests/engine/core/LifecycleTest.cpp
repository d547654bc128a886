// The order in which the engine calls component hooks: creation, enabling,
// starting, physics steps and frames, disabling and destruction, and changes
// made by components in the middle of a pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/core/EngineTest.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::SceneObject;

// Drives the engine through its hook sequence and compares what Recorder components log with lists
// written out by hand. The first test is one long story on a single engine, where a step builds on
// the objects and pending work left by earlier ones. The second counts physics steps over sixty
// frames, and the third tries changes made inside hooks, giving each its own engine and two
// frames. The log is emptied at each comparison, so a list holds what happened since the one
// before.
struct Step {
  std::string what;
  std::function<void()> action;
  HookLog expected;
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
  // These are filled in by the actions as they run and are captured by reference, so later steps
  // can reach what earlier ones made. They are null until then, so the steps cannot be reordered
  // freely.
  SceneObject* A = nullptr;
  SceneObject* B = nullptr;
  SceneObject* late = nullptr;
  Recorder* a = nullptr;
  Recorder* c = nullptr;
  Recorder* d = nullptr;
  // The frame numbers in the step titles count the uses of this action. An extra frame would shift
  // which later ones contain a physics step: frame 7 ends at about 0.117 s, just before step 6 is
  // due at 0.12 s.
  auto frame = [&] { engine.RunFrame(); };

  // Physics steps of 0.02 s end at 0.02, 0.04, ...: frames 2, 3, 4, 5 and 6
  // each contain one, frame 7 none.
  const std::vector<Step> steps = {
      {"AddComponent on an active object creates and enables at once",
       [&] { A = &Root("A"); a = &Record(*A, "a"); },
       {"a.OnCreate", "a.OnEnable"}},
      {"AddComponent on an inactive object waits for its activation",
       [&] {
         B = &Root("B", false);
         Record(*B, "b");
         // Kid is active itself, but its parent is not, so its component has to wait as well.
         Record(SceneObject::Create("Kid", B), "k");
       },
       {}},
      {"activation creates and enables, parent before child",
       [&] { B->SetActive(true); },
       {"b.OnCreate", "b.OnEnable", "k.OnCreate", "k.OnEnable"}},
      {"frame 1 has no physics step; OnStart comes before the first OnFrame",
       frame,
       {"a.OnStart", "b.OnStart", "k.OnStart", "a.OnFrame", "b.OnFrame", "k.OnFrame"}},
      {"SetEnabled(false) disables", [&] { a->SetEnabled(false); }, {"a.OnDisable"}},
      {"frame 2 has one physics step; a disabled component gets nothing",
       frame,
       {"b.OnPhysicsStep", "k.OnPhysicsStep", "b.OnFrame", "k.OnFrame"}},
      {"SetEnabled(true) enables again", [&] { a->SetEnabled(true); }, {"a.OnEnable"}},
      {"SetActive(false) on a parent disables its whole subtree",
       [&] { B->SetActive(false); },
       {"b.OnDisable", "k.OnDisable"}},
      {"frame 3: the inactive subtree is skipped", frame, {"a.OnPhysicsStep", "a.OnFrame"}},
      {"reactivation only enables: OnCreate and OnStart ran already",
       [&] { B->SetActive(true); },
       {"b.OnEnable", "k.OnEnable"}},
      {"a component added between frames", [&] { c = &Record(*A, "c"); }, {"c.OnCreate", "c.OnEnable"}},
      {"frame 4: it starts before its first physics step; components in add order",
       frame,
       {"c.OnStart", "a.OnPhysicsStep", "c.OnPhysicsStep", "b.OnPhysicsStep", "k.OnPhysicsStep", "a.OnFrame",
        "c.OnFrame", "b.OnFrame", "k.OnFrame"}},
      {"a component disabled before its object's activation is created but not enabled",
       [&] {
         late = &Root("Late", false);
         d = &Record(*late, "d");
         // Comes before the activation on purpose: d then gets OnCreate alone. Its OnEnable
         // follows when a later step enables it, and its OnStart in frame 6.
         d->SetEnabled(false);
         late->SetActive(true);
       },
       {"d.OnCreate"}},
      {"Destroy is deferred", [&] { engine.Destroy(*B); }, {}},
      {"frame 5: the destroyed subtree runs this frame, then OnDisable and OnDestroy at its end",
       frame,
       {"a.OnPhysicsStep", "c.OnPhysicsStep", "b.OnPhysicsStep", "k.OnPhysicsStep", "a.OnFrame", "c.OnFrame",
        "b.OnFrame", "k.OnFrame", "b.OnDisable", "k.OnDisable", "b.OnDestroy", "k.OnDestroy"}},
      {"enabling late: OnEnable now, OnStart in the next frame", [&] { d->SetEnabled(true); }, {"d.OnEnable"}},
      {"frame 6", frame,
       {"d.OnStart", "a.OnPhysicsStep", "c.OnPhysicsStep", "d.OnPhysicsStep", "a.OnFrame", "c.OnFrame",
        "d.OnFrame"}},
      {"frame 7 has no physics step", frame, {"a.OnFrame", "c.OnFrame", "d.OnFrame"}},
      {"DestroyImmediate of a component: OnDisable then OnDestroy at once",
       [&] { engine.DestroyImmediate(*c); },
       {"c.OnDisable", "c.OnDestroy"}},
      {"a disabled component is only destroyed",
       [&] {
         // The a.OnDisable in the expected list comes from this line. The destruction that follows
         // adds OnDestroy and must not disable a second time.
         a->SetEnabled(false);
         engine.DestroyImmediate(*A);
       },
       {"a.OnDisable", "a.OnDestroy"}},
      {"a component whose object never became active gets no hooks",
       [&] {
         // OnCreate has not run for a component on an object that was never active, so there is no
         // OnDestroy to match it either.
         SceneObject& never = Root("Never", false);
         Record(never, "n");
         engine.DestroyImmediate(never);
       },
       {}},
  };

  for (const Step& step : steps) {
    step.action();
    // Take empties the log for the next step. A mismatch does not end the test, so later steps
    // still run and are reported under their own titles.
    EXPECT_EQ(Take(), step.expected) << step.what;
  }
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTime) {
  SceneObject& object = Root("Counter");
  Record(object, "p");
  std::vector<int> stepsPerFrame;
  for (int frame = 1; frame <= 60; ++frame) {
    engine.RunFrame();
    HookLog hooks = Take();
    // There is one recorder in the scene, so the number of its entries equals the number of
    // physics steps in this frame.
    stepsPerFrame.push_back(static_cast<int>(std::count(hooks.begin(), hooks.end(), "p.OnPhysicsStep")));
  }
  // 1/60 s frames, 0.02 s steps: step n ends at 0.02 n s, inside frame ceil(1.2 n).
  const std::vector<int> firstFrames = {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
  // A step that ends exactly with a frame belongs to that frame: step 5 ends at 0.1 s, as frame 6
  // does. Step 6 ends at 0.12 s, inside frame 8, which leaves frame 7 empty.
  EXPECT_EQ(std::vector<int>(stepsPerFrame.begin(), stepsPerFrame.begin() + 12), firstFrames);
  // Sixty frames last 1 s, which holds 1 / 0.02 = 50 steps. With the 10 empty frames checked next,
  // this accounts for all 60, so no frame had two steps.
  EXPECT_EQ(std::count(stepsPerFrame.begin(), stepsPerFrame.end(), 1), 50);
  EXPECT_EQ(std::count(stepsPerFrame.begin(), stepsPerFrame.end(), 0), 10);
}

// Changes made by a component in the middle of a pass, each on a fresh engine.
struct PassCase {
  std::string what;
  // Builds the scene: `first` is visited before `second` in every pass.
  std::function<void(Recorder& first, Recorder& second, HookLog& log)> setup;
  // Hooks caused by setup itself are part of frame1, because the log is not emptied between setup
  // and the first frame.
  HookLog frame1, frame2;
};

TEST(LifecyclePassTest, ChangesDuringAPassAreSafeAndOrdered) {
  const std::vector<PassCase> cases = {
      {"Destroy of a later object in OnFrame: it still runs this frame, then goes",
       [](Recorder& first, Recorder& second, HookLog&) {
         // The request leaves y in place for the rest of the pass, so y.OnFrame comes before its
         // OnDisable and OnDestroy.
         first.Once("OnFrame", [&second] { engine::Destroy(second.gameObject()); });
       },
       {"x.OnStart", "y.OnStart", "x.OnFrame", "y.OnFrame", "y.OnDisable", "y.OnDestroy"},
       {"x.OnPhysicsStep", "x.OnFrame"}},
      {"DestroyImmediate of a later object in OnFrame: it is skipped",
       [](Recorder& first, Recorder& second, HookLog&) {
         // Here y is gone before the pass reaches it, so its two closing hooks are logged from
         // within x's OnFrame and y.OnFrame must not appear.
         first.Once("OnFrame", [&second] { engine::DestroyImmediate(second.gameObject()); });
       },
       {"x.OnStart", "y.OnStart", "x.OnFrame", "y.OnDisable", "y.OnDestroy"},
       {"x.OnPhysicsStep", "x.OnFrame"}},
      {"DestroyImmediate of its own object in OnFrame: the pass goes on",
       [](Recorder& first, Recorder&, HookLog&) {
         // Destroys the recorder whose hook is still running. This works because Hit moves the
         // action into a local variable first and touches no member after calling it.
         first.Once("OnFrame", [&first] { engine::DestroyImmediate(first.gameObject()); });
       },
       {"x.OnStart", "y.OnStart", "x.OnFrame", "x.OnDisable", "x.OnDestroy", "y.OnFrame"},
       {"y.OnPhysicsStep", "y.OnFrame"}},
      {"SetActive(false) on a later object in OnFrame: it is skipped",
       [](Recorder& first, Recorder& second, HookLog&) {
         // Y still exists but is inactive, so frame 2 lists x alone and no y.OnDestroy.
         first.Once("OnFrame", [&second] { second.gameObject().SetActive(false); });
       },
       {"x.OnStart", "y.OnStart", "x.OnFrame", "y.OnDisable"},
       {"x.OnPhysicsStep", "x.OnFrame"}},
      {"an object created in OnFrame: created at once, starts in the next frame's first pass",
       [](Recorder& first, Recorder&, HookLog& log) {
         // The running pass does not pick up the new object: n is created and enabled between
         // x.OnFrame and y.OnFrame but gets no OnFrame until it has started in frame 2.
         first.Once("OnFrame", [&log] { engine::SceneObject::Create("New").AddComponent<Recorder>(&log, "n"); });
       },
       {"x.OnStart", "y.OnStart", "x.OnFrame", "n.OnCreate", "n.OnEnable", "y.OnFrame"},
       {"n.OnStart", "x.OnPhysicsStep", "y.OnPhysicsStep", "n.OnPhysicsStep", "x.OnFrame", "y.OnFrame",
        "n.OnFrame"}},
      {"a component added in OnStart starts in the next pass, before its first OnFrame",
       [](Recorder& first, Recorder&, HookLog& log) {
         // n sits on the same object as x, so in frame 2 it comes after x but before y, although
         // it was added after y.
         first.Once("OnStart", [&first, &log] { first.gameObject().AddComponent<Recorder>(&log, "n"); });
       },
       {"x.OnStart", "n.OnCreate", "n.OnEnable", "y.OnStart", "x.OnFrame", "y.OnFrame"},
       {"n.OnStart", "x.OnPhysicsStep", "n.OnPhysicsStep", "y.OnPhysicsStep", "x.OnFrame", "n.OnFrame",
        "y.OnFrame"}},
      {"OnDisable that destroys its own object while its parent is deactivated",
       [](Recorder& first, Recorder&, HookLog& log) {
         engine::SceneObject& child = engine::SceneObject::Create("Child", &first.gameObject());
         child.AddComponent<Recorder>(&log, "c");
         first.Once("OnFrame", [&first] { first.gameObject().SetActive(false); });
         // Nested inside the action above: deactivating X calls x.OnDisable, which destroys X
         // while its child is still to be disabled. Both x and c must get OnDisable once, then
         // OnDestroy, and the pass must still reach y.
         first.Once("OnDisable", [&first] { engine::DestroyImmediate(first.gameObject()); });
       },
       {"c.OnCreate", "c.OnEnable", "x.OnStart", "c.OnStart", "y.OnStart", "x.OnFrame", "x.OnDisable", "c.OnDisable",
        "x.OnDestroy", "c.OnDestroy", "y.OnFrame"},
       {"y.OnPhysicsStep", "y.OnFrame"}},
  };

  for (const PassCase& row : cases) {
    SCOPED_TRACE(row.what);
    // Declared outside the inner block so that it outlives the engine, whose shutdown still
    // records into it.
    HookLog log;
    {
      engine::Engine engine;
      // X is created before Y, which gives the visiting order that the cases rely on.
      Recorder& first = engine::SceneObject::Create("X").AddComponent<Recorder>(&log, "x");
      Recorder& second = engine::SceneObject::Create("Y").AddComponent<Recorder>(&log, "y");
      // Drops the OnCreate and OnEnable entries of x and y, which the expected lists leave out.
      log.clear();
      row.setup(first, second, log);
      engine.RunFrame();
      EXPECT_EQ(std::exchange(log, {}), row.frame1);
      // The second frame contains the first physics step, which is why the frame2 lists have
      // OnPhysicsStep and the frame1 lists do not.
      engine.RunFrame();
      EXPECT_EQ(std::exchange(log, {}), row.frame2);
      log.clear();
    }
  }
}

}  // namespace
}  // namespace coretest
