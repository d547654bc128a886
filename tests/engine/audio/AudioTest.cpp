#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/MappedLibrary.h"
#include "tests/support/ScopedEnv.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Engine.h"
#include "engine/core/JobPool.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A stereo 440 Hz tone.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f) {
  // The fraction is cut off: 0.25 s gives 11025 frames, stored as 22050 interleaved floats.
  const size_t frames = static_cast<size_t>(seconds * 44100.0f);
  std::vector<float> samples(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // Both channels get the same value, and frame 0 is sin(0) = 0. The lone-clip recording test
    // depends on that silent first frame to find where the clip starts.
    samples[2 * i] = samples[2 * i + 1] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100.0f);
  }
  return AudioClip::FromSamples("Tone", samples, 2);
}

using testsupport::ScopedEnv;

// An engine on the virtual clock with the audio update; no sound device
// unless a test opens one (it is closed again afterwards).
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    // The engine is given a plain pointer to a member of the fixture, so the system has to outlive
    // the engine; see the member order below.
    engine.AddSystem(&audio);
    // The listener volume is static and shared by the whole process, so it is set to a known value
    // before a test and put back afterwards.
    AudioListener::SetVolume(1.0f);
    mixer = AudioMixer::Create("Mixer");
    music = mixer->AddGroup("Music", "musicVolume");
    sound = mixer->AddGroup("Sound", "soundVolume");
  }
  ~AudioTest() override {
    // A destructor body runs before the members are destroyed, so the device closes while the
    // engine and its sources still exist. Closing here also covers tests that leave early through
    // a skip or a failed assertion.
    AudioDevice::Close();
    AudioListener::SetVolume(1.0f);
  }

  // Makes a source that stays quiet until the test calls Play. The scene owns it, so the reference
  // is good until its object or the engine is destroyed.
  AudioSource& Speaker(std::shared_ptr<AudioClip> clip, bool loop = false,
                       std::shared_ptr<AudioMixerGroup> group = nullptr) {
    AudioSource& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
    // Cleared so that enabling the component cannot start playback behind the test's back; tests
    // about that behaviour set it again or build their source by hand.
    source.playOnAwake = false;
    source.clip = std::move(clip);
    source.loop = loop;
    source.outputAudioMixerGroup = std::move(group);
    return source;
  }
  // The dummy driver plays to nothing, in real time; skipped where SDL lacks it.
  bool OpenDummyDevice() {
    // The override must be in place while the device opens. The return value is worked out before
    // this local is destroyed, so it covers the whole call.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    return AudioDevice::Open();
  }

  // Members are destroyed in reverse order, so declaring the system before the engine keeps the
  // pointer passed to AddSystem valid for the engine's whole life.
  AudioSystem audio;
  Engine engine;
  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<AudioMixerGroup> music, sound;
};

TEST(Decibels, MapToLinearGain) {
  struct Case {
    float decibels, gain;
  };
  // Gain is 10^(dB/20): -20 dB gives 0.1 and +6 dB gives 1.995, so values above 0 dB amplify. -80
  // dB and below count as silence.
  for (const Case& c : {Case{0, 1}, Case{-6, 0.501f}, Case{-20, 0.1f}, Case{6, 1.995f}, Case{-80, 0}, Case{-120, 0}}) {
    EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 0.001f) << c.decibels << " dB";
  }
}

