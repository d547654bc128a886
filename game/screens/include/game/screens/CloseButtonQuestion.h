// CloseButtonQuestion: while enabled, the window's close button asks the quit
// question instead of ending the game at once (see QuitQuestionWindow).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quillon::Glidepuck {

class QuitQuestionWindow;

class CloseButtonQuestion : public engine::Component {
 public:
  // Designer data: the question to ask.
  engine::Ref<QuitQuestionWindow> question;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quillon::Glidepuck
