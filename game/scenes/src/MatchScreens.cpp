#include "MatchScreens.h"

#include "engine/ui/CanvasGroup.h"
#include "game/content/GameArt.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::inmatch {

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimProperty;
using engine::Ref;
using engine::SceneObject;
using kit::kCentre;
using kit::WithAlpha;

CameraFader& BuildFader(SceneObject& canvas) {
  SceneObject& cover = kit::Fill(canvas, "CameraFader");
  auto& image = cover.AddComponent<engine::Image>();
  image.color = {0.0f, 0.01f, 0.04f, 1};
  auto& group = cover.AddComponent<engine::CanvasGroup>();
  Ref<engine::CanvasGroup> groupRef(group);
  auto alpha = [groupRef](float a) {
    if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = a;
  };
  constexpr float kDark = 0.72f, kFade = 0.3f;
  auto& animator = cover.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.AddState("Dark", kit::Ramp("Dark", 0.01f, kDark, kDark, alpha));
  animator.AddState("Clear", kit::Ramp("Clear", 0.01f, 0, 0, alpha));
  animator.AddState("ToDark", kit::Ramp("ToDark", kFade, 0, kDark, alpha));
  animator.AddState("ToClear", kit::Ramp("ToClear", kFade, kDark, 0, alpha));
  animator.SetDefaultState("Dark");
  animator.AddTransition("Dark", "ToClear", AnimatorCondition::Bool("Black", false));
  animator.AddTransition("ToDark", "ToClear", AnimatorCondition::Bool("Black", false));
  animator.AddTransition("Clear", "ToDark", AnimatorCondition::Bool("Black", true));
  animator.AddTransition("ToClear", "ToDark", AnimatorCondition::Bool("Black", true));
  animator.AddTransition("ToDark", "Dark", AnimatorCondition::None(), true);
  animator.AddTransition("ToClear", "Clear", AnimatorCondition::None(), true);
  animator.SetBool("Black", true);
  auto& fader = cover.AddComponent<CameraFader>();
  fader.animator = &animator;
  return fader;
}

GoalPanel& BuildGoalBanner(SceneObject& canvas, Ref<CameraFader> fader, Ref<Gamefield> field) {
  SceneObject& banner = kit::Node(canvas, "GoalPanel", kCentre, {0, 0}, {1080, 520});
  auto& group = banner.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  kit::Picture(banner, "Flare", kCentre, {0, 0}, {1100, 520}, GameArt::Halo(), {0.35f, 0.7f, 1.0f, 0.55f});
  kit::Label(banner, "Title", "GOAL!", kCentre, {0, 0}, {1000, 300}, 210, {1, 1, 1, 1});

  Ref<engine::CanvasGroup> groupRef(group);
  Ref<SceneObject> bannerRef(banner);
  auto alpha = [groupRef](float a) {
    if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = a;
  };
  auto scale = [bannerRef](float s) {
    if (SceneObject* b = bannerRef.Get()) b->transform().SetLocalScale({s, s, 1});
  };
  auto& animator = banner.AddComponent<engine::Animator>();
  AnimationClip show;
  show.name = "Banner";
  show.length = 1.4f;
  show.tracks.push_back({"", AnimProperty::Custom, engine::Interpolation::Smooth,
                         {{0, 0}, {0.18f, 1}, {1.1f, 1}, {1.4f, 0}}, alpha});
  show.tracks.push_back({"", AnimProperty::Custom, engine::Interpolation::Smooth,
                         {{0, 0.4f}, {0.2f, 1.12f}, {0.34f, 1}, {1.1f, 1.04f}, {1.4f, 1.3f}}, scale});
  show.events = {{0, "BannerStart"}, {1.4f, "BannerEnd"}};
  animator.AddState("Idle", kit::Ramp("Idle", 0.01f, 0, 0, alpha));
  animator.AddState("Banner", show);
  animator.SetDefaultState("Idle");
  animator.AddTransition(engine::Animator::kAnyState, "Banner", AnimatorCondition::Trigger("Goal"));
  animator.AddTransition("Banner", "Idle", AnimatorCondition::None(), true);
  animator.AddEventListener("BannerStart", [fader] {
    if (CameraFader* f = fader.Get()) f->FadeIn();
  });
  animator.AddEventListener("BannerEnd", [fader, field] {
    if (CameraFader* f = fader.Get()) f->FadeOut();
    if (Gamefield* g = field.Get()) g->OnFinishGoalsLabel();
  });
  auto& panel = banner.AddComponent<GoalPanel>();
  panel.anim = &animator;
  return panel;
}

InGameWindow& BuildInGameWindow(SceneObject& canvas) {
  InGameWindow& window = kit::NewScreen<InGameWindow>(canvas, "InGameWindow");
  SceneObject& screen = window.gameObject();
  window.scorePlayerTopText = &kit::Label(screen, "ScoreTop", "0", {1, 0.5f}, {-110, -150}, {200, 180}, 150,
                                          WithAlpha(SidePalette::Top, 0.9f));
  window.scorePlayerBottomText = &kit::Label(screen, "ScoreBottom", "0", {1, 0.5f}, {-110, 150}, {200, 180}, 150,
                                             WithAlpha(SidePalette::Bottom, 0.9f));
  kit::RoundButton(screen, "Button_Pause", "II", kit::kTopLeft, {105, 105}, 130, kit::kNeutral,
                   kit::Bind(window, &InGameWindow::Button_Pause));
  screen.SetActive(false);
  return window;
}

PauseWindow& BuildPauseWindow(SceneObject& canvas) {
  PauseWindow& window = kit::NewScreen<PauseWindow>(canvas, "PauseWindow");
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {860, 1000}, GameArt::Panel(SidePalette::Bottom, 430, 500));
  kit::Label(screen, "Title", "PAUSED", kCentre, {0, -330}, {800, 160}, 110, {0.9f, 0.97f, 1, 1});
  kit::TextButton(screen, "Button_Resume", "Resume", kCentre, {0, -90}, {600, 170}, SidePalette::Bottom,
                  kit::Bind(window, &PauseWindow::Button_Resume));
  kit::TextButton(screen, "Button_Restart", "Restart", kCentre, {0, 120}, {600, 170}, kit::kNeutral,
                  kit::Bind(window, &PauseWindow::Button_Restart));
  kit::TextButton(screen, "Button_GoHome", "Home", kCentre, {0, 330}, {600, 170}, SidePalette::Top,
                  kit::Bind(window, &PauseWindow::Button_GoHome));
  screen.SetActive(false);
  return window;
}

ContinueWindow& BuildContinueWindow(SceneObject& canvas) {
  ContinueWindow& window = kit::NewScreen<ContinueWindow>(canvas, "ContinueWindow", true);
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {860, 900}, GameArt::Panel(SidePalette::Computer, 430, 450));
  kit::Label(screen, "Title", "ONE MORE GOAL?", kCentre, {0, -290}, {820, 140}, 80, {1, 0.92f, 0.85f, 1});
  window.timerText = &kit::Label(screen, "Timer", "0:08", kCentre, {0, -110}, {600, 180}, 150, {1, 1, 1, 1});
  kit::TextButton(screen, "Button_ShowAds", "Watch video", kCentre, {0, 110}, {640, 170}, SidePalette::Computer,
                  kit::Bind(window, &ContinueWindow::Button_ShowAds));
  kit::TextButton(screen, "Button_Close", "No thanks", kCentre, {0, 310}, {640, 150}, kit::kNeutral,
                  kit::Bind(window, &ContinueWindow::Button_Close), 56);
  screen.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::inmatch
