// Scenes, lookup and templates: loading by build index, persistent objects,
// the engine's order for FindFirst / FindAll, paths, template copies, and
// transforms under rotated and scaled parents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/EngineTest.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// Builds small object trees, lets the engine load, search, copy or move them, and checks the
// results against exact hook logs, paths and positions. Scene and template builders are registered
// first and run on a load or an Instantiate; the recorders they attach write hook calls to the
// fixture's log, which Take hands over and empties between steps. Several tests rest on one order:
// the active scene before the persistent one, and a parent before its children. Objects that may
// be destroyed on the way are held through Ref.
class SceneTest : public EngineTest {};

TEST_F(SceneTest, LoadSceneReplacesTheLoadedSceneAtTheEndOfTheFrame) {
  bool tableSawWholeScene = false;
  engine.RegisterScene(0, "Menu", [this](engine::Scene&) {
    SceneObject& menu = SceneObject::Create("Menu");
    Record(menu, "menu");
    Record(SceneObject::Create("Title", &menu), "title");
  });
  engine.RegisterScene(1, "Match", [this, &tableSawWholeScene](engine::Scene& scene) {
    // The hook is attached before Puck is created, yet it must find Puck and its child. That works
    // only if OnCreate waits until the builder has returned.
    Record(SceneObject::Create("Table"), "table").Once("OnCreate", [this, &scene, &tableSawWholeScene] {
      // Two roots, Table and Puck; Shadow is a child and does not count.
      tableSawWholeScene = scene.rootCount() == 2 && engine.FindObjectByPath("Puck/Shadow") != nullptr;
    });
    SceneObject& puck = SceneObject::Create("Puck");
    Record(puck, "puck");
    SceneObject::Create("Shadow", &puck);
  });

  // Loads at once, without a frame, so the creation hooks are in the log right after this call.
  engine.LoadSceneNow(0);
  SceneObject& music = Root("Music");
  Record(music, "music");
  engine.MarkPersistent(music);
  Ref<SceneObject> menuRef(engine.FindObjectByPath("Menu")), musicRef(music);
  EXPECT_EQ(Take(), (HookLog{"menu.OnCreate", "menu.OnEnable", "title.OnCreate", "title.OnEnable", "music.OnCreate",
                             "music.OnEnable"}));
  EXPECT_EQ(music.scene(), &engine.persistentScene());

  // Uses up the OnStart calls, so the log of the next frame holds just the recurring hooks and the
  // scene change.
  engine.RunFrame();
  Take();
  std::string sceneDuringFrame;
  menuRef->GetComponent<Recorder>()->Once("OnFrame", [this, &sceneDuringFrame] {
    engine.LoadScene(1);
    // Read right after LoadScene, in the same hook: the old scene must still be the active one.
    sceneDuringFrame = engine.activeScene().name();
  });
  engine.RunFrame();
  EXPECT_EQ(sceneDuringFrame, "Menu");
  // Frame 2 is finished for all objects before the change. Then the old scene gets OnDisable
  // throughout before the first OnDestroy, and the new scene is created after that. Music gets
  // neither, as it is in the persistent scene.
  EXPECT_EQ(Take(), (HookLog{"menu.OnPhysicsStep", "title.OnPhysicsStep", "music.OnPhysicsStep", "menu.OnFrame",
                             "title.OnFrame", "music.OnFrame", "menu.OnDisable", "title.OnDisable", "menu.OnDestroy",
                             "title.OnDestroy", "table.OnCreate", "table.OnEnable", "puck.OnCreate",
                             "puck.OnEnable"}));
  EXPECT_TRUE(tableSawWholeScene) << "OnCreate runs once the whole scene exists";
  EXPECT_EQ(engine.activeScene().name(), "Match");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_EQ(menuRef, nullptr);
  ASSERT_NE(musicRef, nullptr);

  engine.RunFrame();
  // Music is older than Table and Puck but comes last, because the persistent scene follows the
  // active one. It has no second OnStart.
  EXPECT_EQ(Take(), (HookLog{"table.OnStart", "puck.OnStart", "table.OnPhysicsStep", "puck.OnPhysicsStep",
                             "music.OnPhysicsStep", "table.OnFrame", "puck.OnFrame", "music.OnFrame"}));
}