TEST_F(AudioTest, MixerExposesOneParameterPerGroup) {
  // Starts at a value other than the expected 0 dB default, so the check shows that GetFloat
  // really wrote to it.
  float db = 1.0f;
  EXPECT_TRUE(mixer->GetFloat("musicVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer->SetFloat("musicVolume", -13.0f));
  EXPECT_TRUE(mixer->SetFloat("soundVolume", -100.0f));  // below silence: held at -80
  EXPECT_TRUE(mixer->GetFloat("musicVolume", db));
  EXPECT_EQ(db, -13.0f);
  EXPECT_TRUE(mixer->GetFloat("soundVolume", db));
  EXPECT_EQ(db, kSilentDecibels);
  EXPECT_EQ(music->volumeDecibels(), -13.0f);
  EXPECT_EQ(music->audioMixer(), mixer);

  LogCapture log;
  // A marker value: a failed GetFloat must leave the caller's variable as it was.
  db = 5.0f;
  EXPECT_FALSE(mixer->SetFloat("masterVolume", -6.0f));
  EXPECT_FALSE(mixer->GetFloat("masterVolume", db));
  EXPECT_EQ(db, 5.0f);
  // Two refused calls with the same unknown name leave one warning between them.
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "masterVolume"), 1);
  // A parameter name already in use, or an empty one, throws when the group is added, whereas an
  // unknown name in SetFloat or GetFloat just returns false.
  EXPECT_THROW(mixer->AddGroup("Other", "musicVolume"), std::invalid_argument);
  EXPECT_THROW(mixer->AddGroup("Music", ""), std::invalid_argument);
}

TEST_F(AudioTest, NestedGroupsMultiplyTheirGains) {
  auto master = mixer->AddGroup("Master", "masterVolume");
  auto effects = mixer->AddGroup("Effects", "effectsVolume", master);
  mixer->SetFloat("masterVolume", -6.0f);
  mixer->SetFloat("effectsVolume", -6.0f);
  // Gains multiply, so decibels add: 0.501 x 0.501 = 0.251, which is -12 dB.
  EXPECT_NEAR(effects->gain(), 0.251f, 0.001f);
  mixer->SetFloat("masterVolume", kSilentDecibels);
  // Exact equality matters here: the plain formula would give 0.0001 at -80 dB, but the silent
  // level must be a true zero that mutes the children too.
  EXPECT_EQ(effects->gain(), 0.0f);
  // A parent group has to belong to the same mixer; this one comes from another.
  auto foreign = AudioMixer::Create("Other")->AddGroup("Bus", "busVolume");
  EXPECT_THROW(mixer->AddGroup("Stray", "strayVolume", foreign), std::invalid_argument);
}

// Channel volume = 128 x source volume x group gain x listener volume
// (without the listener's part when the source ignores it).
struct VolumeCase {
  float sourceVolume, groupDb, listener;
  bool ignoreListener;
  int expected;
};

class ChannelVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(ChannelVolumeTest, GroupAndListenerReachThePlayingChannel) {
  const VolumeCase& c = GetParam();
  // The device has to be open before Play, because a source started without one gets channel -1
  // and there would be no volume to read.
  if (!OpenDummyDevice()) GTEST_SKIP() << "no dummy audio driver";
  AudioSource& source = Speaker(Tone(2.0f), true, sound);
  source.Play();
  ASSERT_GE(source.channel(), 0);
  // Everything is changed after Play on purpose: the new levels must reach a channel that is
  // already sounding, and they do so in the next frame's update.
  source.volume = c.sourceVolume;
  source.ignoreListenerVolume = c.ignoreListener;
  mixer->SetFloat("soundVolume", c.groupDb);
  AudioListener::SetVolume(c.listener);
  engine.RunFrame();
  EXPECT_EQ(source.appliedVolume(), c.expected);
  EXPECT_EQ(AudioDevice::ChannelVolume(source.channel()), c.expected);

  // A one-shot through the same source: its scale multiplies in.
  source.PlayOneShot(Tone(1.0f), 0.5f);
  engine.RunFrame();
  ASSERT_EQ(source.oneShotChannels().size(), 1u);
  // Worked out here instead of listed in the case, with the same rounding to the nearest step: at
  // -13 dB, 128 x 0.5 x 0.224 = 14.3, so 14.
  const double oneShot = 128.0 * c.sourceVolume * 0.5 * DecibelsToGain(c.groupDb) * (c.ignoreListener ? 1.0 : c.listener);
  EXPECT_EQ(AudioDevice::ChannelVolume(source.oneShotChannels()[0]), static_cast<int>(std::lround(oneShot)));
}

