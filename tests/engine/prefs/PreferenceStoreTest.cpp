/*
 * Runs preference stores through two groups of tests. A typed suite holds the in-memory store and
 * the SQLite store to the same expectations, each test starting from a fresh folder and store. A
 * second fixture works on the SQLite file itself: it reopens it, kills child processes in or just
 * after a commit, holds its write lock, watches syncs and log folding in the background, and
 * plants damaged files. The kill tests share a batch whose keys all encode one round number, so a
 * later read can tell a whole batch from a partial one. Tests that go through the global Prefs()
 * must release it with InstallPrefs(nullptr) before the file is removed or reopened.
 */
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::FilesStartingWith;
using prefs_test::ReadFile;
using prefs_test::TempDir;
using prefs_test::WriteFile;

// --- Both stores, same expectations -------------------------------------------

struct MemoryStore {
  // The folder is ignored; the parameter exists so the typed fixture can call Make the same way
  // for either kind.
  static std::unique_ptr<PreferenceStore> Make(const std::string&) { return std::make_unique<MemoryPreferenceStore>(); }
};

struct SqliteStore {
  // Only the store is taken from the result of Open, so a failed open shows up as the null pointer
  // that SetUp asserts against.
  static std::unique_ptr<PreferenceStore> Make(const std::string& dir) {
    return SqlitePreferenceStore::Open(dir + "/prefs.sqlite").store;
  }
};

template <typename Kind>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    store_ = Kind::Make(dir_.Path());
    ASSERT_NE(store_, nullptr);
  }

  // Declared before store_ because members are destroyed in reverse order: the store closes its
  // file while the folder still exists.
  TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

// Gives the typed suites readable names, such as PreferenceStoreTest/Memory, in place of the type
// index that GetName receives and ignores.
struct StoreNames {
  template <typename Kind>
  static std::string GetName(int) {
    return std::is_same_v<Kind, MemoryStore> ? "Memory" : "Sqlite";
  }
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PreferenceStoreTest, StoreKinds, StoreNames);

TYPED_TEST(PreferenceStoreTest, AbsentKeyReadsTheCallersDefault) {
  // The fixture is a dependent base class inside a TYPED_TEST, so its members are only found
  // through this->.
  PreferenceStore& store = *this->store_;
  EXPECT_EQ(store.GetInt("DiamondsCount"), 0);
  EXPECT_EQ(store.GetInt("MUSIC_ON", 1), 1);
  EXPECT_EQ(store.GetString("LastGiftDateTime"), "");
  EXPECT_EQ(store.GetString("LastGiftDateTime", "never"), "never");
  EXPECT_FALSE(store.HasKey("DiamondsCount"));
}

TYPED_TEST(PreferenceStoreTest, ValuesReadBackAsWritten) {
  PreferenceStore& store = *this->store_;
  // The keys cover quoting, the empty key and an embedded NUL. The explicit length 7 matters:
  // without it the std::string would stop at the NUL and the key would be just "nul".
  const struct {
    std::string key;
    int32_t value;
  } ints[] = {
      {"DiamondsCount", 1234}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"zero", 0}, {"minus one", -1},
      {"it's'); DROP TABLE prefs; --", 7}, {"", 9}, {std::string("nul\0key", 7), 11},
  };
  const struct {
    std::string key;
    std::string value;
  } texts[] = {
      {"CustomizationStore", R"({"0":[{"indexPack":0,"price":0,"isLocked":false,"selected":true}]})"},
      {"empty", ""},
      {"accents", "d\xC3\xA9j\xC3\xA0 vu \xE2\x9C\x93"},
      {"quotes", "'; DELETE FROM prefs; --"},
      {"embedded nul", std::string("a\0b", 3)},
      {"long", std::string(100000, 'x')},
  };
  // Everything is written before anything is read, so a key that overwrote another, for instance
  // by being cut at its NUL, would show up below.
  for (const auto& c : ints) ASSERT_TRUE(store.SetInt(c.key, c.value)) << c.key;
  for (const auto& c : texts) ASSERT_TRUE(store.SetString(c.key, c.value)) << c.key;
  for (const auto& c : ints) {
    // The default 42 is not among the stored numbers, so a missing key cannot pass as a match. The
    // text loop's "default" works the same way.
    EXPECT_EQ(store.GetInt(c.key, 42), c.value) << c.key;
    EXPECT_TRUE(store.HasKey(c.key)) << c.key;
  }
  for (const auto& c : texts) {
    EXPECT_EQ(store.GetString(c.key, "default"), c.value) << c.key;
    EXPECT_TRUE(store.HasKey(c.key)) << c.key;
  }
  // Keys differing only in case or a trailing space are different keys.
  EXPECT_FALSE(store.HasKey("diamondscount"));
  EXPECT_FALSE(store.HasKey("DiamondsCount "));
}

