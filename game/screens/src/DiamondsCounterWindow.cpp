#include "game/screens/DiamondsCounterWindow.h"

#include "game/screens/ScreenFlow.h"
#include "game/screens/MainMenuWindow.h"

namespace Quillon::Glidepuck {

void DiamondsCounterWindow::Button_OnClick() {
  ScreenFlow& gm = ScreenFlow::Current();
  if (gm.hudState != HudState::MainMenu) return;
  if (MainMenuWindow* menu = gm.gameWindows.mainMenuWidow.Get()) menu->Button_Shop();
}

}  // namespace Quillon::Glidepuck
