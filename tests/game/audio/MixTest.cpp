// The game's mix as a player hears it: every clip of the sound set rendered at
// the channel volume the real game scene gives it (theme levels, mixer groups,
// listener), the way the sound device scales a channel, and laid over the
// music at the same moment's level.
#include <gtest/gtest.h>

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
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

constexpr double kFullScale = 32767.0;
constexpr double kCeilingDb = -1.0;   // no clip may go above this, alone or over the music
constexpr double kHitsOverMusicDb = 6.0;  // a hit stands this far above the music's loudest moment

double Dbfs(double sample) { return 20.0 * std::log10(std::max(sample, 1e-3) / kFullScale); }

// A channel at `volume` (0..128), scaled as the device scales it.
std::vector<int16_t> AtVolume(const std::vector<int16_t>& pcm, int volume) {
  std::vector<int16_t> out(pcm.size());
  for (size_t i = 0; i < pcm.size(); ++i) out[i] = static_cast<int16_t>(pcm[i] * volume / 128);
  return out;
}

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
    const double heard = Peak(AtVolume(pcm, volume));
    // Its loudest sample on the music's loudest: the most the output can reach.
    EXPECT_LE(Dbfs(heard + musicPeak), kCeilingDb) << "over the music, at volume " << volume;
    if (listing.place == GameSounds::Place::Match) {
      EXPECT_GE(Dbfs(heard) - Dbfs(musicPeak), kHitsOverMusicDb) << "a hit drowned by the music";
    }
  }
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
