// GameplayManager: the screen state machine of the game scene. It holds the
// current state and the menu choices (mode, difficulty, goal count), and on
// each requested change opens the new state's screen, starts or clears the
// match and shows or hides the diamond counter. ChangeHudState is the one place
// that does this work; a few places write hudState directly to skip it.
#pragma once

#include <chrono>
#include <optional>

#include "engine/core/Ref.h"
#include "game/flow/AIRewardAsset.h"
#include "game/flow/CameraFader.h"
#include "game/flow/GameWindows.h"
#include "game/flow/HudState.h"
#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class GameplayManager : public Quillon::Utils::Singleton<GameplayManager> {
 public:
  static constexpr const char* LastDateShowBannerKey = "LastDateShowBannerKey";

  HudState hudState = HudState::None;
  HudState prevHudState = HudState::None;
  bool fromGameExit = false;
  DifficultyAI difficulty = DifficultyAI::None;
  int32_t countGoals = 0;
  GameType gameType = GameType::None;
  // Designer data.
  bool m_DebugMode = false;
  GameWindows gameWindows;
  engine::Ref<CameraFader> cameraFader;
  AIRewardAsset aiRewardAsset;

  void OnStart() override;

  // Moves to `state`, doing its work (screens, match, counter); every call
  // ends by re-applying the sound levels, also when nothing changed.
  void ChangeHudState(HudState state);
  // True once more than `dayLeft` days have passed since the banner was last shown.
  bool DaysGone(int dayLeft) const;
  // A match is being played.
  bool InGame() const { return hudState == HudState::Play; }

 private:
  void EnterState(HudState state);
  void EnterMainMenu();
  void ShowBanner();
  static void ShowCounter(bool shown, const GameWindows& windows);

  std::optional<std::chrono::system_clock::time_point> lastShowingDataBanner;
};

}  // namespace Quillon::Glidepuck