TYPED_TEST(PreferenceStoreTest, WriteReplacesWhateverTheKeyHeld) {
  PreferenceStore& store = *this->store_;
  ASSERT_TRUE(store.SetInt("DiamondsCount", 100));
  ASSERT_TRUE(store.SetInt("DiamondsCount", 60));
  EXPECT_EQ(store.GetInt("DiamondsCount"), 60);

  ASSERT_TRUE(store.SetString("DiamondsCount", "60"));
  // A store that converted the text "60" to a number would return 60 here; the expected -5 proves
  // that the type has to match.
  EXPECT_EQ(store.GetInt("DiamondsCount", -5), -5) << "an integer read of a text row gives the default";
  EXPECT_EQ(store.GetString("DiamondsCount"), "60");

  ASSERT_TRUE(store.SetInt("DiamondsCount", 61));
  EXPECT_EQ(store.GetString("DiamondsCount", "none"), "none") << "a text read of an integer row gives the default";
  EXPECT_EQ(store.GetInt("DiamondsCount"), 61);
}

TYPED_TEST(PreferenceStoreTest, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
  PreferenceStore& store = *this->store_;
  ASSERT_TRUE(store.SetInt("DiamondsCount", 500));
  ASSERT_TRUE(store.SetString("LastGiftDateTime", "Monday"));
  ASSERT_TRUE(store.DeleteAll());
  EXPECT_FALSE(store.HasKey("DiamondsCount"));
  EXPECT_FALSE(store.HasKey("LastGiftDateTime"));
  EXPECT_EQ(store.GetInt("DiamondsCount"), 0);

  // Writes after the wipe must still work, so DeleteAll may not leave the store closed or without
  // its table.
  ASSERT_TRUE(store.SetInt("1111", 1));
  EXPECT_EQ(store.GetInt("1111"), 1);
}

TYPED_TEST(PreferenceStoreTest, CommitStoresEveryWriteOfTheBatchInOrder) {
  PreferenceStore& store = *this->store_;
  ASSERT_TRUE(store.SetInt("DiamondsCount", 500));
  ASSERT_TRUE(store.SetString("Skin.Neon", "locked"));
  WriteBatch purchase;
  // The batch mixes both value types and both cases of key: two that already hold values and one
  // that is new.
  purchase.SetInt("DiamondsCount", 200).SetString("Skin.Neon", "unlocked").SetInt("Skin.Selected", 3);
  purchase.SetInt("Skin.Selected", 4);  // a later write to the same key wins
  ASSERT_TRUE(store.Commit(purchase));
  EXPECT_EQ(store.GetInt("DiamondsCount"), 200);
  EXPECT_EQ(store.GetString("Skin.Neon"), "unlocked");
  EXPECT_EQ(store.GetInt("Skin.Selected"), 4);

  EXPECT_TRUE(store.Commit(WriteBatch{})) << "an empty batch changes nothing and succeeds";
  EXPECT_EQ(store.GetInt("DiamondsCount"), 200);
}

// --- The SQLite file ----------------------------------------------------------

