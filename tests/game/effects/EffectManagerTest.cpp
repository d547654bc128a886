/*
 * Launches reward items at the diamond counter through EffectManager::FlyItemUI and checks that
 * the diamonds are credited once, at the right moment, whatever happens to the item on screen.
 * Build sets up a host, a canvas and a wallet. Reward makes the flight's parameters, whose start
 * and end actions count their calls in the fixture, and the end action also pays into
 * DiamondManager. Tests then step the host frame by frame and read those counters, the item's
 * position and the saved balance. Build has to run before a flight is launched, because the
 * actions and helpers work through the pointers it sets.
 */
#include "game/effects/EffectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/UiRect.h"
#include "game/economy/DiamondManager.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

constexpr int kOtherScene = 7;
constexpr Vec2 kSource{540, 1200};
// The counter is anchored to the canvas corner (1, 0) and shifted by (-150, 100), so on a canvas
// 1080 wide its centre is at x = 1080 - 150 = 930, y = 100. Moving the counter in Build means
// changing this too.
constexpr Vec2 kTargetCentre{930, 100};

// A canvas with a container for flying items, a diamond counter to fly to,
// the wallet and the effect manager.
class EffectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { host.reset(); }

  // Also called in the middle of a test to start a case afresh. The old host is released first,
  // because a plain assignment would construct the new one while the old one was still alive.
  void Build() {
    host.reset();
    engine::HostOptions options;
    // Preferences kept in memory start each build with no diamonds, so the balance checks can
    // expect exact sums.
    options.memoryPrefs = true;
    options.render = false;
    host = std::make_unique<engine::Host>(options);
    engine::Engine& engine = host->engine();
    engine.templates().Register("RewardItem", [](SceneObject& root) {
      root.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {300, 100});
      root.AddComponent<engine::TextLabel>().text = "+0";
    });
    // The scene that replaces this one: it has a wallet, as the game scene does.
    engine.RegisterScene(kOtherScene, "Other", [](engine::Scene&) {
      SceneObject::Create("Managers").AddComponent<DiamondManager>();
    });

    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<UiRect>().Stretch();
    SceneObject& items = SceneObject::Create("FlyingItems", &canvas);
    items.AddComponent<UiRect>().Stretch();
    container = &items;
    SceneObject& counter = SceneObject::Create("DiamondsCounter", &canvas);
    counter.AddComponent<UiRect>().Place({1, 0}, {-150, 100}, {200, 80});
    target = &counter;

    SceneObject::Create("Managers").AddComponent<DiamondManager>();
    effects = &SceneObject::Create("EffectManager").AddComponent<EffectManager>();
    effects->parentContainer = items.GetComponent<UiRect>();
    effects->UiCanvas.object = &canvas;
    effects->UIAniationItemPrefab = engine.templates().Load("RewardItem");
    // The counters live in the fixture, not in the host, so a rebuild has to clear them itself.
    ended = started = 0;
  }

  // A reward of `amount` diamonds flying from kSource to the counter.
  EffectManager::EffectParametrs Reward(int amount) {
    EffectManager::EffectParametrs p;
    p.target = target;
    p.source = {kSource.x, kSource.y, 0};
    p.text = "+" + std::to_string(amount);
    p.startAction = [this] { ++started; };
    // The amount is captured by value because this action runs long after Reward has returned. The
    // item's centre is taken here, while the item may still exist; if it has been lost,
    // centreAtEnd keeps its earlier value.
    p.endAction = [this, amount] {
      ++ended;
      if (SceneObject* item = Item()) centreAtEnd = Centre(*item);
      DiamondManager::Instance()->AddDiamonds(amount);
    };
    p.needScalingTarget = true;
    return p;
  }

  SceneObject* Item() { return host->engine().FindObjectByPath("RewardItem(Clone)"); }
  static Vec2 Centre(SceneObject& o) { return o.GetComponent<UiRect>()->center(); }
  static float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
  static int Balance() { return engine::Prefs().GetInt(DiamondManager::DiamondKey, 0); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame();
  }
  // Converts at 60 frames a second, so 0.9 s is 54 frames. Rounding matters: a product that came
  // out just under 54 would lose a frame if it were truncated.
  void RunSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  std::unique_ptr<engine::Host> host;
  EffectManager* effects = nullptr;
  SceneObject* container = nullptr;
  SceneObject* target = nullptr;
  int started = 0;
  int ended = 0;
  Vec2 centreAtEnd{};
};