// Fields are source volume, group dB, listener volume, ignore flag and expected result. For
// example 128 x 0.5 x 0.501 x 0.5 = 16.04 gives 16, and ignoring the listener doubles that to 32.
// At -13 dB, 28.66 rounds up to 29.
INSTANTIATE_TEST_SUITE_P(Levels, ChannelVolumeTest,
                         ::testing::Values(VolumeCase{1, 0, 1, false, 128}, VolumeCase{1, -6, 1, false, 64},
                                           VolumeCase{0.5f, -6, 0.5f, false, 16}, VolumeCase{0.5f, -6, 0.5f, true, 32},
                                           VolumeCase{1, 0, 0, false, 0}, VolumeCase{1, 0, 0, true, 128},
                                           VolumeCase{1, -80, 1, true, 0}, VolumeCase{1, -13, 1, false, 29}));

TEST_F(AudioTest, ListenerVolumeStaysWithinZeroAndOne) {
  // Values outside the range are clamped, not refused.
  AudioListener::SetVolume(2.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, LoopKeepsItsPositionAcrossPause) {
  AudioSource& source = Speaker(Tone(2.0f), true);
  source.Play();
  // 30 frames at 1/60 s each make the 0.5 s expected below.
  engine.RunFrames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // A full second passes while paused, and the position must not move.
  engine.RunFrames(60);
  EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
  source.UnPause();
  engine.RunFrames(30);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
  engine.RunFrames(90);  // 2.5 s played: once round the loop
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, ClipThatDoesNotLoopEndsAfterItsLength) {
  AudioSource& source = Speaker(Tone(0.25f));
  source.Play();
  engine.RunFrames(14);  // 0.233 s
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(2);  // 0.267 s
  EXPECT_FALSE(source.isPlaying());
  // Reaching the end rewinds the source, so time() reads 0 and not the clip's length.
  EXPECT_EQ(source.time(), 0.0f);
  source.Play();  // plays again from the start
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0f);
}

// One-shots overlap each other and the main clip, with or without a device.
class OneShotTest : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OneShotTest, OverlapFreely) {
  const bool device = GetParam();
  if (device && !OpenDummyDevice()) GTEST_SKIP() << "no dummy audio driver";
  AudioSource& source = Speaker(Tone(2.0f), true, sound);
  auto hit = Tone(0.3f);
  source.Play();
  source.PlayOneShot(hit);  // 0 .. 0.3 s
  engine.RunFrames(12);
  source.PlayOneShot(hit);  // 0.2 .. 0.5 s
  engine.RunFrame();
  EXPECT_EQ(source.playingOneShots(), 2);
  EXPECT_TRUE(source.isPlaying());
  if (device) {
    std::vector<int> channels = source.oneShotChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_NE(channels[0], source.channel());
    for (int channel : channels) EXPECT_TRUE(AudioDevice::ChannelPlaying(channel));
  }
  engine.RunFrames(8);  // 0.35 s: the first has ended, the second plays on
  EXPECT_EQ(source.playingOneShots(), 1);
  engine.RunFrames(10);  // 0.52 s
  EXPECT_EQ(source.playingOneShots(), 0);
  EXPECT_TRUE(source.isPlaying());
}

// The names replace the numeric suffixes of the two instances; GoogleTest accepts only letters,
// digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Device, OneShotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Open") : std::string("Absent"); });

TEST_F(AudioTest, DisablingOrDestroyingStopsEverything) {
  const bool device = OpenDummyDevice();
  AudioSource& source = Speaker(Tone(2.0f), true);
  source.playOnAwake = true;
  source.Play();
  source.PlayOneShot(Tone(1.0f));
  const int channel = source.channel();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 0);
  if (device) {
    EXPECT_FALSE(AudioDevice::ChannelPlaying(channel));
  }
  source.Play();  // a disabled source plays nothing
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);  // plays on being enabled again
  EXPECT_TRUE(source.isPlaying());
  const int again = source.channel();
  engine.DestroyImmediate(source.gameObject());
  if (device) {
    EXPECT_FALSE(AudioDevice::ChannelPlaying(again));
  }
}

