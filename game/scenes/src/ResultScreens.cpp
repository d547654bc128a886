#include "ResultScreens.h"

#include "engine/core/Engine.h"
#include "game/content/GameArt.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::results {
namespace {

using engine::Color;
using engine::SceneObject;
using kit::Bind;
using kit::kGold;
using kit::kInk;
using kit::kLoss;
using kit::kNeutral;
using kit::kSoftInk;
using kit::NewScreen;

// One player's half of the two-player result: a title and a score.
SceneObject& SideGroup(SceneObject& screen, const std::string& name, float y, Color accent, engine::TextLabel*& title,
                       engine::TextLabel*& score) {
  SceneObject& group = kit::Node(screen, name, {.offset = {0, y}, .size = {900, 560}});
  kit::Panel(group, accent, {.size = {900, 560}});
  title = &kit::Label(group, "Title", "Win", {.offset = {0, -110}, .size = {800, 200}, .fontSize = 150});
  kit::Headline(kit::BestFit(*title), {0.5f + 0.5f * accent.r, 0.5f + 0.5f * accent.g, 0.5f + 0.5f * accent.b, 1});
  score = &kit::Label(group, "Score", "0", {.offset = {0, 120}, .size = {800, 200}, .fontSize = 170, .color = accent});
  kit::ScoreDigits(kit::BestFit(*score));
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
  // Between the halves, shared by both players: the diamond counter (which
  // belongs to neither) over the two buttons.
  result.counterPlace = kit::Node(s, "CounterPlace", {.offset = {0, -95}, .size = {340, 120}}).GetComponent<engine::UiRect>();
  kit::TextButton(s, "Button_Restart", "Restart",
                  {.offset = {-215, 85}, .size = {400, 150}, .fontSize = 58, .accent = SidePalette::Bottom},
                  Bind(result, &FinishWindow::Button_Restart));
  kit::TextButton(s, "Button_GoHome", "Home", {.offset = {215, 85}, .size = {400, 150}, .fontSize = 58},
                  Bind(result, &FinishWindow::Button_GoHome));
  kit::MarkBack(s, "Button_GoHome");
  s.SetActive(false);
  return result;
}

FinishAIWindow& BuildComputerResult(SceneObject& canvas) {
  // Stays active when hidden: a reward still flies if home is pressed before it starts.
  auto& result = NewScreen<FinishAIWindow>(canvas, "FinishAIWindow", true);
  SceneObject& s = result.gameObject();
  kit::Panel(s, SidePalette::Bottom, {.size = {920, 1340}});
  result.titleText = &kit::Label(s, "Title", "Win", {.offset = {0, -500}, .size = {820, 220}, .fontSize = 170});
  kit::Headline(kit::BestFit(*result.titleText), {0.55f, 0.85f, 1.0f, 1});
  result.winLineObj =
      &kit::Picture(s, "WinLine", GameArt::Bar(), {.offset = {0, -370}, .size = {700, 60}, .color = kGold})
           .gameObject();
  result.loseLineObj =
      &kit::Picture(s, "LoseLine", GameArt::Bar(), {.offset = {0, -370}, .size = {700, 60}, .color = kLoss})
           .gameObject();
  // Shown with the loss line: where a win's reward stands, what a win would have paid.
  SceneObject& hint = kit::Node(*result.loseLineObj, "LoseHint", {.offset = {0, 410}, .size = {700, 120}});
  kit::Picture(hint, "Diamond", GameArt::Diamond(), {.offset = {-300, 0}, .size = {96, 96}, .color = {1, 1, 1, 0.6f}});
  kit::BestFit(kit::Label(hint, "Text", "Win to earn diamonds",
                          {.offset = {60, 0}, .size = {560, 100}, .fontSize = 48, .color = kSoftInk}));

  kit::Label(s, "PlayerName", "YOU", {.offset = {-200, -280}, .size = {300, 80}, .fontSize = 48, .color = kSoftInk});
  kit::Label(s, "AiName", "CPU", {.offset = {200, -280}, .size = {300, 80}, .fontSize = 48, .color = kSoftInk});
  result.playerScoreText =
      &kit::Label(s, "PlayerScore", "0",
                  {.offset = {-200, -170}, .size = {300, 170}, .fontSize = 140, .color = SidePalette::Bottom});
  kit::ScoreDigits(kit::BestFit(*result.playerScoreText));
  kit::Label(s, "Dash", ":", {.offset = {0, -175}, .size = {100, 170}, .fontSize = 120, .color = kSoftInk});
  result.aiScoreText = &kit::Label(
      s, "AiScore", "0", {.offset = {200, -170}, .size = {300, 170}, .fontSize = 140, .color = SidePalette::Computer});
  kit::ScoreDigits(kit::BestFit(*result.aiScoreText));

  SceneObject& reward = kit::Node(s, "Reward", {.offset = {0, 40}, .size = {700, 180}});
  // The amount clear of the gem, up to 199 998 (a doubled 99 999).
  kit::Picture(reward, "Diamond", GameArt::Diamond(), {.offset = {-150, 0}, .size = {140, 140}});
  auto& rewardText = kit::Label(reward, "RewardText", "0",
                                {.offset = {100, 0}, .size = {300, 160}, .fontSize = 120, .color = kit::kDiamondInk});
  kit::ScoreDigits(kit::BestFit(rewardText));
  rewardText.align = engine::TextLabel::Align::Left;
  result.rewardObj = &reward;
  result.rewardText = &rewardText;

  // The doubling offer and the restart share a place; the result shows one of them.
  result.doubleRewardObj =
      &kit::TextButton(s, "Button_DoubleReward", "x2 Reward", {.offset = {0, 260}, .size = {620, 170}, .accent = kGold},
                       Bind(result, &FinishAIWindow::Button_DoubleReward))
           .gameObject();
  result.showAdsObj = &kit::Label(s, "VideoMarker", "\u25B6 video",
                                  {.offset = {0, 375}, .size = {400, 60}, .fontSize = 40, .color = kGold})
                           .gameObject();
  result.restartObj = &kit::TextButton(s, "Button_Restart", "Restart",
                                       {.offset = {0, 260}, .size = {620, 170}, .accent = SidePalette::Bottom},
                                       Bind(result, &FinishAIWindow::Button_Restart))
                           .gameObject();
  kit::TextButton(s, "Button_GoHome", "Home", {.offset = {0, 500}, .size = {460, 150}, .fontSize = 58},
                  Bind(result, &FinishAIWindow::Button_GoHome));
  kit::MarkBack(s, "Button_GoHome");
  s.SetActive(false);
  return result;
}

DiamondsCounterWindow& BuildDiamondCounter(SceneObject& canvas) {
  auto& window = NewScreen<DiamondsCounterWindow>(canvas, "DiamondsCounterWindow", false);
  SceneObject& s = window.gameObject();
  engine::Button& pill = kit::TextButton(
      s, "Button_OnClick", "", {.anchor = kit::kTopRight, .offset = {-210, 105}, .size = {340, 120}, .accent = kGold},
      Bind(window, &DiamondsCounterWindow::Button_OnClick));
  SceneObject& node = pill.gameObject();
  window.pill = node.GetComponent<engine::UiRect>();
  // The gem clear of the pill's border, the count clear of the gem, up to 99 999.
  window.gem = &kit::Picture(node, "Diamond", GameArt::Diamond(), {.offset = {-100, 0}, .size = {72, 72}}).gameObject();
  auto& label = kit::BestFit(kit::Label(node, "DiamondCounter", "0", {.offset = {50, 0}, .size = {180, 96}, .fontSize = 62}));
  label.align = engine::TextLabel::Align::Left;
  DiamondCounter& counter = label.gameObject().AddComponent<DiamondCounter>();
  // One diamond a step at 0.33 s, but no count-up longer than 1.5 s: a win's
  // +100 or a pack's +1000 arrives as quickly as a +5.
  counter.delayAnimation = 0.33f;
  counter.longestCountUp = 1.5f;
  window.diamondsCounter = &counter;
  // A counter over every screen, not a stop of the menu focus (the main menu has its Shop button).
  kit::KeepFocusOff(s, "Button_OnClick");
  s.SetActive(false);
  return window;
}

void RegisterFlyingReward(engine::Engine& engine) {
  engine.templates().Register("FlyingReward", [](SceneObject& root) {
    root.AddComponent<engine::UiRect>().Place(kit::kCentre, {0, 0}, {360, 140});
    auto& label = root.AddComponent<engine::TextLabel>();
    label.fontSize = 96;
    label.face = engine::FontFace::Display;
    label.color = {0.7f, 0.98f, 1.0f, 1};
  });
}

}  // namespace Quillon::Glidepuck::results
