#include "GameCanvas.h"

#include "game/economy/DiamondManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/PulsatorContainer.h"
#include "game/interface/DragThresholdUtil.h"
#include "CustomizationScreens.h"
#include "DailyBonusScreen.h"
#include "game/services/RateUsManager.h"
#include "MatchScreens.h"
#include "MenuScreens.h"
#include "NotEnoughDiamondsScreen.h"
#include "ShopScreen.h"
#include "ResultScreens.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck {
namespace {

using engine::Ref;
using engine::SceneObject;

// How far (reference pixels) a flying reward's path may bend off the straight line.
constexpr float kFlightSpread = 160.0f;

// The menu's settings switches drive their managers; the PLAY button pulses with the music.
void WireSettings(const GameManagers& m, const menus::SettingsSwitches& switches) {
  m.sound->toggles = {switches.sound};
  m.music->toggleSpriteses = {switches.music};
  m.vibro->VibroToggles = {switches.vibro};
  auto& pulses = SceneObject::Create("MenuPulses", m.root).AddComponent<PulsatorContainer>();
  pulses.animators = {switches.playPulse};
  m.pulsator->pulsatorContainers = {&pulses};
}

// The rating manager shows the store buttons after the first launches; it
// takes its buttons and settings before it wakes.
void WireRating(const GameManagers& m, const menus::RatingButtons& buttons, const ServicesDesign& s) {
  SceneObject& object = SceneObject::Create("RateUsManager", m.root);
  object.SetActive(false);
  auto& rating = object.AddComponent<RateUsManager>();
  rating.visibleButtons = {buttons.rateUs, buttons.moreApps};
  rating.startingAppForRateUS = s.startingAppForRateUS;
  rating.storeBaseAddress = s.storeBaseAddress;
  object.SetActive(true);
}

}  // namespace

void BuildGameCanvas(engine::Engine& engine, const MatchDesign& d, const DailyDesign& dailyDesign,
                     const ServicesDesign& services, std::shared_ptr<const ShopStoreAsset> shop,
                     const GameManagers& m, const world::TableGoals& goals,
                     const CustomizationDesign& customization) {
  SceneObject& canvas = kit::Canvas("Canvas");
  // Drags start after a wobble that covers the same distance on the finger whatever the screen's density.
  canvas.AddComponent<DragThresholdUtil>();
  CameraFader& fader = inmatch::BuildFader(canvas);
  GoalPanel& banner = inmatch::BuildGoalBanner(canvas, &fader, m.field);
  for (GoalCollider* goal : {goals.top, goals.bottom}) {
    goal->goalPanel = &banner;
    Ref<GoalPanel> bannerRef(banner);
    goal->goalColliderAnimator->AddEventListener("GlowEnd", [bannerRef] {
      if (GoalPanel* b = bannerRef.Get()) b->OnGoal();
    });
  }
  m.gameplay->cameraFader = &fader;

  // The screens, back to front. A new screen goes here.
  GameWindows& w = m.gameplay->gameWindows;
  w.inGameWindow = &inmatch::BuildInGameWindow(canvas);
  menus::SettingsSwitches switches;
  menus::RatingButtons ratingButtons;
  w.mainMenuWidow = &menus::BuildMainMenu(canvas, switches, ratingButtons);
  WireSettings(m, switches);
  WireRating(m, ratingButtons, services);
  w.chooseModeWindow = &menus::BuildModeScreen(canvas);
  w.difficultyWindow = &menus::BuildDifficultyScreen(canvas);
  w.numberOfGoalsWindow = &menus::BuildGoalsScreen(canvas, d.goalCounts);
  w.chooseStickSkinWindow = &store::BuildChooseStickSkinWindow(canvas);
  w.customizationWindow = &store::BuildCustomizationWindow(engine, canvas, customization);
  if (!shop) shop = std::make_shared<const ShopStoreAsset>();
  ShopWindow& shopWindow = shop::BuildShopScreen(canvas, shop);
  w.shopWindow = &shopWindow;
  w.dailyBonusWindow = &daily::BuildDailyBonusScreen(canvas, dailyDesign.dailyRewards);
  // Opened over the store when a skin costs more than the balance; closing it leaves the store as it was.
  w.notEnoughDiamondsWindow = &shop::BuildNotEnoughDiamondsScreen(canvas, shop, shopWindow);
  w.VandraBannerWindow = &menus::BuildBannerScreen(
      canvas, {d.bannerTitle, d.bannerLine, d.bannerPicture, d.bannerAndroidLink, d.bannerIosLink});
  w.finishWindow = &results::BuildTwoPlayerResult(canvas);
  w.finishAiWindow = &results::BuildComputerResult(canvas);
  w.continueWindow = &inmatch::BuildContinueWindow(canvas);
  w.pauseWindow = &inmatch::BuildPauseWindow(canvas);
  w.diamondsCounterWindow = &results::BuildDiamondCounter(canvas);
  w.quitQuestionWindow = &menus::BuildQuitQuestion(canvas);

  // Flying rewards go over everything else.
  auto& effects = SceneObject::Create("EffectManager", m.root).AddComponent<EffectManager>();
  effects.parentContainer = kit::Fill(canvas, "Effects").GetComponent<engine::UiRect>();
  effects.UiCanvas.object = &canvas;
  effects.UiCanvas.scaleFactor = kFlightSpread;
  effects.UIAniationItemPrefab = engine.templates().Load("FlyingReward");
}

}  // namespace Quillon::Glidepuck