TEST_F(AudioTest, PlaysOnAwakeOnlyOnceActive) {
  SceneObject& holder = SceneObject::Create("Holder");
  holder.SetActive(false);
  // Built without Speaker(), which would clear playOnAwake. The parent is inactive, so the source
  // is too, and neither adding it nor calling Play makes it sound until the parent is activated.
  AudioSource& source = SceneObject::Create("Speaker", &holder).AddComponent<AudioSource>();
  source.clip = Tone(1.0f);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  holder.SetActive(true);
  EXPECT_TRUE(source.isPlaying());

  // A null clip is allowed in both Play and PlayOneShot and simply starts nothing.
  AudioSource& silent = Speaker(nullptr);
  silent.Play();
  silent.PlayOneShot(nullptr);
  EXPECT_FALSE(silent.isPlaying());
  EXPECT_EQ(silent.playingOneShots(), 0);
}

TEST_F(AudioTest, ChangingTheClipStopsTheOldOne) {
  AudioSource& source = Speaker(Tone(2.0f), true);
  source.Play();
  source.clip = Tone(1.0f);
  // The swap is checked after one update: the old clip has stopped, and the new one waits for its
  // own Play call.
  engine.RunFrame();
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

// --- clips from files -----------------------------------------------------------

class TempFile {
 public:
  // Creates an empty file with a unique name. mkstemps replaces the X's in place and needs the
  // suffix length to find them in front of the suffix.
  explicit TempFile(const std::string& suffix) {
    std::string pattern = (fs::temp_directory_path() / ("glidepuck-audio-XXXXXX" + suffix)).string();
    int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    // Only the name is wanted; later reads and writes open the file again by path.
    if (fd >= 0) close(fd);
    path_ = pattern;
  }
  ~TempFile() {
    std::error_code ec;
    // The overload with an error code does not throw if the removal fails, which matters inside a
    // destructor.
    fs::remove(path_, ec);
  }
  // The object owns the file on disk; a copy would delete it a second time, or while the other
  // still uses it.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }
  void Write(const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when a loader opens it.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> Read() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string path_;
};

// Appends the low bytes of the value, least significant first, as both WAV and OGG require: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLe(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutText(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// 16-bit mono PCM WAV of a ramp.
std::vector<uint8_t> MonoWav(int frequency, int frames) {
  std::vector<uint8_t> wav;
  PutText(wav, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 44 header bytes - 8 = 36, plus 2 bytes per
  // mono frame. With 100 frames the field holds 236 and the file is 244 bytes long.
  PutLe(wav, 36 + frames * 2, 4);
  PutText(wav, "WAVEfmt ");
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);
  PutLe(wav, 1, 2);
  PutLe(wav, frequency, 4);
  PutLe(wav, frequency * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  PutText(wav, "data");
  PutLe(wav, frames * 2, 4);
  // The ramp climbs from -1000 to 999 and repeats every 2000 frames, so sample 3 is -997. The cast
  // to 16 bits unsigned keeps the two's complement pattern of negative values.
  for (int i = 0; i < frames; ++i) PutLe(wav, static_cast<uint16_t>(static_cast<int16_t>(i % 2000 - 1000)), 2);
  return wav;
}

// One OGG page: header fields, one segment table, payload.
void PutOggPage(std::vector<uint8_t>& out, uint8_t type, uint64_t granule, uint32_t sequence,
                const std::vector<uint8_t>& payload) {
  PutText(out, "OggS");
  out.push_back(0);
  out.push_back(type);
  PutLe(out, granule, 8);
  PutLe(out, 0x1234, 4);
  PutLe(out, sequence, 4);
  PutLe(out, 0, 4);  // checksum: not checked when reading the length
  // An empty payload has no segments; otherwise one segment holds it all. Its size must therefore
  // stay below 255, because in OGG a value of 255 means the packet continues in the next segment.
  out.push_back(payload.empty() ? 0 : 1);
  if (!payload.empty()) out.push_back(static_cast<uint8_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

TEST_F(AudioTest, WavFileKeepsItsFormatAndLength) {
  TempFile file(".wav");
  file.Write(MonoWav(22050, 11025));
  auto clip = AudioClip::Load(file.path());
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  ASSERT_EQ(clip->pcm().size(), 11025u);
  EXPECT_EQ(clip->pcm()[3], -997);
  EXPECT_EQ(clip->name(), fs::path(file.path()).stem().string());
  if (OpenDummyDevice()) {  // converted to the device's rate and channels when played
    AudioSource& source = Speaker(clip);
    source.Play();
    EXPECT_TRUE(AudioDevice::ChannelPlaying(source.channel()));
  }
}

TEST_F(AudioTest, OggFileLengthIsKnownWithoutADevice) {
  // Builds the 30-byte Vorbis identification header, from which the channel count and sample rate
  // are read.
  std::vector<uint8_t> identification = {1};
  PutText(identification, "vorbis");
  PutLe(identification, 0, 4);
  identification.push_back(2);
  PutLe(identification, 44100, 4);
  identification.insert(identification.end(), 12, 0);  // bit rates
  identification.push_back(0xB8);
  identification.push_back(1);
  std::vector<uint8_t> ogg;
  PutOggPage(ogg, 2, 0, 0, identification);
  PutOggPage(ogg, 0, 44100, 1, {3, 'v', 'o', 'r', 'b', 'i', 's'});
  // The last page holds no audio, just its end position: 88200 samples / 44100 Hz = 2 s. The
  // length must come from there and not from decoding, as the file has no sound data to decode.
  PutOggPage(ogg, 4, 88200, 2, {});
  TempFile file(".ogg");
  file.Write(ogg);
  auto clip = AudioClip::Load(file.path());
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
}

TEST_F(AudioTest, UnreadableFilesAreReportedByName) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> truncated = MonoWav(22050, 100);
  // Cuts the file inside the format chunk, which takes up bytes 20 to 35, so the header itself is
  // incomplete.
  truncated.resize(30);
  std::vector<uint8_t> notVorbis;
  // A well-formed OGG page whose first packet belongs to another codec, so recognising the
  // container alone must not be enough.
  PutOggPage(notVorbis, 2, 0, 0, {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2, 0, 0, 0x80, 0xBB, 0, 0, 0, 0, 0});
  for (const Case& c : {Case{"text", {'h', 'e', 'l', 'l', 'o'}}, Case{"truncated WAV", truncated},
                        Case{"OGG without Vorbis", notVorbis}}) {
    // The suffix gives no hint of the format, and the file is new for each case so the logged path
    // identifies it.
    TempFile file(".snd");
    file.Write(c.bytes);
    // Created inside the loop so that errors from earlier cases are not counted.
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(file.path()), nullptr) << c.what;
    EXPECT_EQ(log.CountContaining(LogLevel::Error, file.path()), 1) << c.what;
  }
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("/no/such/folder/click.wav"), nullptr);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "/no/such/folder/click.wav"), 1);
}

