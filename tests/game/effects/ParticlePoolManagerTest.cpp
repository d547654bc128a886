#include "game/effects/ParticlePoolManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/ParticleSystem.h"

namespace Quillon::Glidepuck {
namespace {

using engine::SceneObject;

// A pool of three spark effects, each shown for half a second of game time.
class ParticlePoolTest : public ::testing::Test {
 protected:
  ParticlePoolTest() {
    SceneObject& root = SceneObject::Create("ParticlePoolManager");
    pool = &root.AddComponent<ParticlePoolManager>();
    pool->prefabs = {engine::Template("Sparks", [](SceneObject& o) { o.AddComponent<engine::ParticleSystem>(); })};
    pool->amountPooledObj = 3;
    pool->destroyTime = 0.5f;
    pool->parentPool = engine::Ref<SceneObject>(root);
    host.RunFrame();  // the pool is made when the manager first runs
  }
  // Which pooled objects show, in pool order.
  std::vector<bool> Showing() const {
    std::vector<bool> shown;
    for (const auto& ref : pool->pooledObjects) shown.push_back(ref.Get() && ref.Get()->activeInHierarchy());
    return shown;
  }
  SceneObject* At(size_t i) const { return pool->pooledObjects.at(i).Get(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host.RunFrame();
  }

  engine::Host host{[] {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    return options;
  }()};
  ParticlePoolManager* pool = nullptr;
};

TEST_F(ParticlePoolTest, AnEffectShowsForItsGameTimeThenWaitsAtTheEndOfThePool) {
  SceneObject* first = At(0);
  pool->InstantiateParticle({1, 2, 0});
  EXPECT_EQ(Showing(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(first->transform().position().x, 1);

  // Frozen game time holds it however long the pause lasts.
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(first->activeInHierarchy());
  engine::Time::SetTimeScale(1);

  Frames(29);  // just short of half a second
  EXPECT_TRUE(first->activeInHierarchy());
  Frames(1);
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_EQ(At(2), first) << "a returned effect goes to the end, so the next hit takes the one idle longest";
}

TEST_F(ParticlePoolTest, EndingEveryEffectLeavesTheirTimersToMoveThemLater) {
  pool->InstantiateParticle({});
  Frames(15);
  pool->InstantiateParticle({});
  SceneObject* early = At(0);
  SceneObject* late = At(1);
  pool->PlaceAllEndPool();
  EXPECT_EQ(Showing(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(At(0), early) << "ending them all keeps the pool's order";

  // A hit now reuses the front object; the first effect's timer still fires
  // at its time and takes that object back to the end.
  pool->InstantiateParticle({});
  EXPECT_TRUE(early->activeInHierarchy());
  Frames(15);
  EXPECT_FALSE(early->activeInHierarchy());
  EXPECT_EQ(At(0), late);
  EXPECT_EQ(At(2), early);
}

TEST_F(ParticlePoolTest, AManagerSwitchedOffDropsItsTimers) {
  pool->InstantiateParticle({});
  SceneObject* shown = At(0);
  pool->gameObject().SetActive(false);  // its pooled objects go inactive with it, as children
  Frames(60);
  pool->gameObject().SetActive(true);
  EXPECT_TRUE(shown->activeSelf()) << "the effect was not taken back while the manager was off";
  Frames(60);
  EXPECT_TRUE(shown->activeSelf()) << "nor later: its timer stopped with the manager";
}

}  // namespace
}  // namespace Quillon::Glidepuck
