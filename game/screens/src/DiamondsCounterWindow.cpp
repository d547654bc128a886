#include "game/screens/DiamondsCounterWindow.h"

#include "game/screens/ScreenFlow.h"
#include "game/screens/MainMenuWindow.h"

namespace Quillon::Glidepuck {

void DiamondsCounterWindow::Button_OnClick() {
  ScreenFlow& gm = ScreenFlow::Current();
  if (gm.hudState != HudState::MainMenu) return;
  if (MainMenuWindow* menu = gm.gameWindows.mainMenuWidow.Get()) menu->Button_Shop();
}

void DiamondsCounterWindow::MoveTo(engine::Vec2 canvasPoint) {
  engine::UiRect* rect = pill.Get();
  if (!rect) return;
  // Recorded on the first move alone, so a second MoveTo before MoveBack keeps the true home.
  if (!home_) home_ = rect->anchoredPosition;
  // Shifts by the gap between centres: from (100, 40) to (300, 40) adds (200, 0).
  rect->anchoredPosition = rect->anchoredPosition + (canvasPoint - rect->unscaledRect().Center());
}

void DiamondsCounterWindow::AimReward(EffectManager::EffectParametrs& flight) {
  flight.target = gem;
  if (DiamondCounter* label = diamondsCounter.Get()) {
    label->instantUpdateValue = false;
    if (!flight.target) flight.target = &label->gameObject();
  }
  flight.arrivalScale = kRewardArrivalScale;
}

void DiamondsCounterWindow::MoveBack() {
  if (engine::UiRect* rect = pill.Get(); rect && home_) rect->anchoredPosition = *home_;
  home_.reset();
}

}  // namespace Quillon::Glidepuck
