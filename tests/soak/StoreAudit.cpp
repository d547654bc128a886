/*
 * Turns a preference database into plain totals and checks them against the designers' prices and
 * rewards. Economy::Load has to run first, because StoreContents::Read needs its pages to tell
 * bought items from those unlocked at the start. Violations then compares the two structs in
 * memory without going back to the database. A file that can't be opened or queried throws, while
 * a failed integrity check or unreadable store text is recorded in StoreContents and ends up as a
 * broken rule.
 */
#include "StoreAudit.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quillon::Glidepuck::Soak {

namespace {

using json = nlohmann::json;

json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return json::parse(in);
}

// These deleters let unique_ptr release the SQLite handles on every way out of Read, exceptions
// included.
struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

Economy Economy::Load(const std::string& assetsDir) {
  Economy economy;
  // at() throws on a missing key, so an absent reward can't pass as zero and distort the sums.
  economy.winReward = ReadJson(assetsDir + "/rewards.json").at("easyReward").get<int>();
  economy.firstDailyBonus = ReadJson(assetsDir + "/daily.json").at("dailyRewards").at(0).get<int>();
  const json pack = ReadJson(assetsDir + "/shop.json").at("crystalPack1");
  economy.packDiamonds = pack.at("countDiamonds").get<int>() + pack.at("forGiftDiamonds").get<int>();
  const json store = ReadJson(assetsDir + "/customization.json");
  // Pairs each list's key in the designer file with the page name that the stored text uses. Items
  // keep their file order, since Read matches them by index.
  for (const auto& [member, page] : {std::pair{"sticks", "Stick"}, {"pucks", "Puck"}, {"backgrounds", "Background"}}) {
    for (const json& item : store.at(member)) {
      economy.pages[page].push_back({item.at("price").get<int>(), item.at("locked").get<bool>()});
    }
  }
  return economy;
}

StoreContents StoreContents::Read(const std::string& path, const Economy& economy) {
  sqlite3* raw = nullptr;
  // Without the create flag a missing file is an error instead of a new empty database. Write
  // access lets SQLite recover from a journal or write-ahead log that a killed process left
  // behind.
  if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close.
    std::string error = raw ? sqlite3_errmsg(raw) : "out of memory";
    sqlite3_close_v2(raw);
    throw std::runtime_error(path + ": " + error);
  }
  std::unique_ptr<sqlite3, Closer> db(raw);
  auto prepare = [&](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
      throw std::runtime_error(path + ": " + sql + ": " + sqlite3_errmsg(db.get()));
    }
    return std::unique_ptr<sqlite3_stmt, Finalizer>(statement);
  };

  StoreContents contents;
  {
    // A healthy file gives the single row "ok"; otherwise each problem has its own row, joined
    // here with semicolons.
    auto check = prepare("PRAGMA integrity_check");
    while (sqlite3_step(check.get()) == SQLITE_ROW) {
      if (!contents.integrity.empty()) contents.integrity += "; ";
      contents.integrity += reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    }
  }
  // A file killed before the game created its table holds nothing yet.
  {
    auto table = prepare("SELECT 1 FROM sqlite_schema WHERE name = 'prefs'");
    // The zeros returned here still balance: 0 held equals 0 credited less 0 spent.
    if (sqlite3_step(table.get()) != SQLITE_ROW) return contents;
  }
  std::string storeText;
  auto rows = prepare("SELECT key, int_value, text_value FROM prefs");
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    const int number = sqlite3_column_int(rows.get(), 1);
    // A NULL column gives a null pointer here, while the integer read above gives 0.
    const unsigned char* text = sqlite3_column_text(rows.get(), 2);
    if (key == "DiamondsCount") contents.balance = number;
    if (key == "PendingDiamonds") contents.pending = number;
    if (key == "COUNT_WITHOUT_LOSE") contents.wins = number;
    if (key == "PLAYER_GOALS_AI") contents.goals = number;
    if (key == "PlayerTakeDaiky") contents.bonusFlag = number == 1;
    if (key == "LastGiftDateTime") contents.bonusClaimed = text != nullptr;
    if (key == "CustomizationStore" && text) storeText = reinterpret_cast<const char*>(text);
    if (key.find(".unreadable-") != std::string::npos) contents.setAside.push_back(key);
    // The prefix is 16 characters long, so the rest of the key is the transaction id.
    if (key.rfind("ShopTransaction.", 0) == 0) contents.packsPaid.insert(key.substr(16));
    if (key == "store_ledger.pending" && text) {
      // One "transaction=product" a line.
      std::istringstream lines(reinterpret_cast<const char*>(text));
      for (std::string line; std::getline(lines, line);) {
        // A line "a17=crystalPack1" yields "a17"; lines without an equals sign are skipped, and
        // the set drops repeated ids.
        if (line.find('=') != std::string::npos) contents.packsOwed.insert(line.substr(0, line.find('=')));
      }
    }
  }
  // The loop stops on any result but a row. Only SQLITE_DONE means all rows were seen; anything
  // else would leave partial totals to be judged.
  if (rc != SQLITE_DONE) throw std::runtime_error(path + ": reading prefs: " + sqlite3_errmsg(db.get()));

  if (!storeText.empty()) {
    // Malformed text is noted instead of thrown, so the other totals still reach Violations.
    const json store = json::parse(storeText, nullptr, false);
    if (store.is_discarded() || !store.is_object()) {
      contents.storeTextUnreadable = true;
      return contents;
    }
    for (const auto& [page, items] : economy.pages) {
      auto stored = store.find(page);
      if (stored == store.end() || !stored->is_array()) continue;
      // Stops at the shorter list, so a stored element without a designer item is ignored, and so
      // is an item without a stored element.
      for (size_t i = 0; i < stored->size() && i < items.size(); ++i) {
        const json& element = (*stored)[i];
        // Anything but an explicit false counts as locked, including an element that is no object
        // or lacks the key.
        const bool owned = element.is_object() && element.contains("isLocked") && element["isLocked"] == false;
        if (owned && items[i].startsLocked) {
          contents.boughtItems.push_back(page + " " + std::to_string(i));
          contents.boughtPrice += items[i].price;
        }
      }
    }
  }
  return contents;
}

