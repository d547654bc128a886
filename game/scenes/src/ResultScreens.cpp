#include "ResultScreens.h"

#include "engine/core/Engine.h"
#include "game/content/GameArt.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::results {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using kit::Bind;
using kit::kCentre;
using kit::kGold;
using kit::kInk;
using kit::kLoss;
using kit::kNeutral;
using kit::kSoftInk;
using kit::NewScreen;

// One player's half of the two-player result: a title and a score.
SceneObject& SideGroup(SceneObject& screen, const std::string& name, float y, Color accent,
                       engine::TextLabel*& title, engine::TextLabel*& score) {
  SceneObject& group = kit::Node(screen, name, kCentre, {0, y}, {900, 560});
  kit::Picture(group, "Panel", kCentre, {0, 0}, {900, 560}, GameArt::Panel(accent, 450, 280));
  title = &kit::Label(group, "Title", "Win", kCentre, {0, -110}, {800, 200}, 150, kInk);
  score = &kit::Label(group, "Score", "0", kCentre, {0, 120}, {800, 200}, 170, accent);
  return group;
}

}  // namespace

FinishWindow& BuildTwoPlayerResult(SceneObject& canvas) {
  auto& result = NewScreen<FinishWindow>(canvas, "FinishWindow", false);
  SceneObject& s = result.gameObject();
  engine::TextLabel *topTitle = nullptr, *topScore = nullptr, *bottomTitle = nullptr, *bottomScore = nullptr;
  result.playerTopTitle = &SideGroup(s, "PlayerTop", -500, SidePalette::Top, topTitle, topScore);
  SideGroup(s, "PlayerBottom", 500, SidePalette::Bottom, bottomTitle, bottomScore);
  result.playerTopTitleText = topTitle;
  result.playerTop_Score = topScore;
  result.playerBottom_TitleText = bottomTitle;
  result.playerBottom_Score = bottomScore;
  kit::TextButton(s, "Button_Restart", "Restart", kCentre, {-215, 0}, {400, 150}, SidePalette::Bottom,
                  Bind(result, &FinishWindow::Button_Restart), 58);
  kit::TextButton(s, "Button_GoHome", "Home", kCentre, {215, 0}, {400, 150}, kNeutral,
                  Bind(result, &FinishWindow::Button_GoHome), 58);
  s.SetActive(false);
  return result;
}

FinishAIWindow& BuildComputerResult(SceneObject& canvas) {
  // Stays active when hidden: a reward still flies if home is pressed before it starts.
  auto& result = NewScreen<FinishAIWindow>(canvas, "FinishAIWindow", true);
  SceneObject& s = result.gameObject();
  kit::Picture(s, "Panel", kCentre, {0, 0}, {920, 1340}, GameArt::Panel(SidePalette::Bottom, 460, 670));
  result.titleText = &kit::Label(s, "Title", "Win", kCentre, {0, -500}, {860, 220}, 170, kInk);
  result.winLineObj = &kit::Picture(s, "WinLine", kCentre, {0, -370}, {700, 60}, GameArt::Bar(), kGold).gameObject();
  result.loseLineObj = &kit::Picture(s, "LoseLine", kCentre, {0, -370}, {700, 60}, GameArt::Bar(), kLoss).gameObject();

  kit::Label(s, "PlayerName", "YOU", kCentre, {-200, -280}, {300, 80}, 48, kSoftInk);
  kit::Label(s, "AiName", "CPU", kCentre, {200, -280}, {300, 80}, 48, kSoftInk);
  result.playerScoreText = &kit::Label(s, "PlayerScore", "0", kCentre, {-200, -170}, {300, 170}, 140, SidePalette::Bottom);
  kit::Label(s, "Dash", ":", kCentre, {0, -175}, {100, 170}, 120, kSoftInk);
  result.aiScoreText = &kit::Label(s, "AiScore", "0", kCentre, {200, -170}, {300, 170}, 140, SidePalette::Computer);

  SceneObject& reward = kit::Node(s, "Reward", kCentre, {0, 40}, {700, 180});
  kit::Picture(reward, "Diamond", kCentre, {-120, 0}, {150, 150}, GameArt::Diamond());
  auto& rewardText = kit::Label(reward, "RewardText", "0", kCentre, {90, 0}, {300, 160}, 120, {0.6f, 0.97f, 1.0f, 1});
  rewardText.align = engine::TextLabel::Align::Left;
  result.rewardObj = &reward;
  result.rewardText = &rewardText;

  engine::Button& doubleButton = kit::TextButton(s, "Button_DoubleReward", "x2 Reward", kCentre, {0, 260},
                                                 {620, 170}, kGold, Bind(result, &FinishAIWindow::Button_DoubleReward), 64);
  result.doubleRewardObj = &doubleButton.gameObject();
  result.showAdsObj = &kit::Label(s, "VideoMarker", "\u25B6 video", kCentre, {0, 375}, {400, 60}, 40, kGold).gameObject();
  result.restartObj = &kit::TextButton(s, "Button_Restart", "Restart", kCentre, {0, 260}, {620, 170},
                                       SidePalette::Bottom, Bind(result, &FinishAIWindow::Button_Restart), 64)
                           .gameObject();
  kit::TextButton(s, "Button_GoHome", "Home", kCentre, {0, 500}, {460, 150}, kNeutral,
                  Bind(result, &FinishAIWindow::Button_GoHome), 58);
  s.SetActive(false);
  return result;
}

DiamondsCounterWindow& BuildDiamondCounter(SceneObject& canvas) {
  auto& window = NewScreen<DiamondsCounterWindow>(canvas, "DiamondsCounterWindow", false);
  SceneObject& s = window.gameObject();
  engine::Button& pill = kit::TextButton(s, "Button_OnClick", "", kit::kTopRight, {-210, 105}, {340, 120}, kGold,
                                         Bind(window, &DiamondsCounterWindow::Button_OnClick));
  SceneObject& node = pill.gameObject();
  kit::Picture(node, "Diamond", kCentre, {-105, 0}, {90, 90}, GameArt::Diamond());
  auto& label = kit::Label(node, "DiamondCounter", "0", kCentre, {50, 0}, {220, 100}, 62, kInk);
  label.align = engine::TextLabel::Align::Left;
  window.diamondsCounter = &label.gameObject().AddComponent<DiamondCounter>();
  s.SetActive(false);
  return window;
}

void RegisterFlyingReward(engine::Engine& engine) {
  engine.templates().Register("FlyingReward", [](SceneObject& root) {
    root.AddComponent<engine::UiRect>().Place(kCentre, {0, 0}, {360, 140});
    auto& label = root.AddComponent<engine::TextLabel>();
    label.fontSize = 96;
    label.color = {0.7f, 0.98f, 1.0f, 1};
  });
}

}  // namespace Quillon::Glidepuck::results
