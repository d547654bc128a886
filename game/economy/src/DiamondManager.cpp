#include "game/economy/DiamondManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/PrefsX.h"

namespace {

// The sum of the balance and a change, held at the ends of the 32-bit range.
int32_t Saturated(int64_t value) {
  // Callers add in 64 bits, so the sum cannot wrap before it is clamped: 2147483000 + 1000 gives
  // 2147483647, not a negative balance.
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

DiamondManager::DiamondManager() = default;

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
  Announce();
}

void DiamondManager::Announce() {
  ChangeDiamondCount.Invoke();
}

bool DiamondManager::AddDiamondsIfSaved(int32_t addedCount, engine::WriteBatch with) {
  const int32_t value = Saturated(static_cast<int64_t>(Diamonds()) + addedCount);
  with.SetInt(DiamondKey, value);
  if (!engine::Prefs().CommitOrDiscard(with)) return false;
  _diamonds = value;
  needUpdateValue = true;
  Announce();
  return true;
}

bool DiamondManager::HasDiamonds(int32_t price) { return Diamonds() >= price; }

void DiamondManager::AddDiamonds(int32_t addedCount) { AddDiamonds(addedCount, {}); }

void DiamondManager::AddDiamonds(int32_t addedCount, engine::WriteBatch with) {
  SetDiamonds(Saturated(static_cast<int64_t>(Diamonds()) + addedCount), std::move(with));
}

void DiamondManager::ClaimDiamonds(int32_t claimCount) {
  // The balance is not checked here: claiming 50 with 30 held stores -20, so HasDiamonds has to be
  // asked first.
  SetDiamonds(Saturated(static_cast<int64_t>(Diamonds()) - claimCount));
}

int32_t DiamondManager::DecidedCredit() {
  if (needUpdateDecided) {
    _decided = std::max(0, Quillon::Utils::PrefsX::GetInt(PendingKey, 0));
    needUpdateDecided = false;
  }
  return _decided;
}

bool DiamondManager::DecideCredit(int32_t amount, engine::WriteBatch with) {
  // A negative amount counts as 0, so deciding a credit cannot shrink the record.
  const int32_t decided = Saturated(static_cast<int64_t>(DecidedCredit()) + std::max(0, amount));
  with.SetInt(PendingKey, decided);
  _decided = decided;
  const bool stored = engine::Prefs().Commit(with);
  // A refused commit keeps the record in memory, so this session still pays it.
  needUpdateDecided = stored;
  if (!stored) {
    engine::Log::Error("DiamondManager: the decided credit of " + std::to_string(amount) +
                       " diamonds could not be saved under \"" + PendingKey + "\"; it is paid in this session only");
  }
  return stored;
}

void DiamondManager::PayDecidedCredit(int32_t amount) {
  const int32_t decided = DecidedCredit();
  // Pays no more than is recorded: 100 asked against 30 pays 30. A result of 0 returns without a
  // write or a call to the listeners.
  const int32_t paid = std::clamp(amount, 0, decided);
  if (paid == 0) return;
  engine::WriteBatch record;
  record.SetInt(PendingKey, decided - paid);
  // Lowered before AddDiamonds, which runs the listeners: one that asks for the decided credit
  // sees only the remainder and cannot pay the same amount twice.
  _decided = decided - paid;
  AddDiamonds(paid, record);
  // The balance and the record went to the store together, or neither did.
  needUpdateDecided = needUpdateValue;
}

void DiamondManager::PayAllDecidedCredits() { PayDecidedCredit(DecidedCredit()); }

void DiamondManager::OnStart() { PayAllDecidedCredits(); }

void DiamondManager::OnApplicationQuit() { PayAllDecidedCredits(); }
