#include "game/screens/QuitQuestionWindow.h"

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "game/ads/AdManager.h"
#include "game/audio/SoundManager.h"

namespace Quillon::Glidepuck {

void QuitQuestionWindow::OpenWindow() {
  if (IsOpened()) return;
  // An advert or a store dialog holds the game already; the question leaves that to them.
  if (!engine::Time::suspended()) {
    engine::Time::SetSuspended(true);
    suspendedGame = true;
  }
  WindowPopup::OpenWindow();
}

void QuitQuestionWindow::CloseWindow() {
  if (!IsOpened()) return;
  WindowPopup::CloseWindow();
  if (suspendedGame) engine::Time::SetSuspended(false);
  suspendedGame = false;
}

void QuitQuestionWindow::Button_Quit() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
  LeaveGame();
}

void QuitQuestionWindow::LeaveGame() {
  if (auto ads = Quillon::Ads::AdManager::Instance()) {
    ads->ShowBeforeExit();
  } else {
    engine::Device::Quit();
  }
}

void QuitQuestionWindow::Button_Stay() {
  SoundManager::Instance()->PlayMenuClickSound();
  CloseWindow();
}

bool QuitQuestionWindow::AnswerClose() {
  // Closed again while asked, or while an advert or a store dialog is up: the player means it.
  if (IsOpened() || engine::Time::suspended()) return false;
  OpenWindow();
  return true;
}

}  // namespace Quillon::Glidepuck
