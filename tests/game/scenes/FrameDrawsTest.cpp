// What the frames of the real game scene draw: a running match issues no draw
// for anything a player cannot see, and animating an object's scale never
// renders its text again.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "game/effects/PulsatorManager.h"
#include "tests/game/support/MatchPlayFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

class FrameDrawsTest : public MatchPlayFixture {
 protected:
  // Records who issued each draw call of the following frames.
  void Record() {
    host->renderer().SetDrawObserver([this](const engine::DrawCall& call) { calls.push_back(call); });
  }
  // The object paths of the renderables that drew since the last Clear.
  std::set<std::string> Drawers() const {
    std::set<std::string> paths;
    for (const engine::DrawCall& call : calls) {
      paths.insert(call.source ? call.source->gameObject().Path() : std::string("(renderer)"));
    }
    return paths;
  }
  // How much of a renderable shows: its alpha after every fade above it.
  static float VisibleAlpha(const engine::Renderable& r) {
    if (auto* g = dynamic_cast<const engine::Graphic*>(&r)) return g->color.a * engine::EffectiveAlpha(g->gameObject());
    if (auto* s = dynamic_cast<const engine::SpriteRenderer*>(&r)) return s->color.a;
    return 1;
  }
  engine::Graphic& GraphicAt(const std::string& path) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::Graphic>();
  }

  std::vector<engine::DrawCall> calls;
};

TEST_F(FrameDrawsTest, AMatchFrameDrawsOnlyWhatShowsAndTheGoalBannerWhenItShows) {
  LoadGame(true);
  Manager().m_DebugMode = true;
  Manager().gameType = GameType::PlayerVsAI;
  Manager().countGoals = 7;
  Frames(60);
  ASSERT_EQ(Manager().hudState, HudState::Play);

  // The faded-out cover and goal banner are there, active, at alpha 0.
  const char* hidden[] = {"Canvas/CameraFader", "GoalPanel/Face/Flare", "GoalPanel/Face/Title"};
  for (const char* path : hidden) {
    engine::Graphic& g = GraphicAt(path);
    ASSERT_TRUE(g.isActiveAndEnabled()) << path;
    ASSERT_EQ(VisibleAlpha(g), 0) << path;
  }
  Record();
  Frames(30);
  ASSERT_FALSE(calls.empty());
  for (const engine::DrawCall& call : calls) {
    if (call.source) {
      EXPECT_GT(VisibleAlpha(*call.source), 0) << call.source->gameObject().Path();
    }
  }
  const std::set<std::string> drawers = Drawers();
  for (const char* path : hidden) EXPECT_EQ(drawers.count(engine().FindObjectByPath(path)->Path()), 0u) << path;
  // The table's art covers the whole view: nothing is cleared or filled under it.
  EXPECT_EQ(drawers.count("(renderer)"), 0u);
  for (const char* shown : {"Table/Surface", "Pieces/Puck(Clone)/Face", "InGameWindow/ScoreTop", "Button_Pause/Caption"}) {
    EXPECT_TRUE(std::any_of(drawers.begin(), drawers.end(), [&](const std::string& p) { return p.ends_with(shown); }))
        << shown;
  }
  EXPECT_LT(host->renderer().drawsLastFrame(), 30);

  // A goal: the banner fades in, is drawn while it shows, and its scale
  // animation never renders "GOAL!" again.
  auto& title = dynamic_cast<engine::TextLabel&>(GraphicAt("GoalPanel/Face/Title"));
  const int titleRenders = title.rasterisations();
  ThrowPuck({0, 4.0f}, {0, 8});
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  calls.clear();
  ASSERT_TRUE(RunUntil([&] { return VisibleAlpha(title) > 0.5f; }, 120));
  Frames(1);
  EXPECT_EQ(Drawers().count(title.gameObject().Path()), 1u);
  EXPECT_EQ(Drawers().count(GraphicAt("GoalPanel/Face/Flare").gameObject().Path()), 1u);
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, kBannerFrames));
  EXPECT_LE(title.rasterisations(), std::max(titleRenders, 1));
}

TEST_F(FrameDrawsTest, APulsingButtonDoesNotRenderItsCaptionAgain) {
  LoadGame(true);
  Frames(60);  // the main menu is up
  engine::SceneObject* play = engine().FindObjectByPath("MainMenuWindow/Button_Play");
  ASSERT_NE(play, nullptr);
  auto* caption = play->GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(caption, nullptr);
  const int renders = caption->rasterisations();
  ASSERT_GE(renders, 1);
  // Three pulses, a frame drawn at every step of each swell.
  float largest = 1;
  for (int pulse = 0; pulse < 3; ++pulse) {
    PulsatorManager::Instance()->PulseInterface();
    for (int frame = 0; frame < 20; ++frame) {
      Frames(1);
      largest = std::max(largest, play->transform().localScale().x);
    }
  }
  ASSERT_GT(largest, 1.02f);  // it did pulse
  EXPECT_EQ(caption->rasterisations(), renders);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