TEST(AudioClipSamples, RejectsSamplesThatDoNotMakeFrames) {
  // Three samples cannot be split into stereo frames, and one cannot fill a six-channel frame.
  EXPECT_THROW(AudioClip::FromSamples("Odd", {0.1f, 0.2f, 0.3f}, 2), std::invalid_argument);
  EXPECT_THROW(AudioClip::FromSamples("Surround", {0.1f}, 6), std::invalid_argument);
  auto clip = AudioClip::FromSamples("Loud", {2.0f, -2.0f, 0.5f, std::nanf("")}, 2);
  // Samples are limited to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, so 16384, and -2
  // ends at -32767, not -32768.
  EXPECT_EQ(clip->pcm(), (std::vector<int16_t>{32767, -32767, 16384, 0}));  // clipped, NaN silenced
  EXPECT_EQ(clip->frames(), 2);
}

TEST(AudioClipSamples, GeneratedOnFirstNeedOnlyOnce) {
  std::atomic<int> calls{0};
  auto clip = AudioClip::FromGenerator("Swell", 4, 2, 44100, [&calls] {
    ++calls;
    return std::vector<float>{0, 0, 0.5f, -0.5f, 1, -1, 0.25f, 0};
  });
  // Frame count and length come from the numbers declared up front, so asking for them must not
  // run the generator; the count of 0 below confirms it.
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_NEAR(clip->length(), 4 / 44100.0f, 1e-9f);
  EXPECT_EQ(calls, 0);
  // Prepare on this thread races with pcm() on the main one. Whichever comes first, the generator
  // must run once and both must see its finished result.
  std::thread other([&clip] { clip->Prepare(); });
  const std::vector<int16_t>& pcm = clip->pcm();
  other.join();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 0, 16384, -16384, 32767, -32767, 8192, 0}));

  // 10 stereo frames need 20 samples but the generator returns 4. The mismatch can show only when
  // the samples are first needed, so pcm() throws and not FromGenerator.
  auto wrong = AudioClip::FromGenerator("Short", 10, 2, 44100, [] { return std::vector<float>(4, 0.0f); });
  EXPECT_THROW(wrong->pcm(), std::logic_error);
}

