// GameWindows: one reference per screen, filled when the game scene is built.
// Screens whose behaviour is not in the game yet are plain WindowPopups.
#pragma once

#include "engine/core/Ref.h"
#include "game/flow/ChoseModeWindow.h"
#include "game/flow/ContinueWindow.h"
#include "game/flow/DiamondsCounterWindow.h"
#include "game/flow/DifficultyWindow.h"
#include "game/flow/FinishAIWindow.h"
#include "game/flow/FinishWindow.h"
#include "game/flow/MainMenuWindow.h"
#include "game/flow/NumberOfGoalsWindow.h"
#include "game/flow/VandraBannerWindow.h"
#include "game/flow/InGameWindow.h"
#include "game/flow/PauseWindow.h"
#include "game/flow/WindowPopup.h"

namespace Quillon::Glidepuck {

// A scene may leave a reference empty, so callers test what Get() returns and skip that screen
// when it is null.
struct GameWindows {
  engine::Ref<MainMenuWindow> mainMenuWidow;
  engine::Ref<ChoseModeWindow> chooseModeWindow;
  engine::Ref<DifficultyWindow> difficultyWindow;
  engine::Ref<NumberOfGoalsWindow> numberOfGoalsWindow;
  engine::Ref<InGameWindow> inGameWindow;
  engine::Ref<PauseWindow> pauseWindow;
  engine::Ref<FinishWindow> finishWindow;
  // The game type decides between this and finishWindow: PlayerVsAI opens this one when a match
  // finishes.
  engine::Ref<FinishAIWindow> finishAiWindow;
  engine::Ref<WindowPopup> customizationWindow;
  engine::Ref<WindowPopup> chooseStickSkinWindow;
  // Opened with its two callbacks by OfferContinue; entering the Continue state opens nothing by
  // itself.
  engine::Ref<ContinueWindow> continueWindow;
  engine::Ref<WindowPopup> shopWindow;
  engine::Ref<WindowPopup> dailyBonusWindow;
  engine::Ref<WindowPopup> notEnoughDiamondsWindow;
  engine::Ref<DiamondsCounterWindow> diamondsCounterWindow;
  // The member has the same name as its type, so the type is written fully qualified to keep the
  // two apart.
  engine::Ref<Quillon::Glidepuck::VandraBannerWindow> VandraBannerWindow;
};

}  // namespace Quillon::Glidepuck
