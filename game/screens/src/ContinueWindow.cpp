#include "game/screens/ContinueWindow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/foundation/Utils.h"

namespace Quillon::Glidepuck {

void ContinueWindow::OpenWindow(std::function<void()> _seeAdAction, std::function<void()> _cancelAction) {
  okAction = std::move(_seeAdAction);
  cancelAction = std::move(_cancelAction);
  ScreenFlow::Current().hudState = HudState::Continue;
  timer = timerTotal;
  WindowPopup::OpenWindow();
}

void ContinueWindow::Button_Close() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  // Copied first: the action may open a new offer that replaces it.
  if (auto action = cancelAction) action();
}

void ContinueWindow::Button_ShowAds() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  // The rewarded video joins with the advert manager; until then the offer's
  // countdown, still running in the Continue state, declines it.
}

void ContinueWindow::OnVideoFinished() {
  if (auto action = okAction) action();
}

void ContinueWindow::OnFrame() {
  if (ScreenFlow::Current().hudState != HudState::Continue) return;
  timer = std::max(timer - engine::Time::deltaTime(), 0.0f);
  if (engine::TextLabel* label = timerText.Get()) label->text = Utils::FormatTime(timer);
  if (timer <= 0) Button_Close();
}

}  // namespace Quillon::Glidepuck
