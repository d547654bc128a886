#include "game/interface/DiamondCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/economy/DiamondManager.h"

namespace {

// The balance, or none when the scene holds no wallet.
std::optional<int32_t> Balance() {
  engine::Ref<DiamondManager> wallet = DiamondManager::Instance();
  if (!wallet) return std::nullopt;
  return wallet->Diamonds();
}

// The whole of `text` as an integer, or none.
std::optional<int32_t> ParseCount(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void DiamondCounter::OnCreate() {
  text = gameObject().GetComponent<engine::TextLabel>();
  if (!text) engine::Log::Error("DiamondCounter on \"" + gameObject().Path() + "\" has no text label to write to");
}

void DiamondCounter::OnEnable() {
  if (std::optional<int32_t> balance = Balance()) Show(*balance);
  engine::Ref<DiamondCounter> self(this);
  subscription_ = DiamondManager::ChangeDiamondCount.AddListener([self] {
    if (DiamondCounter* counter = self.Get()) counter->OnDiamondsChanged();
  });
}

void DiamondCounter::OnDisable() {
  instantUpdateValue = false;
  DiamondManager::ChangeDiamondCount.RemoveListener(subscription_);
  subscription_ = 0;
}

void DiamondCounter::OnDiamondsChanged() {
  if (instantUpdateValue) {
    if (std::optional<int32_t> balance = Balance()) Show(*balance);
    return;
  }
  StopRoutine(animation_);
  animation_ = StartRoutine(UpdateViewAnimation(engine::Ref<DiamondCounter>(this)));
}

void DiamondCounter::Show(int32_t value) {
  if (engine::TextLabel* label = text.Get()) label->text = std::to_string(value);
}

float DiamondCounter::StepWait(int64_t steps) const {
  float wait = delayAnimation;
  if (longestCountUp > 0 && steps > 0) wait = std::min(wait, longestCountUp / static_cast<float>(steps));
  return std::max(wait, 0.0f);
}

engine::Routine DiamondCounter::UpdateViewAnimation(engine::Ref<DiamondCounter> self) {
  std::optional<int32_t> balance = Balance();
  if (!balance || !self->text) co_return;
  self->newDiamondValue = *balance;
  // The label only ever holds what this counter wrote; anything else shows the balance at once.
  const int32_t start = ParseCount(self->text->text).value_or(self->newDiamondValue);
  const int64_t steps = static_cast<int64_t>(self->newDiamondValue) - start;
  if (steps > 0) {
    // Step k (1..steps) shows start + k once k - 1 waits have passed; the count
    // ends after `steps` waits. Waits are counted from the start, so steps
    // shorter than a frame catch up instead of stretching the count.
    const float wait = self->StepWait(steps);
    const double began = engine::Time::time();
    int64_t waited = 0;
    self->Show(start + 1);
    while (waited < steps) {
      const double next = began + wait * static_cast<double>(waited + 1);
      co_await engine::WaitForSeconds(static_cast<float>(std::max(0.0, next - engine::Time::time())));
      // The routine ends with its object, so `self` is still there; its label may not be.
      if (!self->text) co_return;
      const int64_t due =
          wait > 0 ? static_cast<int64_t>(std::floor((engine::Time::time() - began) / wait + 1e-6)) : steps;
      waited = std::min(steps, std::max(waited + 1, due));
      self->Show(static_cast<int32_t>(start + std::min(steps, waited + 1)));
    }
  }
  self->Show(self->newDiamondValue);
  self->instantUpdateValue = false;
}
