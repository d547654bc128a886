#include "game/economy/DiamondManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/PrefsX.h"

namespace {

bool g_resetAtShutdown = false;

// The sum of the balance and a change, held at the ends of the 32-bit range.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

DiamondManager::DiamondManager() { ResetEventAtShutdown(); }

void DiamondManager::ResetEventAtShutdown() {
  if (g_resetAtShutdown || !engine::Engine::HasCurrent()) return;
  g_resetAtShutdown = true;
  engine::Engine::Current().AtShutdown([] {
    ChangeDiamondCount.RemoveAllListeners();
    g_resetAtShutdown = false;
  });
}

int32_t DiamondManager::Diamonds() {
  if (needUpdateValue) {
    _diamonds = Quillon::Utils::PrefsX::GetInt(DiamondKey, 0);
    needUpdateValue = false;
  }
  return _diamonds;
}

void DiamondManager::SetDiamonds(int32_t value) { SetDiamonds(value, {}); }

void DiamondManager::SetDiamonds(int32_t value, engine::WriteBatch with) {
  _diamonds = value;
  bool stored = false;
  if (with.Empty()) {
    stored = engine::Prefs().SetInt(DiamondKey, value);
  } else {
    with.SetInt(DiamondKey, value);
    stored = engine::Prefs().Commit(with);
  }
  if (stored) {
    needUpdateValue = true;
  } else {
    // Refreshing from the store would bring the old balance back; this run keeps the new one.
    engine::Log::Error("DiamondManager: the balance " + std::to_string(value) + " could not be saved under \"" +
                       DiamondKey + "\"; it is kept for this session only");
    needUpdateValue = false;
  }
  ResetEventAtShutdown();
  if (!ChangeDiamondCount.empty()) ChangeDiamondCount.Invoke();
}

bool DiamondManager::HasDiamonds(int32_t price) { return Diamonds() >= price; }

void DiamondManager::AddDiamonds(int32_t addedCount) {
  SetDiamonds(Saturated(static_cast<int64_t>(Diamonds()) + addedCount));
}

void DiamondManager::ClaimDiamonds(int32_t claimCount) {
  SetDiamonds(Saturated(static_cast<int64_t>(Diamonds()) - claimCount));
}
