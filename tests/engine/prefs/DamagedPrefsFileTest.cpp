// The preference store meeting damaged, read-only, locked and full files:
// what starts, what is logged, what is kept aside and which values survive.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/DamagedPrefsFiles.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace engine {
namespace {

using nlohmann::json;
using prefs_test::Exec;
using prefs_test::FilesStartingWith;
using prefs_test::kPageSize;
using prefs_test::LeafPage;
using prefs_test::LeafPages;
using prefs_test::PlayerSave;
using prefs_test::ReadFile;
using prefs_test::TempDir;
using prefs_test::WriteFile;
using prefs_test::WriteStore;
using prefs_test::ZeroPage;

// What a case expects at open: the values that survive and the keys that are lost.
struct Expected {
  json survive = json::object();
  std::vector<std::string> gone;
};

// The player's save with its rows split into those on the leaves that `lost`
// picks and the others. The store writes keys in sorted order, so the leaves
// hold the sorted keys one stretch after another.
Expected SplitByLeaves(const json& values, const std::vector<LeafPage>& leaves,
                       const std::function<bool(const LeafPage&)>& lost) {
  std::vector<std::string> keys;
  for (const auto& item : values.items()) keys.push_back(item.key());
  std::sort(keys.begin(), keys.end());
  Expected expected;
  size_t next = 0;
  for (const auto& leaf : leaves) {
    for (int i = 0; i < leaf.rows && next < keys.size(); ++i, ++next) {
      if (lost(leaf)) {
        expected.gone.push_back(keys[next]);
      } else {
        expected.survive[keys[next]] = values[keys[next]];
      }
    }
  }
  return expected;
}

// --- The cases ----------------------------------------------------------------

// What stands in the way of writing during the session, until it is lifted.
enum class Trouble { None, ReadOnly, Locked, DiskFull };

struct DamageCase {
  const char* name;
  std::function<Expected(const std::string& path)> make;
  bool damaged;    // kept aside and a new file started
  int wrongTypes;  // keys logged as holding a value of the wrong type
  Trouble trouble = Trouble::None;
};

std::vector<DamageCase> Cases() {
  return {
      {"random bytes",
       [](const std::string& path) {
         std::string noise;
         uint32_t seed = 7;
         for (int i = 0; i < 8192; ++i) noise.push_back(static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24));
         WriteFile(path, noise);
         return Expected{};
       },
       true, 0},
      {"truncated after its second leaf",
       [](const std::string& path) {
         json values = PlayerSave();
         WriteStore(path, values);
         auto leaves = LeafPages(path);
         int cut = leaves.at(1).page;
         WriteFile(path, ReadFile(path).substr(0, static_cast<size_t>(cut) * kPageSize));
         return SplitByLeaves(values, leaves, [cut](const LeafPage& leaf) { return leaf.page > cut; });
       },
       true, 0},
      {"a zeroed page past page 1",
       [](const std::string& path) {
         json values = PlayerSave();
         WriteStore(path, values);
         auto leaves = LeafPages(path);
         int zeroed = leaves.at(1).page;
         ZeroPage(path, zeroed);
         return SplitByLeaves(values, leaves, [zeroed](const LeafPage& leaf) { return leaf.page == zeroed; });
       },
       true, 0},
      {"a table of another layout",
       [](const std::string& path) {
         Exec(path,
              "CREATE TABLE prefs (key TEXT PRIMARY KEY, value, changed TEXT);"
              "INSERT INTO prefs VALUES ('DiamondsCount', 50, 'today'), ('LastGiftDateTime', 'Monday', 'today')");
         Expected expected;
         expected.survive = {{"DiamondsCount", 50}, {"LastGiftDateTime", "Monday"}};
         return expected;
       },
       true, 0},
      {"another program's table",
       [](const std::string& path) {
         Exec(path, "CREATE TABLE prefs (name TEXT, colour TEXT); INSERT INTO prefs VALUES ('sky', 'blue')");
         return Expected{json::object(), {"sky"}};
       },
       true, 0},
      {"a view",
       [](const std::string& path) {
         Exec(path,
              "CREATE TABLE rows (key TEXT, int_value INTEGER, text_value TEXT);"
              "INSERT INTO rows VALUES ('DiamondsCount', 50, NULL), ('LastGiftDateTime', NULL, 'Monday');"
              "CREATE VIEW prefs AS SELECT key, int_value, text_value FROM rows");
         Expected expected;
         expected.survive = {{"DiamondsCount", 50}, {"LastGiftDateTime", "Monday"}};
         return expected;
       },
       true, 0},
      {"no unique key",
       [](const std::string& path) {
         // Two rows for the balance: the later one is the balance after a win.
         Exec(path,
              "CREATE TABLE prefs (key TEXT NOT NULL, int_value INTEGER, text_value TEXT);"
              "INSERT INTO prefs VALUES ('DiamondsCount', 10, NULL), ('MUSIC_ON', 1, NULL),"
              " ('DiamondsCount', 50, NULL)");
         Expected expected;
         expected.survive = {{"DiamondsCount", 50}, {"MUSIC_ON", 1}};
         return expected;
       },
       true, 0},
      {"values of the wrong type",
       [](const std::string& path) {
         WriteStore(path, {{"DiamondsCount", 50}, {"LastGiftDateTime", "Monday"}});
         Exec(path,
              "INSERT INTO prefs VALUES ('Ratio', 0.5, NULL), ('Blob', NULL, x'00ff'),"
              " ('Huge', 4294967296, NULL), ('Nothing', NULL, NULL), ('Both', 3, 'three')");
         Expected expected;
         expected.survive = {{"DiamondsCount", 50}, {"LastGiftDateTime", "Monday"}};
         return expected;
       },
       false, 5},
      {"read-only",
       [](const std::string& path) {
         json values = PlayerSave();
         WriteStore(path, values);
         chmod(path.c_str(), 0444);
         return Expected{values, {}};
       },
       false, 0, Trouble::ReadOnly},
      {"locked by another process",
       [](const std::string& path) {
         json values = PlayerSave();
         WriteStore(path, values);
         return Expected{values, {}};
       },
       false, 0, Trouble::Locked},
      {"disk full",
       [](const std::string& path) {
         json values = PlayerSave();
         WriteStore(path, values);
         return Expected{values, {}};
       },
       false, 0, Trouble::DiskFull},
  };
}

