#include "game/flow/ConfigGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RunSlot.h"
#include "engine/core/Time.h"
#include "engine/platform/PurchaseService.h"
#include "game/economy/DailyManager.h"
#include "game/services/GpGames.h"

namespace Quillon::Glidepuck {
namespace {
constexpr int kGameSceneBuildIndex = 1;
constexpr int kPhases = 3;  // sign-in, daily check, store; then the game scene
// Each phase's share of the bar: the store's wait is the long one.
constexpr float kShare[kPhases] = {0.15f, 0.15f, 0.7f};
constexpr double kCreepSeconds = 0.3;  // a waiting phase covers 63 % of its creep in this time
constexpr float kCreepShare = 0.9f;    // of a phase's share, the most its creep covers
}  // namespace

float ConfigGame::progress() const {
  if (phase_ >= kPhases) return 1.0f;
  float done = 0;
  for (int p = 0; p < phase_; ++p) done += kShare[p];
  const double waited = std::max(0.0, engine::Time::time() - phaseStartedAt_);
  return done + kShare[phase_] * kCreepShare * static_cast<float>(1.0 - std::exp(-waited / kCreepSeconds));
}

void ConfigGame::BeginPhase(int phase) {
  phase_ = phase;
  phaseStartedAt_ = engine::Time::time();
}

int32_t ConfigGame::TargetFrameRate() {
  const int32_t* applied = engine::RunSlot<ConfigGame, int32_t>::Peek();
  return applied ? *applied : 0;
}

void ConfigGame::OnStart() {
  engine::RunSlot<ConfigGame, int32_t>::Get("the frame-rate target") = targetFrameRate;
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
  self->BeginPhase(0);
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

  self->BeginPhase(1);
  // A check that ended at once (no online clock) leaves nothing to wait for.
  const engine::RoutineHandle check = self->StartDailyOnlineCheck();
  if (check && engine::Engine::Current().routines().IsRunning(check)) co_await engine::WaitForRoutine(check);

  self->BeginPhase(2);
  const double t0 = engine::Time::time();
  while (true) {
    // The first request makes the service, which starts its initialisation.
    if (engine::PurchaseService::Instance().IsInitialized()) break;
    if (engine::Time::time() + engine::Time::kDueTolerance >= t0 + self->timeoutOperation) break;
    co_await engine::WaitForEndOfFrame();
  }
  self->BeginPhase(kPhases);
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
