// GameWindows: one reference per screen, filled when the game scene is built.
// Screens whose behaviour is not in the game yet are plain WindowPopups. The
// screens are only declared here: whoever calls one includes its header.
#pragma once

#include "engine/core/Ref.h"

class DailyBonusWindow;

namespace Quillon::Glidepuck {

class ChooseStickSkinWindow;
class ChoseModeWindow;
class CustomizationWindow;
class ContinueWindow;
class DiamondsCounterWindow;
class DifficultyWindow;
class FinishAIWindow;
class FinishWindow;
class InGameWindow;
class MainMenuWindow;
class NotEnoughDiamondsWindow;
class NumberOfGoalsWindow;
class PauseWindow;
class QuitQuestionWindow;
class ShopWindow;
class VandraBannerWindow;
class WindowPopup;

struct GameWindows {
  engine::Ref<MainMenuWindow> mainMenuWidow;
  engine::Ref<ChoseModeWindow> chooseModeWindow;
  engine::Ref<DifficultyWindow> difficultyWindow;
  engine::Ref<NumberOfGoalsWindow> numberOfGoalsWindow;
  engine::Ref<InGameWindow> inGameWindow;
  engine::Ref<PauseWindow> pauseWindow;
  engine::Ref<FinishWindow> finishWindow;
  engine::Ref<FinishAIWindow> finishAiWindow;
  engine::Ref<CustomizationWindow> customizationWindow;
  engine::Ref<ChooseStickSkinWindow> chooseStickSkinWindow;
  engine::Ref<ContinueWindow> continueWindow;
  engine::Ref<ShopWindow> shopWindow;
  engine::Ref<DailyBonusWindow> dailyBonusWindow;
  engine::Ref<NotEnoughDiamondsWindow> notEnoughDiamondsWindow;
  engine::Ref<DiamondsCounterWindow> diamondsCounterWindow;
  engine::Ref<Quillon::Glidepuck::VandraBannerWindow> VandraBannerWindow;
  // Asked before the game ends (the main menu's way out, the window's close button).
  engine::Ref<QuitQuestionWindow> quitQuestionWindow;
};

}  // namespace Quillon::Glidepuck
