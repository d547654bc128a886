#include "game/economy/DiamondCounter.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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

engine::Routine DiamondCounter::UpdateViewAnimation(engine::Ref<DiamondCounter> self) {
  std::optional<int32_t> balance = Balance();
  if (!balance || !self->text) co_return;
  self->newDiamondValue = *balance;
  // The label only ever holds what this counter wrote; anything else shows the balance at once.
  int32_t current = ParseCount(self->text->text).value_or(self->newDiamondValue);
  const float delay = self->delayAnimation;
  while (current < self->newDiamondValue) {
    ++current;
    self->Show(current);
    co_await engine::WaitForSeconds(delay);
    // The routine ends with its object, so `self` is still there; its label may not be.
    if (!self->text) co_return;
  }
  self->Show(self->newDiamondValue);
  self->instantUpdateValue = false;
}