// --- Running a session in a child process -------------------------------------

const std::string kReceipt = "receipt " + std::string(64 * 1024, 'r');

// Opens the file as the game does, reads every expected key, writes three
// values (the first a large one), lifting the trouble before the third, and
// reports it all as JSON. Runs in a child so that it can drop root (a
// read-only file is writable to root) and limit file sizes.
json RunSession(const std::string& dir, const std::string& path, const Expected& expected, Trouble trouble) {
  EngineContext run;  // the session is one run of the game: its store lives here
  sqlite3* locker = nullptr;
  if (trouble == Trouble::Locked) {
    sqlite3_open(path.c_str(), &locker);
    if (sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return {{"setup", "lock"}};
  }
  if (trouble == Trouble::ReadOnly && geteuid() == 0) {
    chmod(dir.c_str(), 0777);
    if (setgid(65534) != 0 || setuid(65534) != 0) return {{"setup", "drop root"}};
  }

  json report;
  LogCapture log;
  report["opened"] = OpenPrefsFile(path);
  json atOpen = json::object();
  for (const auto& [key, value] : expected.survive.items()) {
    if (!Prefs().HasKey(key)) continue;
    atOpen[key] = value.is_number_integer() ? json(Prefs().GetInt(key, -1)) : json(Prefs().GetString(key, "?"));
  }
  for (const auto& key : expected.gone) {
    if (Prefs().HasKey(key)) atOpen[key] = "present";
  }
  report["atOpen"] = atOpen;
  report["wrongTypesReadAsDefault"] = Prefs().GetInt("Ratio", -7) == -7 && Prefs().GetString("Blob", "d") == "d";

  if (trouble == Trouble::DiskFull) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{32 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  json writes = json::array();
  writes.push_back(Prefs().SetString("Receipt", kReceipt));
  writes.push_back(Prefs().SetInt("DiamondsCount", 77));
  report["sessionDiamonds"] = Prefs().GetInt("DiamondsCount");
  report["sessionReceipt"] = Prefs().GetString("Receipt") == kReceipt;
  report["errorsAfterTwoWrites"] = log.CountLevel(LogLevel::Error);
  if (trouble == Trouble::Locked) {
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
  }
  if (trouble == Trouble::DiskFull) {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  writes.push_back(Prefs().SetInt("MUSIC_ON", 0));
  report["writes"] = writes;
  InstallPrefs(nullptr);

  json lines = json::array();
  for (const auto& line : log.Lines()) lines.push_back({static_cast<int>(line.level), line.text});
  report["log"] = lines;
  return report;
}

json RunSessionInChild(const std::string& dir, const std::string& path, const Expected& expected, Trouble trouble) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string text = RunSession(dir, path, expected, trouble).dump();
    size_t sent = 0;
    while (sent < text.size()) {
      ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
      if (n <= 0) _exit(3);
      sent += static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return json::parse(text, nullptr, false);
}

std::vector<std::string> LinesAt(const json& report, LogLevel level, const std::string& fragment) {
  std::vector<std::string> found;
  for (const auto& line : report["log"]) {
    std::string text = line[1].get<std::string>();
    if (line[0].get<int>() == static_cast<int>(level) && text.find(fragment) != std::string::npos) {
      found.push_back(text);
    }
  }
  return found;
}

// Short differences between two key → value objects, for a failure message.
std::string Differences(const json& actual, const json& expected) {
  std::string text;
  int shown = 0;
  for (const auto& [key, value] : expected.items()) {
    if (!actual.contains(key)) {
      if (shown++ < 3) text += " missing " + key + ";";
    } else if (actual[key] != value) {
      if (shown++ < 3) text += " " + key + " is " + actual[key].dump().substr(0, 40) + ";";
    }
  }
  for (const auto& item : actual.items()) {
    if (!expected.contains(item.key()) && shown++ < 3) text += " unexpected " + item.key() + ";";
  }
  return std::to_string(shown) + " differences:" + text;
}

TEST(DamagedPrefsFileTest, EveryDamageStartsTheGameWithWhatCanStillBeRead) {
  for (const DamageCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const std::string path = dir.Path() + "/prefs.sqlite";
    Expected expected = c.make(path);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::string original = ReadFile(path);

    json report = RunSessionInChild(dir.Path(), path, expected, c.trouble);
    ASSERT_TRUE(report.is_object() && !report.contains("setup")) << report.dump();

    // What starts: the file store, holding every value that could be read.
    EXPECT_TRUE(report["opened"].get<bool>());
    EXPECT_TRUE(report["atOpen"] == expected.survive) << "values at open: " << Differences(report["atOpen"], expected.survive)
                                                      << "\nlog: " << report["log"].dump();
    EXPECT_TRUE(report["wrongTypesReadAsDefault"].get<bool>());

    // What is logged: one line naming the file for damage, one for a file
    // that cannot be written, one per key of the wrong type.
    auto damageLines = LinesAt(report, LogLevel::Error, "is damaged");
    auto unsavedLines = LinesAt(report, LogLevel::Error, "cannot be written");
    EXPECT_EQ(damageLines.size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(unsavedLines.size(), c.trouble != Trouble::None ? 1u : 0u);
    EXPECT_EQ(LinesAt(report, LogLevel::Error, "").size(), damageLines.size() + unsavedLines.size());
    for (const auto& line : damageLines) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
    }
    for (const auto& line : unsavedLines) EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
    EXPECT_EQ(LinesAt(report, LogLevel::Warning, "not an integer or a text").size(),
              static_cast<size_t>(c.wrongTypes));
    EXPECT_EQ(report["errorsAfterTwoWrites"].get<int>(), (c.damaged ? 1 : 0) + (c.trouble != Trouble::None ? 1 : 0))
        << "a file that cannot be written says so once, not at every write";

    // What is kept aside: the damaged file, byte for byte.
    std::vector<std::string> aside;
    for (const auto& name : FilesStartingWith(dir.Path(), "prefs.sqlite.broken-")) {
      if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), c.damaged ? 1u : 0u);
    if (c.damaged) {
      EXPECT_TRUE(ReadFile(dir.Path() + "/" + aside[0]) == original) << "kept as it was found";
    }

    // The session's changes hold for the session, and reach the file once it can be written.
    bool canWrite = c.trouble == Trouble::None;
    EXPECT_EQ(report["writes"], json::array({canWrite, canWrite, c.trouble != Trouble::ReadOnly}));
    EXPECT_EQ(report["sessionDiamonds"].get<int>(), 77);
    EXPECT_TRUE(report["sessionReceipt"].get<bool>());

    // Which values survive: reopened in a new session.
    auto reopened = SqlitePreferenceStore::Open(path);
    ASSERT_NE(reopened.store, nullptr) << reopened.error;
    PreferenceStore& store = *reopened.store;
    bool saved = c.trouble != Trouble::ReadOnly;
    EXPECT_EQ(store.GetInt("DiamondsCount", -1), saved ? 77 : expected.survive.value("DiamondsCount", -1));
    EXPECT_EQ(store.GetString("Receipt") == kReceipt, saved);
    json kept = json::object();
    json keptExpected = json::object();
    for (const auto& [key, value] : expected.survive.items()) {
      if (key == "DiamondsCount" || key == "MUSIC_ON") continue;
      keptExpected[key] = value;
      if (!store.HasKey(key)) continue;
      kept[key] = value.is_number_integer() ? json(store.GetInt(key, -1)) : json(store.GetString(key, "?"));
    }
    EXPECT_TRUE(kept == keptExpected) << "values after reopening: " << Differences(kept, keptExpected);
    for (const auto& key : expected.gone) {
      if (key != "DiamondsCount" && key != "MUSIC_ON") {
        EXPECT_FALSE(store.HasKey(key)) << key;
      }
    }
  }
}

TEST(DamagedPrefsFileTest, DamageMetAtAWriteKeepsTheFileAsideAndEverySessionValue) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  const std::string path = dir.Path() + "/prefs.sqlite";
  json values = PlayerSave();
  WriteStore(path, values);
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  SqlitePreferenceStore& store = *opened.store;
  ASSERT_TRUE(store.SetString("LastGiftDateTime", "Friday"));

  // The page holding the balance fails while the game runs; another writer's
  // change makes the store read the file again.
  ZeroPage(path, LeafPages(path).front().page);
  Exec(path, "CREATE TABLE other_program (x)");

  LogCapture log;
  EXPECT_TRUE(store.SetInt("DiamondsCount", 77)) << "saved into the new file";
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"" + path + "\" is damaged"), 1);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(store.AllSaved());
  auto aside = FilesStartingWith(dir.Path(), "prefs.sqlite.broken-");
  EXPECT_FALSE(aside.empty());
  ASSERT_TRUE(store.SetInt("MUSIC_ON", 0));
  opened.store.reset();

  values["DiamondsCount"] = 77;
  values["MUSIC_ON"] = 0;
  values["LastGiftDateTime"] = "Friday";
  auto reopened = SqlitePreferenceStore::Open(path);
  ASSERT_NE(reopened.store, nullptr) << reopened.error;
  json kept = json::object();
  for (const auto& [key, value] : values.items()) {
    if (!reopened.store->HasKey(key)) continue;
    kept[key] = value.is_number_integer() ? json(reopened.store->GetInt(key, -1))
                                          : json(reopened.store->GetString(key, "?"));
  }
  EXPECT_TRUE(kept == values) << Differences(kept, values);
}

}  // namespace
}  // namespace engine
