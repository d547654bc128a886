// StoreAudit: what a preference file left behind by the game holds, read
// straight from the SQLite file (not through the game's store, which would
// heal what it finds), and the rules every such file must keep whenever the
// game stopped: each diamond on the balance or decided is accounted for by a
// credited event (the daily bonus, a win's reward, a pack) less the prices of
// the items bought, every counted win has its reward paid or decided once,
// and the file passes SQLite's integrity check. A diamond pack counts as
// credited once its transaction is recorded; one the store's ledger still
// holds unrecorded is owed, and the next launch pays it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillon::Glidepuck::Soak {

// The designer values the rules are counted in, read from an assets folder.
struct Economy {
  int winReward = 0;           // a win against the easy computer (rewards.json easyReward)
  int firstDailyBonus = 0;     // day 1 of the daily bonus (daily.json)
  int packDiamonds = 0;        // the first diamond pack with its gift (shop.json crystalPack1)
  // Per store page ("Stick", "Puck", "Background"), each item's price and
  // whether it starts locked (customization.json).
  struct Item {
    int price = 0;
    bool startsLocked = false;
  };
  std::map<std::string, std::vector<Item>> pages;

  // Reads the four files under `assetsDir`; throws std::runtime_error naming what is missing.
  static Economy Load(const std::string& assetsDir);
};

struct StoreContents {
  std::string integrity;  // PRAGMA integrity_check's answer ("ok")
  int balance = 0;        // DiamondsCount
  int pending = 0;        // PendingDiamonds
  int wins = 0;           // COUNT_WITHOUT_LOSE: wins since the last loss
  int goals = 0;          // PLAYER_GOALS_AI
  bool bonusClaimed = false;   // LastGiftDateTime stored
  bool bonusFlag = false;      // PlayerTakeDaiky = 1
  bool storeTextUnreadable = false;
  std::vector<std::string> boughtItems;  // "Puck 1": items owned that start locked
  int boughtPrice = 0;                   // their prices added up
  std::vector<std::string> setAside;     // keys the game set aside as unreadable
  std::set<std::string> packsPaid;       // transaction ids the shop recorded as credited
  std::set<std::string> packsOwed;       // transaction ids in the store's ledger, not confirmed yet

  // Opens the file at `path` and reads it; throws std::runtime_error when it cannot be read.
  static StoreContents Read(const std::string& path, const Economy& economy);
  // One line for a report: the balance, the decided credit, the counters, the items.
  std::string Describe() const;
};

// The rules a file must keep when the game was stopped at any moment (`paidOut`
// false) or after a later launch has paid what was decided (`paidOut` true).
// Each broken rule is one line; none means the file is sound.
std::vector<std::string> Violations(const StoreContents& store, const Economy& economy, bool paidOut);

}  // namespace Quillon::Glidepuck::Soak