TEST_F(AudioTest, AClipStillBeingMadeIsNotWaitedForAndLoopingMusicStartsOnceItIsMade) {
  if (!OpenDummyDevice()) GTEST_SKIP() << "no dummy audio driver";
  JobPool pool(0);  // as in a build without threads: nothing is made until it gets time
  auto lazy = [](const char* name) {
    return AudioClip::FromGenerator(name, 4410, 2, 44100, [] { return std::vector<float>(8820, 0.25f); });
  };
  std::shared_ptr<AudioClip> loop = lazy("Loop"), shot = lazy("Shot");
  for (const auto& clip : {loop, shot}) clip->MadeBy(pool.Submit([clip] { clip->Prepare(); }));
  AudioSource& musicSource = Speaker(loop, true);
  AudioSource& effects = Speaker(nullptr);
  musicSource.Play();
  effects.PlayOneShot(shot);
  EXPECT_TRUE(loop->beingMade());
  EXPECT_EQ(loop->chunk(), nullptr) << "asked for before it is made: no wait, no sound yet";
  EXPECT_LT(musicSource.channel(), 0);
  engine.RunFrame();
  EXPECT_LT(musicSource.channel(), 0);
  pool.RunSlice(1.0);
  EXPECT_TRUE(loop->ready());
  engine.RunFrame();
  EXPECT_GE(musicSource.channel(), 0) << "the music starts at the first audio update after it is made";
  EXPECT_TRUE(AudioDevice::ChannelPlaying(musicSource.channel()));
  EXPECT_TRUE(musicSource.isPlaying());
  EXPECT_TRUE(effects.oneShotChannels().empty()) << "an effect's moment has passed: it stays silent";
}

// --- the real output path, through SDL's disk driver --------------------------

