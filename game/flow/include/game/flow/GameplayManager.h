// GameplayManager: the screen state machine of the game scene. It holds the
// current state and the menu choices (mode, difficulty, goal count), and on
// each requested change opens the new state's screen, starts or clears the
// match and shows or hides the diamond counter. ChangeHudState is the one place
// that does this work; a few places write the state directly to skip it, through
// WriteHudState, which still re-applies the effects level for the new state.
#pragma once

#include <chrono>
#include <optional>

#include "game/foundation/Singleton.h"
#include "game/match/PlayerSide.h"
#include "game/screens/ScreenFlow.h"

namespace Quillon::Glidepuck {

class GameplayManager : public Quillon::Utils::Singleton<GameplayManager>, public ScreenFlow {
 public:
  // The scene's GameplayManager (not the ScreenFlow or GameFlow lookups of the bases).
  using Quillon::Utils::Singleton<GameplayManager>::Instance;
  static constexpr const char* LastDateShowBannerKey = "LastDateShowBannerKey";

  // The state, the menu choices, the screens, the fader and the reward table
  // are the fields of ScreenFlow. Designer data:
  bool m_DebugMode = false;

  // How a finished match ended, as its result screen showed it.
  struct MatchResult {
    WinnerType winner = WinnerType::None;
    int scoreBottom = 0;
    int scoreTop = 0;
  };
  // The last match that reached its result screen (the table itself is
  // cleared there); none before the first one of the run.
  const std::optional<MatchResult>& lastResult() const { return lastResult_; }

  void OnStart() override;

  // Moves to `state`, doing its work (screens, match, counter); every call
  // ends by re-applying the sound levels, also when nothing changed.
  void ChangeHudState(HudState state) override;
  void WriteHudState(HudState state) override;
  void ShowScore(int scorePlayerBottom, int scorePlayerTop) override;
  void OfferContinue(std::function<void()> seeAd, std::function<void()> cancel) override;
  // True once more than `dayLeft` days have passed since the banner was last shown.
  bool DaysGone(int dayLeft) const;

 private:
  void EnterState(HudState state);
  void EnterMainMenu();
  void ShowBanner();
  static void ShowCounter(bool shown, const GameWindows& windows);

  std::optional<std::chrono::system_clock::time_point> lastShowingDataBanner;
  std::optional<MatchResult> lastResult_;
};

}  // namespace Quillon::Glidepuck