class SqlitePrefsFileTest : public ::testing::Test {
 protected:
  // An empty folder path would turn path_ into "/prefs.sqlite" at the file system root, so the
  // test stops before its body runs.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
  void TearDown() override { InstallPrefs(nullptr); }  // closes any file before the folder goes

  // Uses EXPECT because the ASSERT macros need a function returning void. The failure is recorded
  // here, and a null store is still returned to the caller.
  std::unique_ptr<SqlitePreferenceStore> OpenStore() {
    auto opened = SqlitePreferenceStore::Open(path_);
    EXPECT_NE(opened.store, nullptr) << opened.error;
    // The explicit move is required: a member of a local object is not moved implicitly on return,
    // and a unique_ptr cannot be copied.
    return std::move(opened.store);
  }

  TempDir dir_;
  // Must stay below dir_, since initializers run in declaration order and this one reads the
  // folder's path.
  std::string path_ = dir_.Path() + "/prefs.sqlite";
  EngineContext run_;  // the store the game uses belongs to a run
};

TEST_F(SqlitePrefsFileTest, ReopenedFileKeepsValues) {
  {
    // The inner scope destroys this store, so the reads further down come from a second open of
    // the file and not from state held in memory.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("DiamondsCount", 1234));
    ASSERT_TRUE(store->SetString("LastDateShowBannerKey", "2024-05-01T10:20:30"));
    // The key changes from text to integer before the close; after reopening, only the integer may
    // be left and a text read must give its default.
    ASSERT_TRUE(store->SetString("COUNT_STARTING_APP", "was text"));
    ASSERT_TRUE(store->SetInt("COUNT_STARTING_APP", 3));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("DiamondsCount"), 1234);
  EXPECT_EQ(store->GetString("LastDateShowBannerKey"), "2024-05-01T10:20:30");
  EXPECT_EQ(store->GetInt("COUNT_STARTING_APP"), 3);
  EXPECT_EQ(store->GetString("COUNT_STARTING_APP", "gone"), "gone");
  EXPECT_FALSE(store->HasKey("VIBRO_ON"));
}

TEST_F(SqlitePrefsFileTest, WriteSurvivesProcessKilledRightAfterIt) {
  // The child opens its own store after the fork, because an SQLite connection must not be carried
  // across one. It leaves through _exit so that it does not run the parent's test cleanup, and
  // each failing step has its own exit code.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // No close, no destructor: the process dies the moment the last write returns.
    auto opened = SqlitePreferenceStore::Open(path_);
    if (!opened.store) _exit(10);
    if (!opened.store->SetInt("DiamondsCount", 1234)) _exit(11);
    if (!opened.store->SetString("LastGiftDateTime", "Wednesday, 1 May 2024")) _exit(12);
    // SIGKILL cannot be caught, so no handler or destructor gets to finish pending work. The _exit
    // after it is reached only if raise itself fails.
    raise(SIGKILL);
    _exit(13);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child that failed a step exits normally instead of dying by signal, and the message then
  // shows which code it used.
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("DiamondsCount"), 1234);
  EXPECT_EQ(store->GetString("LastGiftDateTime"), "Wednesday, 1 May 2024");
}

// The keys of one purchase-like batch: a debit, an unlock and a receipt, all
// carrying the round number, plus enough bulk that a commit takes a while.
WriteBatch RoundBatch(int round) {
  WriteBatch batch;
  // The debit is derived from the round, so round 7 stores 99993 and StoredRound can recompute it.
  batch.SetInt("DiamondsCount", 100000 - round);
  for (int i = 0; i < 40; ++i) batch.SetInt("Counter." + std::to_string(i), round);
  batch.SetString("Receipt", "round " + std::to_string(round) + std::string(20000, '.'));
  batch.SetInt("Round", round);
  return batch;
}

