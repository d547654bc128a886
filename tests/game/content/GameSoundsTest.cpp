#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"
#include "game/content/GameSounds.h"

namespace Quillon::Glidepuck {
namespace {

double Rms(const std::vector<int16_t>& pcm, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = first; i < first + count; ++i) sum += (pcm[i] / 32768.0) * (pcm[i] / 32768.0);
  return std::sqrt(sum / static_cast<double>(count));
}

double Dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

struct ClipCase {
  const char* name;
  std::shared_ptr<engine::AudioClip> GameSounds::*clip;
  float minSeconds, maxSeconds;
};

class GameSoundTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameSoundTest, HasASensibleLengthAndLevel) {
  const ClipCase& c = GetParam();
  const auto& clip = GameSounds::Shared().*c.clip;
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);

  const auto& pcm = clip->pcm();
  ASSERT_EQ(pcm.size(), static_cast<size_t>(clip->frames()) * 2);
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(Dbfs(peak / 32768.0), -0.5) << "at or near full scale: clipped";
  EXPECT_GT(Dbfs(peak / 32768.0), -8.0) << "far too quiet";
  EXPECT_GT(Dbfs(Rms(pcm, 0, pcm.size())), -30.0) << "hardly any sound";
}

INSTANTIATE_TEST_SUITE_P(
    Clips, GameSoundTest,
    ::testing::Values(ClipCase{"ClickMenu", &GameSounds::clickMenu, 0.05f, 0.3f},
                      ClipCase{"HitBorder", &GameSounds::hitBorder, 0.1f, 0.6f},
                      ClipCase{"PuckHit", &GameSounds::puckHit, 0.1f, 0.6f},
                      ClipCase{"Goal", &GameSounds::goal, 1.0f, 4.0f},
                      ClipCase{"GoalConceded", &GameSounds::concededGoal, 1.0f, 4.0f},
                      ClipCase{"Win", &GameSounds::win, 1.5f, 5.0f},
                      ClipCase{"Lose", &GameSounds::lose, 1.5f, 5.0f},
                      ClipCase{"MusicMain", &GameSounds::musicMain, 16.0f, 32.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameMusic, EndRunsStraightIntoItsStart) {
  const auto& pcm = GameSounds::Shared().musicMain->pcm();
  const size_t frames = pcm.size() / 2;
  // How far neighbouring samples usually lie apart inside the loop.
  std::vector<int> steps;
  for (size_t i = 2; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 2]));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
  const int usual = steps[steps.size() * 99 / 100];
  for (size_t channel = 0; channel < 2; ++channel) {
    const int seam = std::abs(pcm[channel] - pcm[2 * (frames - 1) + channel]);
    EXPECT_LE(seam, usual) << "channel " << channel;
    EXPECT_LT(seam, 0.05 * 32768) << "channel " << channel;
  }
  // Still playing at the very end: no fade-out before the seam.
  EXPECT_GT(Dbfs(Rms(pcm, pcm.size() - 2 * 2205, 2 * 2205)), -35.0);
}

// Crossings of zero per second of the left channel: the brighter the sound, the more.
double Crossings(const std::vector<int16_t>& pcm) {
  int crossings = 0;
  for (size_t i = 2; i < pcm.size(); i += 2) crossings += (pcm[i] >= 0) != (pcm[i - 2] >= 0);
  return crossings / (pcm.size() / 2 / 44100.0);
}

TEST(GameGoalSounds, AGoalLetInSoundsUnlikeAGoalScored) {
  const auto& scored = GameSounds::Shared().goal->pcm();
  const auto& letIn = GameSounds::Shared().concededGoal->pcm();
  // Not the same sound at another level: the two barely correlate over their first second.
  const size_t n = std::min<size_t>({scored.size(), letIn.size(), 2 * 44100});
  double both = 0, a = 0, b = 0;
  for (size_t i = 0; i < n; ++i) {
    both += static_cast<double>(scored[i]) * letIn[i];
    a += static_cast<double>(scored[i]) * scored[i];
    b += static_cast<double>(letIn[i]) * letIn[i];
  }
  EXPECT_LT(std::abs(both) / std::sqrt(a * b), 0.3);
  // And darker: no sparkle or cymbal, a low minor stab.
  EXPECT_LT(Crossings(letIn), 0.6 * Crossings(scored));
}

// Runs `pool` (slices between "frames" when it has no workers) until `sounds` are all made.
void MakeAll(engine::JobPool& pool, const GameSounds& sounds) {
  sounds.PrepareOn(pool);
  for (int i = 0; i < 100000 && !sounds.made(); ++i) {
    pool.RunSlice(0.006);
    if (pool.threads() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(sounds.made());
}

TEST(GameSounds, MadeInTheBackgroundOnWorkersOrInSlicesTheSameAsWhenAskedForAndReadBack) {
  // The music renders in parts on several threads, or slice by slice between
  // frames in a build without threads: the samples must not depend on that.
  // A later start reads the kept sounds back: the same samples again.
  const GameSounds asked = GameSounds::Make();
  for (int threads : {3, 0}) {
    SCOPED_TRACE(threads ? "on worker threads" : "in slices on the main thread");
    engine::JobPool pool(threads);
    const GameSounds ahead = GameSounds::Make();
    MakeAll(pool, ahead);
    for (const GameSounds::Listing& listing : GameSounds::Listed()) {
      EXPECT_EQ((ahead.*listing.clip)->pcm(), (asked.*listing.clip)->pcm()) << (asked.*listing.clip)->name();
    }
  }

  char pattern[] = "/tmp/glidepuck-sounds-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  {
    engine::EngineContext run;
    GameSounds::PrepareSoon(folder);
    MakeAll(engine::JobPool::ForRun(), GameSounds::Shared());
  }
  size_t kept = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) kept += entry.is_regular_file();
  EXPECT_EQ(kept, GameSounds::Listed().size()) << "one file per clip";
  {
    // The next run reads every clip back (the music straight into its 16-bit samples): the same sounds.
    engine::EngineContext run;
    GameSounds::PrepareSoon(folder);
    MakeAll(engine::JobPool::ForRun(), GameSounds::Shared());
    for (const GameSounds::Listing& listing : GameSounds::Listed()) {
      EXPECT_EQ((GameSounds::Shared().*listing.clip)->pcm(), (asked.*listing.clip)->pcm()) << (asked.*listing.clip)->name();
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quillon::Glidepuck
