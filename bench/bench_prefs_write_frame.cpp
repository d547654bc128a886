// The worst frame in which the game writes its preferences, beside the worst
// frame without a write, in the same run, on a real preference file on disk.
// A write frame does what the frame a match ends in does (four values) and a
// reward landing (a batch of three), then a few plain frames follow while the
// background sync runs. For reference, the same writes are timed on a file
// that syncs at every commit, as the store did before. The floor: the worst
// write frame within 1 ms of the worst plain frame (write_over_plain_ms).
#include <stdlib.h>
#include <unistd.h>

#include <sqlite3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchFigure.h"
#include "engine/host/Host.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int kRounds = 40;
constexpr int kPlainFramesBetween = 8;

// The writes of a match end and of the reward that lands with it.
void MatchEndWrites(int round) {
  engine::PreferenceStore& prefs = engine::Prefs();
  prefs.SetInt("DiamondsCount", 1000 + round);
  prefs.SetInt("CountWins", round);
  prefs.SetInt("COUNT_STARTING_APP", round);
  prefs.SetInt("MUSIC_ON", round % 2);
  engine::WriteBatch reward;
  reward.SetInt("DiamondsCount", 1010 + round).SetInt("Reward.Paid", round).SetString("Reward.Last", "win");
  prefs.Commit(reward);
}

// The worst time of the same seven writes, each committed with a full sync on
// the calling thread, as the store did before.
std::vector<double> FullSyncWritesMs(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, int_value) VALUES (?1, ?2)", -1, &upsert, nullptr);
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    for (int write = 0; write < 7; ++write) {
      sqlite3_bind_text(upsert, 1, ("key" + std::to_string(write)).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(upsert, 2, round);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    times.push_back(MillisecondsSince(start));
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  return times;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_WorstFrameWithAPrefsWrite(benchmark::State& state) {
  // On the disk the game's own files are on, not a memory file system.
  std::string folder = (std::filesystem::current_path() / "bench-prefs-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot make a scratch folder");
    return;
  }
  double worstPlain = 0, worstWrite = 0, worstAfterWrite = 0;
  std::vector<double> writes, fullSync;
  for (auto _ : state) {
    engine::HostOptions options;
    options.prefsPath = folder + "/prefs.sqlite";
    engine::Host host(options);
    Quillon::Glidepuck::RegisterGameScenes(host.engine());
    host.engine().LoadSceneNow(Quillon::Glidepuck::kBootSceneIndex);
    for (int frame = 0; frame < 600; ++frame) {
      host.RunFrame();
      auto gm = Quillon::Glidepuck::GameplayManager::Instance();
      if (gm && gm->hudState == Quillon::Glidepuck::HudState::MainMenu) break;
    }
    for (int frame = 0; frame < 30; ++frame) host.RunFrame();

    // Plain and write frames take turns, so that the machine's load falls on both alike.
    for (int round = 0; round < kRounds; ++round) {
      auto start = Clock::now();
      host.RunFrame();
      worstPlain = std::max(worstPlain, MillisecondsSince(start));

      start = Clock::now();
      host.RunFrame();
      auto writesStart = Clock::now();
      MatchEndWrites(round);
      writes.push_back(MillisecondsSince(writesStart));
      worstWrite = std::max(worstWrite, MillisecondsSince(start));

      for (int frame = 0; frame < kPlainFramesBetween; ++frame) {
        start = Clock::now();
        host.RunFrame();
        worstAfterWrite = std::max(worstAfterWrite, MillisecondsSince(start));
      }
    }
    fullSync = FullSyncWritesMs(folder + "/full-sync.sqlite");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  state.counters["worst_plain_frame_ms"] = worstPlain;
  state.counters["worst_write_frame_ms"] = worstWrite;
  state.counters["worst_frame_after_write_ms"] = worstAfterWrite;
  state.counters["writes_alone_median_ms"] = Median(writes);
  state.counters["writes_alone_worst_ms"] = writes.empty() ? 0 : *std::max_element(writes.begin(), writes.end());
  state.counters["write_over_plain_ms"] = worstWrite - worstPlain;
  state.counters["floor_ms"] = 1.0;
  state.counters["full_sync_writes_median_ms"] = Median(fullSync);
  state.counters["full_sync_over_writes_median"] = Median(writes) > 0 ? Median(fullSync) / Median(writes) : 0;
  bench::ReportFigure("write frame over plain frame", worstWrite - worstPlain, "ms", 1.0,
                      bench::Detail("worst write frame %.2f ms, worst plain frame %.2f ms; writes alone %.2f ms "
                                    "(median), with a sync at each commit %.2f ms",
                                    worstWrite, worstPlain, Median(writes), Median(fullSync)));
}
BENCHMARK(BM_WorstFrameWithAPrefsWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
