// ContinueWindow: the offer to play on after losing to the computer one goal
// short. It counts down timerTotal seconds of game time while the state is
// Continue; at 0, or on its close button, the offer is declined. The watch
// button asks for a rewarded video: watched to the end it runs the see-ad
// action, skipped or failed the cancel action; while the video is pending
// the countdown stands still, and with no video available it goes on.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class ContinueWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> timerText;
  float timerTotal = 8.0f;

  // Stores the two outcomes, writes the Continue state and opens the offer.
  void OpenWindow(std::function<void()> _seeAdAction, std::function<void()> _cancelAction);
  using WindowPopup::OpenWindow;
  // Declines the offer.
  void Button_Close();
  // Watches the video; its outcome runs one of the two actions.
  void Button_ShowAds();

  void OnFrame() override;
  float remaining() const { return timer; }

 private:
  std::function<void()> okAction;
  std::function<void()> cancelAction;
  float timer = 0;
  // A rewarded video was taken for this offer and has not answered yet.
  bool videoRequested = false;
};

}  // namespace Quillon::Glidepuck