// The round every key of RoundBatch agrees on, -1 if none was stored at all,
// or -2 if the keys disagree (a batch stored in part).
int StoredRound(PreferenceStore& store) {
  // "Round" is the last write of the batch. If it is missing while one of these sampled keys
  // exists, only part of a batch was stored.
  if (!store.HasKey("Round")) {
    bool anyKey = store.HasKey("DiamondsCount") || store.HasKey("Receipt") || store.HasKey("Counter.0");
    return anyKey ? -2 : -1;
  }
  // Rounds start at 0, so the default -3 is never a real round, and a counter that is missing or
  // held as text counts as a disagreement.
  int round = store.GetInt("Round", -3);
  if (store.GetInt("DiamondsCount") != 100000 - round) return -2;
  for (int i = 0; i < 40; ++i) {
    if (store.GetInt("Counter." + std::to_string(i), -3) != round) return -2;
  }
  if (store.GetString("Receipt") != "round " + std::to_string(round) + std::string(20000, '.')) return -2;
  return round;
}

TEST_F(SqlitePrefsFileTest, CommittedBatchSurvivesProcessKilledRightAfterIt) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto opened = SqlitePreferenceStore::Open(path_);
    if (!opened.store) _exit(10);
    // The whole batch goes through a single Commit, so the parent must find round 7 complete, not
    // -1 or -2.
    if (!opened.store->Commit(RoundBatch(7))) _exit(11);
    raise(SIGKILL);
    _exit(12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);

  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(StoredRound(*store), 7);
}

TEST_F(SqlitePrefsFileTest, BatchKilledAtAnyMomentIsStoredWholeOrNotAtAll) {
  // A child commits one round after another and tells the parent each round it
  // finished; the parent kills it at a moment that moves through the rounds.
  int lastFinished = -1;
  // The attempts share one file, so each child also has to recover from what the previous kill
  // left behind.
  for (int attempt = 0; attempt < 6; ++attempt) {
    SCOPED_TRACE("kill " + std::to_string(attempt));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(pipeFds[0]);
      auto opened = SqlitePreferenceStore::Open(path_);
      if (!opened.store) _exit(10);
      // An empty file gives -1, so the first round committed is 0; later children carry on from
      // the round they find. A result of -2 means the last kill left a partial batch, and the
      // child exits.
      int round = StoredRound(*opened.store);
      if (round < -1) _exit(11);
      for (;;) {
        ++round;
        if (!opened.store->Commit(RoundBatch(round))) _exit(12);
        // The round is reported only after Commit has returned, so a number in the pipe stands for
        // a finished commit. A write this small to a pipe is atomic, so the parent never reads
        // half a number.
        if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(13);
      }
    }
    // The parent must drop its copy of the write end, or the draining loop after the kill would
    // never see end of file and would block forever.
    close(pipeFds[1]);
    // Wait for a few finished rounds, then kill after a delay that is not a
    // whole number of rounds, so the kill falls inside a commit most times.
    int finished = -1;
    // Attempt 0 waits for 2 reports and attempt 5 for 7, which also guarantees that the child has
    // made progress before it dies.
    for (int seen = 0; seen < 2 + attempt; ++seen) {
      ASSERT_EQ(read(pipeFds[0], &finished, sizeof finished), static_cast<ssize_t>(sizeof finished));
    }
    // The delays run from 150 to 2000 microseconds in steps of 370, so the kills land at different
    // points of a round.
    usleep(static_cast<useconds_t>(150 + 370 * attempt));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its file locks are gone and its end of the pipe is closed, so
    // draining the pipe and reopening the file can go ahead.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with status " << WEXITSTATUS(status);
    // Rounds the child reported after the kill was decided still count as finished.
    int more = 0;
    while (read(pipeFds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) finished = more;
    close(pipeFds[0]);

    auto store = OpenStore();
    ASSERT_TRUE(store);
    int stored = StoredRound(*store);
    EXPECT_GE(stored, finished) << "a round whose commit returned is kept";
    // The kill can fall between a commit taking effect and its report. With 9 as the last reported
    // round, 9 and 10 are both valid.
    EXPECT_LE(stored, finished + 1) << "at most the round being written when killed";
    // Had the previous attempt left round 12, this child would have reported at least 13 and 14,
    // so the stored round has to grow.
    EXPECT_GT(stored, lastFinished);
    lastFinished = stored;
  }
}