TEST_F(EffectManagerTest, WithGameTimeFrozenTheItemStillArrivesAfterOneSecondAndOnlyThePulseWaits) {
  ASSERT_EQ(Centre(*target), kTargetCentre);
  // The clock is stopped before the launch, so the whole flight has to run on time that ignores
  // the scale.
  engine::Time::SetTimeScale(0);
  effects->FlyItemUI(Reward(100));
  // A Ref tests false once its object is destroyed, which lets the test see the item go without
  // touching a dangling pointer.
  Ref<SceneObject> item(Item());
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetComponent<engine::TextLabel>()->text, "+100");
  EXPECT_LE(Distance(Centre(*item), kSource), 1.0f);  // within the unit offset of the source
  EXPECT_EQ(item->parent(), container);

  Frames(1);
  EXPECT_EQ(started, 1);
  RunSeconds(0.9);
  ASSERT_TRUE(item);
  EXPECT_EQ(ended, 0);
  // Source and target are 390 apart across and 1100 down, about 1167 in all, so after 55 frames
  // the item must be within about 584 of the counter.
  EXPECT_LT(Distance(Centre(*item), kTargetCentre), Distance(kSource, kTargetCentre) / 2);

  // These 12 frames bring the total to 67, just past the one-second arrival at frame 60.
  RunSeconds(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_LE(Distance(centreAtEnd, kTargetCentre), 0.5f);
  EXPECT_FALSE(item);
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(effects->flightsInTheAir(), 0u);

  // The pulse runs on game time: nothing until the clock runs again.
  RunSeconds(1);
  EXPECT_EQ(target->transform().localScale(), (engine::Vec3{1, 1, 1}));
  engine::Time::SetTimeScale(1);
  float peak = 1;
  // The pulse swells and returns to 1 within this second, so the largest scale is collected frame
  // by frame; a single look at the end would miss it.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    peak = std::max(peak, target->transform().localScale().x);
  }
  EXPECT_NEAR(peak, EffectManager::kPulseScale, 0.02f);
  EXPECT_EQ(target->transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(started, 1);
}

TEST_F(EffectManagerTest, ARewardWhoseItemIsLostOnTheWayIsCreditedOnceOnTime) {
  struct Case {
    const char* what;
    std::function<void()> lose;
  };
  // Each way of losing the item runs at half flight. Clearing the parent takes child 0 until none
  // is left, which ends because DestroyImmediate removes the child at once.
  const std::vector<Case> cases = {
      {"the item destroyed", [this] { engine::Destroy(*Item()); }},
      {"its parent cleared",
       [this] {
         while (container->childCount() > 0) engine::DestroyImmediate(*container->child(0));
       }},
      {"its parent destroyed", [this] { engine::DestroyImmediate(*container); }},
      {"the scene replaced", [this] { host->engine().LoadSceneNow(kOtherScene); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh build gives each case an empty wallet and zeroed counters, and restores the
    // container or scene that the case before destroyed.
    Build();
    effects->FlyItemUI(Reward(100));
    RunSeconds(0.5);
    // The first case dereferences Item(), so the item must be known to exist before it is lost.
    ASSERT_NE(Item(), nullptr);
    c.lose();
    // Now 0.8 s into the flight; the next 0.3 s carry it to 1.1 s, past the landing.
    RunSeconds(0.3);
    EXPECT_EQ(Item(), nullptr);
    EXPECT_EQ(ended, 0);  // the reward still lands when the flight would have
    RunSeconds(0.3);
    EXPECT_EQ(ended, 1);
    // Two more seconds would expose a second credit from a flight that was not dropped after
    // landing.
    RunSeconds(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Balance(), 100);
  }
}

TEST_F(EffectManagerTest, QuittingWithAFlightInTheAirCreditsItAtOnce) {
  effects->FlyItemUI(Reward(75));
  effects->FlyItemUI(Reward(25));
  RunSeconds(0.3);
  ASSERT_EQ(effects->flightsInTheAir(), 2u);
  // Both flights are only 18 frames old, so the 75 + 25 diamonds can have been credited by the
  // quit alone. The frames run afterwards check that neither is paid again.
  host->Quit();
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(effects->flightsInTheAir(), 0u);
  RunSeconds(2);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(Balance(), 100);
}

TEST_F(EffectManagerTest, WithoutAnItemTemplateTheRewardStillLandsAndTheErrorIsLogged) {
  effects->UIAniationItemPrefab = {};
  engine::LogCapture log;
  effects->FlyItemUI(Reward(50));
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "EffectManager: no flying item template is set; \"+50\" arrives without showing"),
            1);
  // Even with nothing to show, the reward keeps the normal flight time: not yet credited at 54
  // frames, credited by 66.
  RunSeconds(0.9);
  EXPECT_EQ(ended, 0);
  RunSeconds(0.2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Balance(), 50);
}

TEST_F(EffectManagerTest, ItemsFlyToTheCounterUnderAScaledParent) {
  // A screen mid-"Show" is scaled: the item must still start at the source and end on the target.
  container->transform().SetLocalScale({0.5f, 0.5f, 1});
  // Positions are compared as centres on the canvas. Coordinates written straight into the
  // half-scale container would come out halved and miss both points.
  effects->FlyItemUI(Reward(10));
  ASSERT_NE(Item(), nullptr);
  EXPECT_LE(Distance(Centre(*Item()), kSource), 1.0f);
  RunSeconds(1.1);
  EXPECT_EQ(ended, 1);
  EXPECT_LE(Distance(centreAtEnd, kTargetCentre), 0.5f);
}

}  // namespace
