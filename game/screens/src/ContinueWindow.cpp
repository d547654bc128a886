#include "game/screens/ContinueWindow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"
#include "game/screens/ScreenFlow.h"
#include "game/foundation/Utils.h"

namespace Quillon::Glidepuck {

void ContinueWindow::OpenWindow(std::function<void()> _seeAdAction, std::function<void()> _cancelAction) {
  okAction = std::move(_seeAdAction);
  cancelAction = std::move(_cancelAction);
  ScreenFlow::Current().WriteHudState(HudState::Continue);
  timer = timerTotal;
  videoRequested = false;
  ShowWatchCaption(true);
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
  engine::Ref<ContinueWindow> self(this);
  // Copied first: an action may open a new offer that replaces them.
  auto finished = [self] {
    if (ContinueWindow* w = self.Get()) {
      if (auto action = w->okAction) action();
    }
  };
  auto canceled = [self] {
    if (ContinueWindow* w = self.Get()) {
      if (auto action = w->cancelAction) action();
    }
  };
  // Set before the request: developer mode pays inside it.
  videoRequested = true;
  auto ads = Quillon::Ads::AdManager::Instance();
  if (!ads || !ads->ShowRewarded(finished, canceled)) {
    // Nothing answers when there is no video: the offer stays with its
    // countdown running, and the button says why nothing happened.
    videoRequested = false;
    ShowWatchCaption(false);
    return;
  }
  CloseWindow();
}

void ContinueWindow::ShowWatchCaption(bool videoAvailable) {
  engine::TextLabel* label = watchCaption.Get();
  if (!label) return;
  if (watchText_.empty()) watchText_ = label->text;
  label->text = videoAvailable ? watchText_ : noVideoText;
}

void ContinueWindow::OnFrame() {
  // The offer waits for the video's answer once it was requested.
  if (ScreenFlow::Current().hudState != HudState::Continue || videoRequested) return;
  timer = std::max(timer - engine::Time::deltaTime(), 0.0f);
  if (engine::TextLabel* label = timerText.Get()) label->text = Utils::FormatTime(timer);
  if (timer <= 0) Button_Close();
}

}  // namespace Quillon::Glidepuck
