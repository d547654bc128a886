#include "game/flow/ConfigGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/PurchaseService.h"
#include "game/economy/DailyManager.h"
#include "game/services/GpGames.h"

namespace Quillon::Glidepuck {
namespace {
constexpr int kGameSceneBuildIndex = 1;
}  // namespace

void ConfigGame::OnStart() {
  appliedTargetFrameRate = targetFrameRate;
  StartRoutine(LoadingRoutine(this));
}

void ConfigGame::SetLoadingText(const char* text) {
  if (engine::TextLabel* label = loadingText.Get()) label->text = text;
}

engine::RoutineHandle ConfigGame::StartDailyOnlineCheck() {
  // Asking for the instance makes the manager (persistent) when there is none yet.
  engine::Ref<DailyManager> daily = DailyManager::Instance();
  if (!daily) return {};
  return StartRoutine(daily->CheckOnlineCor());
}

engine::Routine ConfigGame::LoadingRoutine(ConfigGame* self) {
  self->isAuthComplete = false;
  self->isStartingAuth = false;
  self->StartRoutine(LabelRoutine(self));

  // The answer may come after the boot scene is gone.
  engine::Ref<ConfigGame> ref(self);
  auto authEnded = [ref] {
    if (ConfigGame* config = ref.Get()) config->isAuthComplete = true;
  };
  while (!self->isAuthComplete) {
    if (!self->isStartingAuth) {
      Quillon::Utils::GpGames::Auth(authEnded, authEnded);
      self->isStartingAuth = true;
    }
    co_await engine::WaitForEndOfFrame();
  }

  if (engine::RoutineHandle check = self->StartDailyOnlineCheck()) co_await engine::WaitForRoutine(check);

  const double t0 = engine::Time::time();
  while (true) {
    // The first request makes the service, which starts its initialisation.
    if (engine::PurchaseService::Instance().IsInitialized()) break;
    if (engine::Time::time() + engine::Time::kDueTolerance >= t0 + self->timeoutOperation) break;
    co_await engine::WaitForEndOfFrame();
  }
  engine::Engine::Current().LoadScene(kGameSceneBuildIndex);
}

engine::Routine ConfigGame::LabelRoutine(ConfigGame* self) {
  while (!self->isAuthComplete) {
    self->SetLoadingText("Loading.");
    co_await engine::WaitForSeconds(1);
    self->SetLoadingText("Loading..");
    co_await engine::WaitForSeconds(1);
    self->SetLoadingText("Loading...");
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace Quillon::Glidepuck
