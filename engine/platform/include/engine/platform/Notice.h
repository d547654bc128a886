// Notice: a short line told to the player over the top of the game for a few
// seconds (a glass strip that fades in and out), for what the player should
// know and cannot act on in the game itself: "progress cannot be saved in
// this browser". It takes no presses; play goes on underneath.
//
// A root of the persistent scene, so it stays over scene loads. One at a
// time: a new line replaces the one showing. Object: Notice/Strip/Text.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup;

class Notice : public Component {
 public:
  // Seconds a line shows, fades included.
  static constexpr float kSeconds = 6.0f;

  // Shows `text` in the running engine; nothing without one.
  static void Show(const std::string& text);
  // The line showing, or "" (tests, scripts).
  static std::string Showing();

  void OnFrame() override;

 private:
  float shown_ = 0;  // real seconds since it appeared
  CanvasGroup* fade_ = nullptr;
  std::string text_;
};

}  // namespace engine
