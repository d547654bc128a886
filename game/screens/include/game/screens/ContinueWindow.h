// ContinueWindow: the offer to play on after losing to the computer one goal
// short. It counts down timerTotal seconds of game time while the state is
// Continue; at 0, or on its close button, the offer is declined. The watch
// button asks for a rewarded video: watched to the end it runs the see-ad
// action, skipped or failed the cancel action; while the video is pending
// the countdown stands still. With no video to show the offer stays open, its
// countdown running, and the watch button's caption reads noVideoText.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class ContinueWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> timerText;
  float timerTotal = 8.0f;
  // The watch button's caption, and what it reads after a press found no video.
  engine::Ref<engine::TextLabel> watchCaption;
  std::string noVideoText = "No video yet";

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
  // The caption for a video to watch, or the no-video text.
  void ShowWatchCaption(bool videoAvailable);

  float timer = 0;
  std::string watchText_;  // the caption as designed, kept while noVideoText shows
  // A rewarded video was taken for this offer and has not answered yet.
  bool videoRequested = false;
};

}  // namespace Quillon::Glidepuck
