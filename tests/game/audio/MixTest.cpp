// The game's mix as a player hears it: every clip of the sound set rendered at
// the channel volume the real game scene gives it (theme levels, mixer groups,
// listener), the way the sound device scales a channel, and laid over the
// music at the same moment's level.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/content/GameSounds.h"
#include "engine/audio/AudioDevice.h"
#include "tests/game/support/DiskRecording.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/support/ScopedEnv.h"

namespace Quillon::Glidepuck::testing {
namespace {

constexpr double kFullScale = 32767.0;
constexpr double kCeilingDb = -1.0;   // no clip may go above this, alone or over the music
constexpr double kHitsOverMusicDb = 6.0;  // a hit stands this far above the music's loudest moment

double Dbfs(double sample) { return 20.0 * std::log10(std::max(sample, 1e-3) / kFullScale); }

int Peak(const std::vector<int16_t>& pcm) {
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

size_t AtFullScale(const std::vector<int16_t>& pcm) {
  return static_cast<size_t>(std::count_if(pcm.begin(), pcm.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

// The volumes the scene gives the music and the effects, in the menu and in play.
struct Volumes {
  int music = 0, menuEffects = 0, matchEffects = 0;
};

class MixTest : public GameSceneFixture {
 protected:
  Volumes Read() {
    Volumes v;
    StartMatch(GameType::PlayerVsAI);
    EXPECT_EQ(Manager().hudState, HudState::Play);
    v.music = MusicManager::Instance()->m_audioSourceMain->appliedVolume();
    v.matchEffects = SoundManager::Instance()->m_audioSourceMain->appliedVolume();
    Manager().hudState = HudState::MainMenu;
    SoundManager::Instance()->UpdateSoundStats();
    v.menuEffects = SoundManager::Instance()->m_audioSourceMain->appliedVolume();
    EXPECT_EQ(MusicManager::Instance()->m_audioSourceMain->appliedVolume(), v.music) << "the music has one level";
    return v;
  }
};

TEST_F(MixTest, EveryClipStaysBelowTheCeilingOverTheMusicAndHitsStandAboveIt) {
  const Volumes volumes = Read();
  ASSERT_GT(volumes.music, 0);
  ASSERT_GT(volumes.matchEffects, 0);
  const GameSounds& sounds = GameSounds::Shared();
  const std::vector<int16_t> music = AtVolume(sounds.musicMain->pcm(), volumes.music);
  const double musicPeak = Peak(music);

  for (const GameSounds::Listing& listing : GameSounds::Listed()) {
    const engine::AudioClip& clip = *(sounds.*listing.clip);
    SCOPED_TRACE(clip.name());
    const std::vector<int16_t>& pcm = clip.pcm();
    ASSERT_FALSE(pcm.empty());
    EXPECT_LE(Dbfs(Peak(pcm)), kCeilingDb) << "the clip itself";
    EXPECT_EQ(AtFullScale(pcm), 0u) << "clipped samples in the clip";
    if (listing.place == GameSounds::Place::Music) {
      EXPECT_LE(Dbfs(musicPeak), kCeilingDb);
      continue;
    }
    const int volume = listing.place == GameSounds::Place::Match ? volumes.matchEffects : volumes.menuEffects;
    const std::vector<int16_t> heard = AtVolume(pcm, volume);
    // Its loudest sample on the music's loudest: the most the output can reach.
    EXPECT_LE(Dbfs(Peak(heard) + musicPeak), kCeilingDb) << "over the music, at volume " << volume;
    if (listing.place == GameSounds::Place::Match) {
      EXPECT_GE(Dbfs(Peak(heard)) - Dbfs(musicPeak), kHitsOverMusicDb) << "a hit drowned by the music";
    }
    if (listing.place == GameSounds::Place::Goal) {
      // The hit that scored starts with it and is lifted to the same level as the banner comes up.
      for (const GameSounds::Listing& other : GameSounds::Listed()) {
        if (other.place != GameSounds::Place::Match) continue;
        const engine::AudioClip& hit = *(sounds.*other.clip);
        std::vector<int16_t> both = heard;
        const std::vector<int16_t> hitHeard = AtVolume(hit.pcm(), volumes.menuEffects);
        for (size_t i = 0; i < std::min(both.size(), hitHeard.size()); ++i) both[i] = static_cast<int16_t>(both[i] + hitHeard[i]);
        EXPECT_LE(Dbfs(Peak(both) + musicPeak), kCeilingDb) << "on " << hit.name() << ", over the music";
      }
    }
  }
}

TEST_F(MixTest, OnARealDeviceTheMusicStartsWithTheMenusFirstFrameAndOnlyOnce) {
  RecordingFile recording;
  StartHost();
  {
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", recording.path);
    if (!engine::AudioDevice::Open()) GTEST_SKIP() << "SDL has no disk audio driver here";
  }
  // The sounds are made while the boot screen shows; the device stays silent meanwhile.
  RegisterGameScenes(host->engine());
  for (int i = 0; i < 1000 && !GameSounds::Shared().made(); ++i) {
    Frames(1);
    SDL_Delay(2);
  }
  ASSERT_TRUE(GameSounds::Shared().made());
  SDL_Delay(100);
  const size_t before = recording.written();
  host->engine().LoadSceneNow(kGameSceneIndex);
  Frames(1);
  ASSERT_EQ(Manager().hudState, HudState::MainMenu);
  const size_t menu = recording.written();
  const int volume = MusicManager::Instance()->m_audioSourceMain->appliedVolume();
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    SDL_Delay(16);  // in step with the device, which writes in real time
  }
  engine::AudioDevice::Close();

  const std::vector<int16_t> pcm = Samples(recording.path);
  const std::vector<int16_t> music = AtVolume(GameSounds::Shared().musicMain->pcm(), volume);
  const std::optional<size_t> at = FindMusic(pcm, music);
  ASSERT_TRUE(at.has_value()) << "the music is not in the recording";
  // The device's buffers (about 12 ms each) lie between the frame and the file.
  constexpr size_t kBuffers = 2 * 2048;
  EXPECT_GE(*at + kBuffers, before) << "music before the game scene was built";
  EXPECT_LE(*at, menu + kBuffers) << "the music starts " << (*at - menu) / 2 / 44.1 << " ms after the menu's first frame";
  // Nothing audible before it: no first start cut off and begun again.
  const auto first = std::find_if(pcm.begin(), pcm.end(), [](int16_t s) { return std::abs(s) > 33; });
  ASSERT_NE(first, pcm.end());
  EXPECT_GE(static_cast<size_t>(first - pcm.begin()), *at) << "sound before the music's start";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
