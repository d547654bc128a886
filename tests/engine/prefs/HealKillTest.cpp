// Healing a damaged preference file, killed at every moment: a child process
// opens the damaged file (which heals it) and is killed with SIGKILL right
// after each of the heal's file system events in turn, then at random moments;
// each time the next launch must find every row the heal could read. And a
// file left empty or missing beside a copy set aside (a heal cut short by an
// older build) gets that copy's rows back.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/DamagedPrefsFiles.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::TempDir;
using prefs_test::WriteFile;
using Clock = std::chrono::steady_clock;

// The player's save with the page of its second stretch of rows zeroed: damaged,
// with most of its rows still readable.
std::string DamagedSave(const std::string& scratch) {
  const std::string path = scratch + "/made.sqlite";
  prefs_test::WriteStore(path, prefs_test::PlayerSave());
  prefs_test::ZeroPage(path, prefs_test::LeafPages(path).at(1).page);
  return ReadFile(path);
}

// Every value the store holds for the keys of the player's save.
json Values(const PreferenceStore& store) {
  json values = json::object();
  const json save = prefs_test::PlayerSave();
  for (const auto& [key, value] : save.items()) {
    if (!store.HasKey(key)) continue;
    values[key] = value.is_number_integer() ? json(store.GetInt(key, -1)) : json(store.GetString(key, "?"));
  }
  return values;
}

// How `found` differs from `expected`, shortly, for a failure message.
std::string Lost(const json& found, const json& expected) {
  int missing = 0, changed = 0;
  for (const auto& [key, value] : expected.items()) {
    if (!found.contains(key)) ++missing;
    else if (found[key] != value) ++changed;
  }
  return std::to_string(missing) + " of " + std::to_string(expected.size()) + " readable rows missing, " +
         std::to_string(changed) + " changed";
}

// The values a heal of `damaged` can still read, as a store opened on a copy
// of it in `folder` finds them (called inside a run).
json ReadableValues(const std::string& damaged, const std::string& folder) {
  const std::string path = folder + "/reference.sqlite";
  WriteFile(path, damaged);
  LogCapture quiet;
  auto reference = SqlitePreferenceStore::Open(path);
  return Values(*reference.store);
}

// Counts the file system events in one folder (inotify).
class FolderEvents {
 public:
  explicit FolderEvents(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, folder.c_str(),
                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE);
  }
  ~FolderEvents() { close(fd_); }
  // Waits at most `waitMs` for events; the number seen so far.
  int Poll(int waitMs) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, waitMs) > 0) {
      alignas(inotify_event) char buffer[8192];
      ssize_t n;
      while ((n = read(fd_, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + n;) {
          auto* event = reinterpret_cast<inotify_event*>(at);
          ++count_;
          at += sizeof(inotify_event) + event->len;
        }
      }
    }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
};

// How a child's heal was stopped.
struct Stop {
  int afterEvent = 0;               // kill right after this many events (0: not by events)
  std::chrono::microseconds at{0};  // else kill this long after the go (0: let it finish)
};

struct Healed {
  bool killed = false;
  int events = 0;  // seen while it ran
  std::chrono::microseconds took{0};
};

// Opens `path` in a child process, as a launch of the game would, and stops it as `stop` says.
Healed HealInChild(const std::string& folder, const std::string& path, const Stop& stop) {
  FolderEvents events(folder);
  int go[2];
  EXPECT_EQ(pipe(go), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(3);
    EngineContext run;
    LogCapture quiet;
    auto opened = SqlitePreferenceStore::Open(path);
    _exit(opened.store ? 0 : 4);
  }
  close(go[0]);
  const auto started = Clock::now();
  EXPECT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  Healed healed;
  int status = 0;
  for (;;) {
    if (waitpid(child, &status, WNOHANG) == child) break;
    healed.events = events.Poll(stop.afterEvent > 0 ? 0 : 1);
    const bool due = stop.afterEvent > 0 ? healed.events >= stop.afterEvent
                                         : stop.at.count() > 0 && Clock::now() - started >= stop.at;
    if (due) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
  }
  healed.took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
  healed.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!healed.killed) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the heal itself failed";
  }
  healed.events = events.Poll(0);
  return healed;
}

// The copies set aside in `folder` (their side files not counted).
std::vector<std::string> MainAsideCopies(const std::string& folder) {
  std::vector<std::string> copies;
  for (const std::string& name : FilesStartingWith(folder, "prefs.sqlite.broken-")) {
    if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) copies.push_back(name);
  }
  return copies;
}

