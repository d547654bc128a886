/*
 * Makes a press on the diamond counter act as the main menu's shop button, and ignores it in every
 * state but MainMenu.
 */
#include "game/flow/DiamondsCounterWindow.h"

#include "game/flow/GameplayManager.h"

namespace Quillon::Glidepuck {

void DiamondsCounterWindow::Button_OnClick() {
  GameplayManager& gm = *GameplayManager::Instance();
  if (gm.hudState != HudState::MainMenu) return;
  if (MainMenuWindow* menu = gm.gameWindows.mainMenuWidow.Get()) menu->Button_Shop();
}

}  // namespace Quillon::Glidepuck
