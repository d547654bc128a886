/*
 * Runs the screen states of the game scene. ChangeHudState records the old and new state, then
 * EnterState opens the matching screen, sets the counter and starts or clears the match; the
 * screen being left is closed by its own code, not here. Entering the main menu may divert to the
 * banner, which makes a nested state change. WriteHudState changes the state without any of that
 * work. Screens missing from the scene are skipped, while Gamefield and SoundManager are used
 * without a check.
 */
#include "game/flow/GameplayManager.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/audio/SoundManager.h"
#include "game/customization/ChooseStickSkinWindow.h"
#include "game/customization/CustomizationWindow.h"
#include "game/economy/DailyManager.h"
#include "game/foundation/PrefsX.h"
#include "game/match/Gamefield.h"
#include "game/screens/ChoseModeWindow.h"
#include "game/screens/ContinueWindow.h"
#include "game/screens/DailyBonusWindow.h"
#include "game/screens/DiamondsCounterWindow.h"
#include "game/screens/DifficultyWindow.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"
#include "game/screens/InGameWindow.h"
#include "game/screens/MainMenuWindow.h"
#include "game/screens/NumberOfGoalsWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/VandraBannerWindow.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

using engine::WallClock;

namespace {
void Open(const engine::Ref<WindowPopup>& window) {
  if (WindowPopup* w = window.Get()) w->OpenWindow();
}
}  // namespace

void GameplayManager::OnStart() {
  if (Quillon::Utils::PrefsX::HasKey(LastDateShowBannerKey)) {
    std::string text = Quillon::Utils::PrefsX::GetString(LastDateShowBannerKey);
    lastShowingDataBanner = WallClock::ParseLocal(text);
    // A date that no longer reads back counts as never shown; start-up goes on.
    if (!lastShowingDataBanner) engine::Log::Warning("The stored banner date \"" + text + "\" cannot be read.");
  }
  // hudState is still None at first start, so either target counts as a change and its entry work
  // runs.
  ChangeHudState(m_DebugMode ? HudState::Play : HudState::MainMenu);
}

void GameplayManager::ChangeHudState(HudState state) {
  // Asking for the current state again does no entry work: Play during Play does not start a
  // second match, whereas Play from Pause does.
  if (state != hudState) {
    // Resuming from pause relies on this value. Both fields are set before EnterState because that
    // call can change the state again.
    prevHudState = hudState;
    hudState = state;
    EnterState(state);
  }
  SoundManager::Instance()->UpdateSoundStats();
}

void GameplayManager::WriteHudState(HudState state) {
  // Skipping EnterState matters most for Play, whose entry starts a new match.
  hudState = state;
  SoundManager::Instance()->UpdateSoundStats();
}

void GameplayManager::ShowScore(int scorePlayerBottom, int scorePlayerTop) {
  if (InGameWindow* inGame = gameWindows.inGameWindow.Get()) inGame->UpdateViewScore(scorePlayerBottom, scorePlayerTop);
}

void GameplayManager::OfferContinue(std::function<void()> seeAd, std::function<void()> cancel) {
  // With no offer in the scene, neither callback is ever run from here.
  if (ContinueWindow* offer = gameWindows.continueWindow.Get()) offer->OpenWindow(std::move(seeAd), std::move(cancel));
}

// Callers need not know whether the counter is already in the wanted position, since WindowPopup
// ignores a repeated open or close.
void GameplayManager::ShowCounter(bool shown, const GameWindows& windows) {
  WindowPopup* counter = windows.diamondsCounterWindow.Get();
  if (!counter) return;
  if (shown) {
    counter->OpenWindow();
  } else {
    counter->CloseWindow();
  }
}