std::string StoreContents::Describe() const {
  std::string items;
  for (const std::string& item : boughtItems) items += (items.empty() ? "" : ", ") + item;
  return "balance " + std::to_string(balance) + ", decided " + std::to_string(pending) + ", wins " +
         std::to_string(wins) + ", goals " + std::to_string(goals) + ", daily bonus " +
         (bonusClaimed ? "claimed" : "not claimed") + ", bought [" + items + "], packs paid " +
         std::to_string(packsPaid.size()) + ", packs in the store's ledger " + std::to_string(packsOwed.size()) +
         ", integrity " + integrity;
}

std::vector<std::string> Violations(const StoreContents& store, const Economy& economy, bool paidOut) {
  std::vector<std::string> broken;
  // Records a broken rule and carries on, so one call reports them all.
  auto require = [&](bool holds, const std::string& rule) {
    if (!holds) broken.push_back(rule);
  };
  require(store.integrity == "ok", "PRAGMA integrity_check says \"" + store.integrity + "\"");
  // With a claimed bonus of 10, three wins at 5 and one pack of 100, credited is 125. If items
  // cost 20, balance and pending must add up to 105. Packs that are only owed are left out.
  const int credited = (store.bonusClaimed ? economy.firstDailyBonus : 0) + store.wins * economy.winReward +
                       static_cast<int>(store.packsPaid.size()) * economy.packDiamonds;
  require(store.balance + store.pending == credited - store.boughtPrice,
          "balance + decided = " + std::to_string(store.balance + store.pending) + ", but the credited events (" +
              std::to_string(credited) + ") less the items bought (" + std::to_string(store.boughtPrice) +
              ") come to " + std::to_string(credited - store.boughtPrice));
  // Three wins at 5 allow between 0 and 15 pending diamonds.
  require(store.pending >= 0 && store.pending <= store.wins * economy.winReward,
          "decided " + std::to_string(store.pending) + " diamonds for " + std::to_string(store.wins) + " counted wins");
  // Equality holds only if each counted win brings exactly one goal, as in matches to one goal.
  require(store.goals == store.wins, "the wins and their goals are counted apart (" + std::to_string(store.wins) +
                                         " wins, " + std::to_string(store.goals) + " goals)");
  require(store.bonusClaimed == store.bonusFlag, "the daily bonus's date and its taken flag disagree");
  require(store.balance >= 0, "a negative balance");
  require(!store.storeTextUnreadable, "the skin store's text is unreadable");
  require(store.setAside.empty(), "the game set stored text aside as unreadable");
  // Before a later launch, pending diamonds and owed packs are both legitimate, so these two rules
  // wait for it.
  if (paidOut) {
    require(store.pending == 0, "a later launch left " + std::to_string(store.pending) + " decided diamonds unpaid");
    require(store.packsOwed.empty(), "a later launch left " + std::to_string(store.packsOwed.size()) +
                                         " purchases unconfirmed in the store's ledger");
  }
  return broken;
}

}  // namespace Quillon::Glidepuck::Soak