TEST_F(SceneTest, AnObjectTheSceneBuilderMarksPersistentIsCreatedWithTheScene) {
  engine.RegisterScene(0, "Menu", [this](engine::Scene&) {
    SceneObject& music = SceneObject::Create("Music");
    Record(music, "music");
    // Moves the object out of the scene while that scene is still being built; its components,
    // including one added afterwards, must still get their creation hooks.
    engine.MarkPersistent(music);
    Record(music, "added after");
    Record(SceneObject::Create("Menu"), "menu");
  });
  engine.LoadSceneNow(0);
  // Menu was created last but is logged first: active scene, then persistent scene.
  EXPECT_EQ(Take(), (HookLog{"menu.OnCreate", "menu.OnEnable", "music.OnCreate", "music.OnEnable",
                             "added after.OnCreate", "added after.OnEnable"}));
  SceneObject* music = engine.FindObjectByPath("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->scene(), &engine.persistentScene());
  engine.RunFrame();
  // No OnPhysicsStep, since frame 1 reaches 0.0167 s and the first step is at 0.02.
  EXPECT_EQ(Take(), (HookLog{"menu.OnStart", "music.OnStart", "added after.OnStart", "menu.OnFrame", "music.OnFrame",
                             "added after.OnFrame"}));
}

TEST_F(SceneTest, AnUnknownBuildIndexIsReportedAndTheSceneStays) {
  engine.RegisterScene(0, "Menu", [](engine::Scene&) { SceneObject::Create("Menu"); });
  engine.LoadSceneNow(0);
  engine::LogCapture capture;
  engine.LoadSceneNow(7);
  engine.LoadScene(8);
  // LoadScene takes effect at the end of a frame, so one has to run before the checks.
  engine.RunFrame();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "There is no scene with build index 7."), 1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error, "There is no scene with build index 8."), 1);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
  EXPECT_NE(engine.FindObjectByPath("Menu"), nullptr);
}

// The id identifies a component in the expected lists. In the Find test the ids follow the
// expected order, not the order of creation.
struct Mark : engine::Component {
  explicit Mark(int id_) : id(id_) {}
  int id;
};
// Never attached to an object, so searches for it show the result for no match.
struct Unused : engine::Component {};

std::vector<int> Ids(const std::vector<Mark*>& marks) {
  std::vector<int> ids;
  for (Mark* m : marks) ids.push_back(m->id);
  return ids;
}