// The disk driver's recording: the device's float samples as they were written.
std::vector<float> Floats(const std::vector<uint8_t>& bytes) {
  std::vector<float> samples(bytes.size() / sizeof(float));
  // Copied as bytes, because reading a byte buffer through a float pointer would break the
  // aliasing rules. The division above drops an incomplete float at the end.
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

// The largest difference between a recording and the 16-bit clip `pcm` in
// it, from where the clip starts; 1 when the recording does not hold it whole.
float WorstDifference(const std::vector<float>& heard, const std::vector<int16_t>& pcm) {
  const auto start = std::find_if(heard.begin(), heard.end(), [](float s) { return s != 0.0f; });
  if (start == heard.end() || start - heard.begin() < 2) return 1.0f;
  // A tone starts at 0: its first sample is silent, so the recording begins one frame in.
  const size_t at = static_cast<size_t>(start - heard.begin()) - 2;
  if (heard.size() < at + pcm.size()) return 1.0f;
  float worst = 0;
  for (size_t i = 0; i < pcm.size(); ++i) worst = std::max(worst, std::fabs(heard[at + i] - pcm[i] / 32768.0f));
  return worst;
}

class DiskAudioTest : public AudioTest {
 protected:
  // Opens the device on SDL's disk driver, writing to `recording`.
  bool OpenDisk(const TempFile& recording) {
    // Both variables have to be set when the device opens: one selects the driver, the other names
    // the file it writes.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", recording.path());
    return AudioDevice::Open();
  }
  // Runs frames in step with the device, which writes in real time.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame();
      // Each frame moves the game clock by about 17 ms but leaves the device at least 30 ms.
      // Play(16) is thus 0.27 s of game time and 0.48 s of output, so a 0.3 s clip can be written
      // in full before its source counts as finished.
      SDL_Delay(30);
    }
  }
};

TEST_F(DiskAudioTest, DiskDriverRecordsWhatPlaysAndSilenceAtMinus80Db) {
  auto clip = Tone(0.5f);
  for (float groupDb : {0.0f, kSilentDecibels}) {
    TempFile recording(".raw");
    if (!OpenDisk(recording)) GTEST_SKIP() << "no disk audio driver";
    mixer->SetFloat("soundVolume", groupDb);
    AudioSource& source = Speaker(clip, false, sound);
    source.Play();
    Play(8);
    // Closed before the file is read, so that the recording is complete.
    AudioDevice::Close();
    engine.DestroyImmediate(source.gameObject());

    const std::vector<float> samples = Floats(recording.Read());
    // Without this check an empty recording would pass as silence in the -80 dB round.
    ASSERT_GT(samples.size(), 2000u) << "the device wrote nothing at " << groupDb << " dB";
    size_t loud = 0;
    for (float sample : samples) {
      // The threshold is about 0.003, far below the tone's 0.5 peak but above tiny residues.
      if (std::fabs(sample) > 100 / 32768.0f) ++loud;
    }
    if (groupDb == 0.0f) {
      EXPECT_GT(loud, 2000u);
    } else {
      EXPECT_EQ(loud, 0u);
    }
  }
}

// Many loud hits at once: the sum is turned down below full scale rather
// than clipped, and a lone clip under the limiter's threshold passes as it is.
TEST_F(DiskAudioTest, ManyLoudClipsAtOnceStayBelowFullScaleAndALoneClipIsUntouched) {
  TempFile loudRecording(".raw");
  if (!OpenDisk(loudRecording)) GTEST_SKIP() << "no disk audio driver";
  auto loud = Tone(0.4f, 0.9f);  // -0.9 dBFS each; twelve of them sum to +20 dBFS
  std::vector<AudioSource*> hits;
  for (int i = 0; i < 12; ++i) hits.push_back(&Speaker(loud, false, sound));
  for (AudioSource* hit : hits) hit->Play();
  Play(20);
  AudioDevice::Close();
  const std::vector<float> mixed = Floats(loudRecording.Read());
  ASSERT_GT(mixed.size(), 44100u) << "the device wrote too little";
  float peak = 0;
  for (float sample : mixed) peak = std::max(peak, std::fabs(sample));
  EXPECT_GT(peak, 0.7f) << "the hits were not heard";
  EXPECT_LT(peak, 0.95f) << "the sum of the hits reached full scale";

  // A lone clip at -4 dBFS, recorded and compared sample by sample from its start.
  for (AudioSource* hit : hits) engine.DestroyImmediate(hit->gameObject());
  TempFile loneRecording(".raw");
  ASSERT_TRUE(OpenDisk(loneRecording));
  auto lone = Tone(0.3f, 0.63f);
  AudioSource& source = Speaker(lone, false, sound);
  source.Play();
  Play(16);
  AudioDevice::Close();
  EXPECT_LT(WorstDifference(Floats(loneRecording.Read()), lone->pcm()), 1e-4f) << "the lone clip was changed on its way out";
}