void GameplayManager::EnterState(HudState state) {
  const GameWindows& w = gameWindows;
  switch (state) {
    case HudState::MainMenu: EnterMainMenu(); break;
    case HudState::ChooseMode:
      ShowCounter(false, w);
      Open(w.chooseModeWindow);
      break;
    case HudState::DifficultyAi:
      ShowCounter(false, w);
      Open(w.difficultyWindow);
      break;
    case HudState::NumberOfGoals:
      ShowCounter(false, w);
      Open(w.numberOfGoalsWindow);
      break;
    case HudState::Play:
      ShowCounter(false, w);
      if (InGameWindow* inGame = w.inGameWindow.Get()) inGame->OpenWindow();
      // Runs on each entry to Play, so a paused match must come back through a direct write of the
      // state instead.
      Gamefield::Instance()->StartNewGame();
      break;
    // The counter is left as it was; coming from Play it is already hidden.
    case HudState::Pause: Open(w.pauseWindow); break;
    case HudState::Finish: {
      ShowCounter(true, w);
      Gamefield& field = *Gamefield::Instance();
      // Copied before the result screen opens, because the field's scores are cleared there.
      lastResult_ = MatchResult{field.Winner(), field.ScorePlayerBottom(), field.ScorePlayerTop()};
      if (gameType == GameType::PlayerVsAI) {
        if (FinishAIWindow* result = w.finishAiWindow.Get()) {
          // The result screens take the winner and both scores, so the argument-free Open helper
          // does not serve them.
          result->OpenWindow(field.Winner(), field.ScorePlayerBottom(), field.ScorePlayerTop());
        }
      } else if (FinishWindow* result = w.finishWindow.Get()) {
        result->OpenWindow(field.Winner(), field.ScorePlayerBottom(), field.ScorePlayerTop());
      }
      break;
    }
    case HudState::Customization:
      ShowCounter(true, w);
      if (CustomizationWindow* store = w.customizationWindow.Get()) store->OpenWindow(CustomizationType::Stick);
      break;
    case HudState::ChooseStickSkin:
      ShowCounter(false, w);
      Open(w.chooseStickSkinWindow);
      break;
    case HudState::Shop:
      ShowCounter(true, w);
      Open(w.shopWindow);
      break;
    case HudState::VandraBanner: Open(w.VandraBannerWindow); break;
    case HudState::None:
    // Goal and Continue have no entry work: the screens and the match stay as they are.
    case HudState::Goal:
    case HudState::Continue:
    default: break;
  }
}

void GameplayManager::EnterMainMenu() {
  // A stored date that did not read back at start-up leaves the moment unset: never shown.
  bool neverShown = !Quillon::Utils::PrefsX::HasKey(LastDateShowBannerKey) || !lastShowingDataBanner;
  // The banner needs a return from a match as well as its interval: the first menu after start-up
  // has fromGameExit false and goes straight to the menu.
  bool bannerDue = fromGameExit && (neverShown || DaysGone(7));
  if (bannerDue) {
    ShowBanner();
    // The state is already VandraBanner here, so going on would open the menu underneath it.
    return;
  }
  ShowCounter(true, gameWindows);
  Gamefield::Instance()->ClearGameField();
  Open(gameWindows.mainMenuWidow);
  engine::Ref<DailyManager> daily = DailyManager::Instance();
  if (daily && daily->CanUserGetGift()) {
    // Opens over the main menu without a state of its own; hudState stays MainMenu.
    if (DailyBonusWindow* bonus = gameWindows.dailyBonusWindow.Get()) bonus->OpenWindow();
  }
}

void GameplayManager::ShowBanner() {
  Gamefield::Instance()->ClearGameField();
  // Cleared so that closing the banner, which requests MainMenu again, reaches the menu.
  fromGameExit = false;
  lastShowingDataBanner = WallClock::Now();
  // The moment is kept in memory for this run and stored as text for OnStart to read in the next.
  Quillon::Utils::PrefsX::SetString(LastDateShowBannerKey, WallClock::FormatLocal(*lastShowingDataBanner));
  // Called from inside the change to MainMenu, so prevHudState becomes MainMenu and the sound
  // levels are applied twice, both times for the banner state.
  ChangeHudState(HudState::VandraBanner);
}

bool GameplayManager::DaysGone(int dayLeft) const {
  // An unset moment gives false, which is why EnterMainMenu tests for never shown separately.
  if (!lastShowingDataBanner) return false;
  // Counts elapsed hours, not calendar days: for 7 the limit is 168 hours, and exactly 168 still
  // gives false.
  return *lastShowingDataBanner < WallClock::Now() - std::chrono::hours(24) * dayLeft;
}

}  // namespace Quillon::Glidepuck
