// DiamondManager: the diamond wallet, the game's only currency.
//
// Contract: every credit and debit assigns the balance through SetDiamonds,
// which stores it under "DiamondsCount" before anything else happens and then
// raises the class-level ChangeDiamondCount once, so a listener that reads
// Diamonds() inside the event sees the new balance. Reads are served from a
// cache that is refreshed from the store at the first read after creation and
// after each write. No range check: any balance is accepted, negative
// included; callers check HasDiamonds before a debit. If the store refuses a
// write, the error is logged and this run keeps the new balance in memory.
// ChangeDiamondCount is emptied when the engine shuts down. Credits saturate
// at the ends of the 32-bit range.
//
// Decided credits: a reward that is paid a moment later (when its flying item
// lands) is recorded under "PendingDiamonds" when it is decided, in the same
// commit as whatever decided it (a win and its counters). Landing it adds it
// to the balance and takes it off the record in one commit. Whatever is still
// recorded when the game quits, or when the wallet starts (a process killed
// meanwhile), is paid then. So every decided credit is paid exactly once,
// whenever the game is closed or killed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/RunEvent.h"
#include "engine/prefs/WriteBatch.h"
#include "game/foundation/Singleton.h"

class DiamondManager : public Quillon::Utils::Singleton<DiamondManager> {
 public:
  // A listener of ChangeDiamondCount: no arguments, re-reads what it needs.
  using OnDiamondsChange = std::function<void()>;

  // Preference key of the balance.
  static constexpr const char* DiamondKey = "DiamondsCount";
  // Preference key of the diamonds decided and not paid yet.
  static constexpr const char* PendingKey = "PendingDiamonds";
  // Raised after every write of the balance; listeners run in subscription order.
  static inline engine::RunEvent<DiamondManager, 0> ChangeDiamondCount;

  // The cache must be refreshed from the store before the next read.
  bool needUpdateValue = true;

  DiamondManager();

  // The balance in diamonds (0 on a fresh install).
  int32_t Diamonds();
  // Stores `value` as the balance at once, then raises ChangeDiamondCount.
  void SetDiamonds(int32_t value);
  // The same, storing the balance and every write of `with` in one commit (a
  // reward and the record that it was paid): all of them or, if the store
  // fails, none, and the new balance is kept for this session only.
  void SetDiamonds(int32_t value, engine::WriteBatch with);

  // True when the balance covers `price` (equality included).
  bool HasDiamonds(int32_t price);
  // Credits `addedCount` diamonds (e.g. 100 for a win on Hard).
  void AddDiamonds(int32_t addedCount);
  // The same, in one commit with every write of `with`.
  void AddDiamonds(int32_t addedCount, engine::WriteBatch with);
  // Credits `addedCount` diamonds in one commit with every write of `with`
  // only if the store saves them: false, and the balance unchanged even for
  // this session, when it cannot (a payment that is delivered again later).
  bool AddDiamondsIfSaved(int32_t addedCount, engine::WriteBatch with);

  // Records `amount` diamonds as decided and not paid yet, in one commit with
  // every write of `with` (a win's counters). False if the store refused; the
  // record is then kept for this session only.
  bool DecideCredit(int32_t amount, engine::WriteBatch with);
  // Pays up to `amount` of the decided diamonds (no more than are recorded, so
  // a credit already paid at quit is not paid again) and takes them off the record.
  void PayDecidedCredit(int32_t amount);
  // Pays every decided diamond still recorded (at start and at quit).
  void PayAllDecidedCredits();
  // Diamonds decided and not paid yet.
  int32_t DecidedCredit();

  // Pays what a killed process had decided and left unpaid.
  void OnStart() override;
  // Pays what is decided and not landed yet: the game is closing.
  void OnApplicationQuit() override;
  // Debits `claimCount` diamonds, with no floor.
  void ClaimDiamonds(int32_t claimCount);

 private:
  // Tells the listeners that the balance changed.
  static void Announce();

  int32_t _diamonds = 0;
  int32_t _decided = 0;
  bool needUpdateDecided = true;
};