TEST_F(SqlitePrefsFileTest, BatchBlockedByAnotherProcessStoresNoneOfIt) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->Commit(RoundBatch(1)));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without a write. SQLite treats this second
  // connection as it would one in another process.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    // The capture covers only the blocked commit, so the single expected error, naming the file in
    // quotes, must come from it.
    LogCapture log;
    EXPECT_FALSE(store->Commit(RoundBatch(2)));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"" + path_ + "\""), 1);
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Read through a fresh open: 2 would mean the refused batch was stored, and -2 that part of it
  // was.
  EXPECT_EQ(StoredRound(*OpenStore()), 1);
}

// True when the main file alone, its write-ahead log ignored, holds `value` under `key`.
bool MainFileHolds(const std::string& path, const std::string& key, int value) {
  sqlite3* db = nullptr;
  // With immutable=1 SQLite takes no locks and does not look at the log, so the check also leaves
  // the open store undisturbed.
  std::string uri = "file:" + path + "?immutable=1";
  bool holds = false;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    // If the table has not reached the main file yet, prepare fails and the answer is simply
    // false, which suits polling.
    if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      holds = sqlite3_step(select) == SQLITE_ROW && sqlite3_column_int(select, 0) == value;
    }
    // Finalize comes before close, since sqlite3_close refuses a connection with live statements.
    // Both accept null, so the failure paths can share them.
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return holds;
}

// Waits up to 5 s of real time for `done`.
bool Eventually(const std::function<bool()>& done) {
  // 1000 waits of 5 ms make the 5 s, plus whatever time `done` takes; the call after the loop
  // gives the last wait its check.
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    usleep(5000);
  }
  return done();
}

TEST_F(SqlitePrefsFileTest, WritesAreSyncedToTheDiskSoonAfterInTheBackground) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("DiamondsCount", 1234));
  EXPECT_TRUE(Eventually([&] { return store->DiskSyncs() >= 1; }));

  // A match end writes several keys in one frame: they share one sync.
  int before = store->DiskSyncs();
  // Each SetInt here is a write of its own, not part of a batch, so sharing a sync depends on the
  // background work grouping them.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(store->SetInt("Counter." + std::to_string(i), i));
  EXPECT_TRUE(Eventually([&] { return store->DiskSyncs() > before; }));
  // The second sync allowed leaves room for one that starts in the middle of the burst: from 1,
  // the count may reach 3 but not 11.
  EXPECT_LE(store->DiskSyncs(), before + 2);
}

TEST_F(SqlitePrefsFileTest, AGrownLogIsFoldedIntoTheFileOnceWritesPause) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  // About 5 MB of log: large texts rewritten, as a long session would.
  for (int i = 0; i < 50; ++i) {
    // 50 writes of 100,000 bytes go to only five keys, so the log grows to about 5 MB while the
    // live data stays near 500 KB.
    ASSERT_TRUE(store->SetString("Big." + std::to_string(i % 5), std::string(100000, static_cast<char>('a' + i % 26))));
  }
  // A small last write serves as the marker: once the main file holds it, the log has been folded
  // in up to its end.
  ASSERT_TRUE(store->SetInt("DiamondsCount", 1234));
  EXPECT_FALSE(MainFileHolds(path_, "DiamondsCount", 1234)) << "a commit only reaches the log";
  EXPECT_TRUE(Eventually([&] { return MainFileHolds(path_, "DiamondsCount", 1234); }));
  EXPECT_EQ(store->GetInt("DiamondsCount"), 1234);
}