TEST(HealKillTest, AKillAtAnyMomentOfAHealLosesNoReadableRow) {
  TempDir scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const std::string damaged = DamagedSave(scratch.Path());
  ASSERT_FALSE(testing::Test::HasFatalFailure());

  // What an uninterrupted heal keeps, how many events it makes and how long it takes.
  json readable;
  Healed whole;
  {
    TempDir dir;
    const std::string path = dir.Path() + "/prefs.sqlite";
    WriteFile(path, damaged);
    whole = HealInChild(dir.Path(), path, {});
    EngineContext run;
    LogCapture quiet;
    auto reference = SqlitePreferenceStore::Open(path);
    ASSERT_NE(reference.store, nullptr);
    readable = Values(*reference.store);
  }
  ASSERT_GT(readable.size(), 150u) << "most of the save is readable";
  ASSERT_LT(readable.size(), prefs_test::PlayerSave().size()) << "the zeroed page costs some rows";
  ASSERT_GT(whole.events, 5);

  std::vector<Stop> stops;
  for (int n = 1; n <= whole.events; ++n) stops.push_back({n, {}});
  std::mt19937 random(23);
  std::uniform_int_distribution<long> moment(1, whole.took.count());
  for (int i = 0; i < 40; ++i) stops.push_back({0, std::chrono::microseconds(moment(random))});

  int kills = 0;
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.afterEvent > 0 ? "killed after event " + std::to_string(stop.afterEvent)
                                     : "killed at " + std::to_string(stop.at.count()) + " us");
    TempDir dir;
    const std::string path = dir.Path() + "/prefs.sqlite";
    WriteFile(path, damaged);
    if (HealInChild(dir.Path(), path, stop).killed) ++kills;

    // The audit: the next launch and the one after it hold every readable row,
    // and the damaged file is kept aside once, as it was found.
    EngineContext run;
    for (int launch = 1; launch <= 2; ++launch) {
      LogCapture log;
      auto next = SqlitePreferenceStore::Open(path);
      ASSERT_NE(next.store, nullptr) << next.error;
      const json found = Values(*next.store);
      EXPECT_TRUE(found == readable) << "launch " << launch << ": " << Lost(found, readable);
      if (launch == 2) {
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "nothing left to heal";
      }
    }
    const std::vector<std::string> aside = MainAsideCopies(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(dir.Path() + "/" + aside[0]) == damaged) << "kept as it was found";
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.sqlite.heal").empty()) << "no half-made copy is left";
  }
  EXPECT_GT(kills, static_cast<int>(stops.size()) / 4) << "the stops land inside the heal";
}

TEST(HealKillTest, AnEmptyOrMissingFileBesideACopySetAsideGetsItsRowsBack) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> leave;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"zero bytes", [](const std::string& path) { WriteFile(path, ""); }},
      {"a new empty file", [](const std::string& path) { prefs_test::Exec(path, "PRAGMA journal_mode=WAL;"
                                                                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                                                                               " int_value INTEGER, text_value TEXT)"); }},
  };
  TempDir scratch;
  const std::string damaged = DamagedSave(scratch.Path());
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.Path() + "/prefs.sqlite";
    EngineContext run;
    // The readable rows, as the heal of the damaged file finds them.
    const json readable = ReadableValues(damaged, dir.Path());
    WriteFile(path + ".broken-20260101-090000", "not a database at all");
    WriteFile(path + ".broken-20260101-093000", damaged);
    c.leave(path);

    LogCapture log;
    auto opened = SqlitePreferenceStore::Open(path);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    const json found = Values(*opened.store);
    EXPECT_TRUE(found == readable) << Lost(found, readable);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "prefs.sqlite.broken-20260101-093000"), 1);
    opened.store.reset();
    auto reopened = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(Values(*reopened.store) == readable) << "saved in the file";
    EXPECT_TRUE(ReadFile(path + ".broken-20260101-093000") == damaged) << "the copy set aside is left as it was";
  }
}

TEST(HealKillTest, OfCopiesSetAsideInOneSecondTheRowsComeBackFromTheLastCounted) {
  // Heals within one second number their copies: the tenth comes after the ninth
  // (by count, not by text), and a side file beside a copy is no copy of its own.
  TempDir scratch;
  const std::string damaged = DamagedSave(scratch.Path());
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  TempDir dir;
  const std::string path = dir.Path() + "/prefs.sqlite";
  EngineContext run;
  const json readable = ReadableValues(damaged, dir.Path());
  const std::string stamp = path + ".broken-20260101-093000";
  WriteFile(stamp, "not a database at all");
  WriteFile(stamp + "-9", "not a database at all");
  WriteFile(stamp + "-10", damaged);
  WriteFile(stamp + "-journal", "not a database at all");

  LogCapture log;
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  const json found = Values(*opened.store);
  EXPECT_TRUE(found == readable) << Lost(found, readable);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "prefs.sqlite.broken-20260101-093000-10\""), 1);
}

TEST(HealKillTest, ACopySetAsideWithItsLogGivesBackTheRowsOnlyInTheLog) {
  // An older build's heal moved the file and its write-ahead log aside, then
  // was killed before it made a new file: the rows written last are only in the log.
  TempDir dir;
  const std::string path = dir.Path() + "/prefs.sqlite";
  const std::string aside = path + ".broken-20260101-093000";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
                         "INSERT INTO prefs VALUES ('DiamondsCount', 120, NULL), ('LastGiftDateTime', NULL, 'Friday')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
  ASSERT_TRUE(fs::exists(path + "-wal"));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix);
  }
  const std::string asideBytes = ReadFile(aside);

  EngineContext run;
  LogCapture quiet;
  auto opened = SqlitePreferenceStore::Open(path);
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_EQ(opened.store->GetInt("DiamondsCount", -1), 120);
  EXPECT_EQ(opened.store->GetString("LastGiftDateTime"), "Friday");
  EXPECT_TRUE(ReadFile(aside) == asideBytes) << "the copy set aside is only read";
}

}  // namespace
}  // namespace engine