// While a device is open the clip is kept once, as the device's copy: what
// is heard, and the samples the clip gives back during and after, stay the
// very samples it was made with, on that device and on the next one opened.
TEST_F(DiskAudioTest, AClipSoundsTheSameOnEveryDeviceAndKeepsItsSamples) {
  auto clip = Tone(0.3f, 0.63f);
  const std::vector<int16_t> made = clip->pcm();
  for (int device = 0; device < 2; ++device) {
    TempFile recording(".raw");
    if (!OpenDisk(recording)) GTEST_SKIP() << "no disk audio driver";
    AudioSource& source = Speaker(clip, false, sound);
    source.Play();
    Play(4);
    if (device == 0) {
      EXPECT_EQ(clip->pcm(), made) << "asked for while the device plays it";
    }
    Play(12);
    AudioDevice::Close();
    engine.DestroyImmediate(source.gameObject());
    EXPECT_EQ(clip->pcm(), made) << "after device " << device << " closed";
    EXPECT_LT(WorstDifference(Floats(recording.Read()), made), 1e-4f) << "heard on device " << device;
  }
}

TEST_F(AudioTest, MissingDeviceIsOneWarningAndTheGameRunsSilent) {
  LogCapture log;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(AudioDevice::Open());
  }
  EXPECT_FALSE(AudioDevice::isOpen());
  // The whole log is counted, so no second message of any level may accompany the warning.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.CountContaining(LogLevel::Warning, "silent"), 1);
  AudioSource& source = Speaker(Tone(0.5f));
  source.Play();
  // Playback state is kept by the engine's clock, so game logic that waits for a sound still works
  // without a device; only the channel is missing.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.channel(), -1);
}

// On a machine without a sound card the player reads one line, not the
// sound library's search for a card on stderr before it.
TEST_F(AudioTest, NoSoundCardIsOneLineWithoutTheSoundLibrarysNoise) {
  std::string err;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv card("ALSA_CARD", "no-such-card");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AudioDevice::Open());
    err = ::testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("No sound device"), std::string::npos) << err;
}

TEST_F(AudioTest, WithoutADeviceNothingTouchesTheMixer) {
  ASSERT_FALSE(AudioDevice::isOpen());
  AudioSource& source = Speaker(Tone(1.0f), true, music);
  source.Play();
  source.PlayOneShot(Tone(0.2f));
  engine.RunFrames(3);
  EXPECT_EQ(source.channel(), -1);
  EXPECT_TRUE(source.oneShotChannels().empty());
  // -1 is the answer for any channel while no device is open, even for index 0.
  EXPECT_EQ(AudioDevice::ChannelVolume(0), -1);
  // The volume is still computed without a channel to apply it to: source, group and listener are
  // at full level, giving 128.
  EXPECT_EQ(source.appliedVolume(), 128);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playingOneShots(), 1);
}

bool MixerLibraryMapped() { return testsupport::LibraryMapped("/libSDL2_mixer"); }

// A run with no sound device (every headless one) never maps SDL_mixer and
// the codecs it links; the first device to open loads it and plays through it.
TEST_F(AudioTest, SoundLibraryIsLoadedByTheFirstDeviceAndNotBefore) {
  // A process of its own, so that no earlier test of this program has loaded it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        AudioSource& source = Speaker(Tone(1.0f), true, music);
        source.Play();
        engine.RunFrames(3);
        int failures = MixerLibraryMapped() ? 1 : 0;
        failures += OpenDummyDevice() ? 0 : 2;
        failures += MixerLibraryMapped() ? 0 : 4;
        source.Stop();
        source.Play();
        engine.RunFrames(1);
        failures += AudioDevice::ChannelPlaying(source.channel()) ? 0 : 8;
        AudioDevice::Close();
        std::_Exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