TEST_F(SqlitePrefsFileTest, NonDatabaseFileIsKeptAsideAndANewFileStarted) {
  std::string noise;
  // A fixed formula (17, 148, 28 and so on) gives the same bytes on every run, so a failure can be
  // repeated.
  for (int i = 0; i < 8192; ++i) noise.push_back(static_cast<char>((i * 131 + 17) % 251));
  // The last case begins with the genuine 16-byte SQLite header, so looking at the first bytes
  // alone would not reveal the damage.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a line of text", "DiamondsCount=900\n"},
      {"8 KiB of noise", noise},
      {"a database header over noise", std::string("SQLite format 3\0", 16) + noise},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallPrefs(nullptr);
    // The prefix also matches the copies set aside by the previous case; left in place, they would
    // break the check for exactly one copy below.
    for (const auto& name : FilesStartingWith(dir_.Path(), "prefs.sqlite")) fs::remove(dir_.Path() + "/" + name);
    WriteFile(path_, c.bytes);

    LogCapture log;
    EXPECT_TRUE(OpenPrefsFile(path_));
    // Together the two counts say that one error is logged in total and that it names the file.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"" + path_ + "\""), 1);

    auto aside = FilesStartingWith(dir_.Path(), "prefs.sqlite.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(dir_.Path() + "/" + aside[0]), c.bytes) << "the damaged file is kept unchanged";

    // The game starts from defaults and its writes work and last.
    EXPECT_EQ(Prefs().GetInt("DiamondsCount"), 0);
    ASSERT_TRUE(Prefs().SetInt("DiamondsCount", 40));
    EXPECT_EQ(Prefs().GetInt("DiamondsCount"), 40);
    // Releasing the global store closes the new file, so the 40 read next has to come from disk.
    InstallPrefs(nullptr);
    auto reopened = OpenStore();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("DiamondsCount"), 40);
  }
}

TEST_F(SqlitePrefsFileTest, DamagedFileMovedTwiceInOneSecondKeepsBothCopies) {
  WriteFile(path_, "first damaged file");
  ASSERT_TRUE(OpenPrefsFile(path_));
  InstallPrefs(nullptr);
  // Only the new database is removed. The first copy set aside stays, so the second move has to
  // find a name that is not taken.
  fs::remove(path_);
  WriteFile(path_, "second damaged file");
  ASSERT_TRUE(OpenPrefsFile(path_));

  std::vector<std::string> contents;
  for (const auto& name : FilesStartingWith(dir_.Path(), "prefs.sqlite.broken-")) {
    // The -wal and -shm companions may be set aside as well; only copies of the main file are
    // compared.
    if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
      contents.push_back(ReadFile(dir_.Path() + "/" + name));
    }
  }
  // Sorting makes the comparison independent of the order in which the names are listed.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(SqlitePrefsFileTest, UnopenablePathFallsBackToMemory) {
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"folder does not exist", dir_.Path() + "/no-such-folder/prefs.sqlite"},
      {"path is a folder", dir_.Path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // False means that the file is not in use, yet Prefs() must still work, as the write and read
    // below confirm.
    EXPECT_FALSE(OpenPrefsFile(c.path));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"" + c.path + "\""), 1);
    // The pointer form of dynamic_cast gives null on a mismatch, so this proves which kind of
    // store was installed.
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&Prefs()), nullptr);
    ASSERT_TRUE(Prefs().SetInt("DiamondsCount", 7));
    EXPECT_EQ(Prefs().GetInt("DiamondsCount"), 7);
  }
  // The failed open must not create the missing parent folder either.
  EXPECT_FALSE(fs::exists(dir_.Path() + "/no-such-folder"));
  EXPECT_TRUE(fs::is_directory(dir_.Path())) << "a folder is never moved aside";
  // In the second case the path is the folder itself, so a copy set aside would sit beside it in
  // the parent folder, not inside it.
  EXPECT_TRUE(FilesStartingWith(fs::path(dir_.Path()).parent_path().string(),
                                fs::path(dir_.Path()).filename().string() + ".broken-")
                  .empty());
}

}  // namespace
}  // namespace engine
