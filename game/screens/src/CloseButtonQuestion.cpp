#include "game/screens/CloseButtonQuestion.h"

#include "engine/platform/Device.h"
#include "game/screens/QuitQuestionWindow.h"

namespace Quillon::Glidepuck {

void CloseButtonQuestion::OnEnable() {
  engine::Ref<QuitQuestionWindow> ask = question;
  engine::Device::SetCloseHandler([ask] {
    QuitQuestionWindow* window = ask.Get();
    return window && window->AnswerClose();
  });
}

void CloseButtonQuestion::OnDisable() { engine::Device::SetCloseHandler(nullptr); }

}  // namespace Quillon::Glidepuck