TEST_F(SceneTest, FindFollowsTheEngineOrderAndSkipsInactiveObjects) {
  SceneObject& kept = Root("Kept");  // created first, found last: the persistent scene comes after
  kept.AddComponent<Mark>(5);
  engine.MarkPersistent(kept);
  SceneObject& first = Root("First");
  SceneObject& second = Root("Second");
  // Mark 2 is added before mark 1, so a search in order of creation would return them the wrong
  // way round; the parent has to come before its child.
  SceneObject::Create("Child", &first).AddComponent<Mark>(2);
  first.AddComponent<Mark>(1);
  second.AddComponent<Mark>(3);
  second.AddComponent<Mark>(4);
  Root("Off", false).AddComponent<Mark>(6);
  SceneObject& shelf = SceneObject::Create("Shelf", &second);
  shelf.SetActive(false);
  // Active itself but under an inactive parent, which must hide it just as Off's own flag hides
  // mark 6.
  SceneObject::Create("Deep", &shelf).AddComponent<Mark>(7);

  EXPECT_EQ(Ids(engine.FindAll<Mark>()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(engine.FindFirst<Mark>()->id, 1);
  EXPECT_EQ(engine.FindFirst<Unused>(), nullptr);
  EXPECT_TRUE(engine.FindAll<Unused>().empty());

  // Takes out mark 1 and, through the hierarchy, mark 2 on the child, so 3 becomes the first.
  first.SetActive(false);
  EXPECT_EQ(engine.FindFirst<Mark>()->id, 3);
  EXPECT_EQ(Ids(engine::FindAll<Mark>()), (std::vector<int>{3, 4, 5}));
}

TEST_F(SceneTest, FindObjectByPathMatchesWholeTrailingNames) {
  SceneObject& root = Root("Root");
  // Created before A on purpose: comparing plain text endings, "A/B" would match "Root/XA/B"
  // first. The single name "B" fits both objects and gives this one, the first in order.
  SceneObject::Create("B", &SceneObject::Create("XA", &root));
  SceneObject::Create("B", &SceneObject::Create("A", &root));
  SceneObject& off = SceneObject::Create("Off", &root);
  SceneObject::Create("Z", &off);
  off.SetActive(false);

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A/B", "Root/A/B"}, {"XA/B", "Root/XA/B"}, {"B", "Root/XA/B"}, {"Root/A/B", "Root/A/B"},
      {"A", "Root/A"},     {"Root", "Root"},      {"oot/A/B", ""},    {"Root/A/B/C", ""},
      {"Off/Z", ""},       {"Off", ""},           {"", ""},
  };
  for (const auto& [suffix, expected] : cases) {
    SceneObject* found = engine.FindObjectByPath(suffix);
    // A null result is compared as an empty text, so rows without a match need no separate check.
    EXPECT_EQ(found ? found->Path() : "", expected) << "suffix \"" << suffix << "\"";
  }
}

TEST_F(SceneTest, LoadingAnUnknownTemplateGivesNone) {
  engine::Template missing = engine.templates().Load("Missing");
  EXPECT_FALSE(missing);
  // Asking for a missing template must not register it.
  EXPECT_FALSE(engine.templates().Has("Missing"));
  EXPECT_EQ(engine::Instantiate(missing), nullptr);
  EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

TEST_F(SceneTest, InstantiateBuildsTheCopyInactiveThenCreatesItsComponents) {
  // Starts as true, the value the test rejects, so a builder that never ran would fail the check
  // too.
  bool activeDuringBuild = true;
  size_t childrenAtCreate = 0;
  engine.templates().Register("Puck", [&](SceneObject& root) {
    activeDuringBuild = root.activeInHierarchy();
    // Attached before Shadow exists. A count of 1 in OnCreate shows that the hook waited for the
    // whole copy.
    Record(root, "p").Once("OnCreate", [&root, &childrenAtCreate] {
      childrenAtCreate = root.childCount();
    });
    Record(SceneObject::Create("Shadow", &root), "s");
    log.push_back("built");
  });
  SceneObject& table = Root("Table");
  // Away from the origin, to tell world from local: the position passed to Instantiate is a world
  // one, so the copy stands at (1, 2), not at (11, 2).
  table.transform().SetLocalPosition({10, 0});

  SceneObject* copy = engine::Instantiate(engine.templates().Load("Puck"), &table, Vec3{1, 2}, 90);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(activeDuringBuild);
  EXPECT_EQ(childrenAtCreate, 1u);
  EXPECT_EQ(Take(), (HookLog{"built", "p.OnCreate", "p.OnEnable", "s.OnCreate", "s.OnEnable"}));
  EXPECT_EQ(copy->name, "Puck(Clone)");
  EXPECT_EQ(copy->parent(), &table);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_NEAR(copy->transform().position().x, 1, 1e-5);
  EXPECT_NEAR(copy->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(copy->transform().rotation(), 90, 1e-4);

  SceneObject& closed = Root("Closed", false);
  engine::Instantiate(engine.templates().Load("Puck"), &closed);
  // The builder runs at once even here; just the hooks are held back.
  EXPECT_EQ(Take(), HookLog{"built"}) << "a copy under an inactive parent waits for its activation";
  // Activating the parent delivers the postponed OnCreate and OnEnable calls to the copy, in the
  // same order as for an active one.
  closed.SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"p.OnCreate", "p.OnEnable", "s.OnCreate", "s.OnEnable"}));
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

TEST_F(SceneTest, TransformWorldAndLocalRoundTripUnderARotatedScaledParent) {
  SceneObject& parent = Root("Parent");
  parent.transform().SetLocalPosition({1, 2});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale({2, 2, 1});
  SceneObject& child = SceneObject::Create("Child", &parent);

  // Scale, then rotate 90 degrees counter-clockwise, then move by (1, 2).
  const std::vector<std::pair<Vec3, Vec3>> localToWorld = {
      {{0, 0}, {1, 2}}, {{1, 0}, {1, 4}}, {{0, 1}, {-1, 2}}, {{-0.5f, 0.25f}, {0.5f, 1}}};
  // Example: (-0.5, 0.25) scaled by 2 is (-1, 0.5), turned by 90 degrees (-0.5, -1), moved by (1,
  // 2) it is (0.5, 1). Each row is then set the other way round and must give back the local
  // value.
  for (const auto& [local, world] : localToWorld) {
    child.transform().SetLocalPosition(local);
    ExpectNear(child.transform().position(), world, "local to world");
    child.transform().SetPosition(world);
    ExpectNear(child.transform().localPosition(), local, "world to local");
  }

  // A deeper chain with non-uniform scales: what is set in world space reads back.
  SceneObject& middle = SceneObject::Create("Middle", &parent);
  middle.transform().SetLocalPosition({0.5f, -3});
  middle.transform().SetLocalRotation(-30);
  middle.transform().SetLocalScale({1.5f, 0.5f, 1});
  SceneObject& leaf = SceneObject::Create("Leaf", &middle);
  for (Vec3 world : {Vec3{0, 0}, Vec3{3.5f, -2}, Vec3{-1.25f, 4.75f}}) {
    leaf.transform().SetPosition(world);
    ExpectNear(leaf.transform().position(), world, "world position");
    // `world` serves as a point in Middle's local space here; the inverse has to undo rotation and
    // uneven scale along the whole chain.
    ExpectNear(middle.transform().InverseTransformPoint(middle.transform().TransformPoint(world)), world,
               "point round trip");
  }
  leaf.transform().SetRotation(45);
  EXPECT_NEAR(leaf.transform().rotation(), 45, 1e-4);
  // The parents add up to 90 - 30 = 60 degrees, so a world rotation of 45 is -15 locally.
  EXPECT_NEAR(leaf.transform().localRotation(), 45 - 60, 1e-4);

  // Re-parenting keeps the world position and rotation.
  leaf.transform().SetPosition({2, 3});
  leaf.transform().SetParent(&child.transform());
  ExpectNear(leaf.transform().position(), {2, 3}, "after SetParent");
  EXPECT_NEAR(leaf.transform().rotation(), 45, 1e-4);
  // Without a parent, local and world space are the same, so the local position must now equal the
  // kept world position.
  leaf.transform().SetParent(nullptr);
  ExpectNear(leaf.transform().localPosition(), {2, 3}, "as a root");
}

}  // namespace
}  // namespace coretest
