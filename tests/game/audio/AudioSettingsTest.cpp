// The game's audio settings: the music, sound and vibration switches with
// their stored values and mixer levels, the music that plays on at -80 dB,
// the music fades, the single-switch scheme, the interface pulse that follows
// the music, and - through SDL's disk driver - what actually comes out.
#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"
#include "tests/game/support/DiskRecording.h"
#include <stdlib.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/host/Host.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/audio/MusicManager.h"
#include "game/audio/Music_SFXToggle.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundMusicManager.h"
#include "game/audio/SoundMusic_SFXToggle.h"
#include "game/audio/Sound_SFXToggle.h"
#include "game/audio/VibroManager.h"
#include "game/audio/Vibro_Toggle.h"
#include "game/content/GameSounds.h"
#include "game/effects/PulsatorManager.h"
#include "game/flow/GameplayManager.h"
#include "game/foundation/PrefsX.h"
#include "game/foundation/Vars.h"
#include "game/theme/GameConstructor.h"
#include "game/theme/GameConstructorTemplate.h"

namespace Quillon::Glidepuck::testing {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using Prefs = Quillon::Utils::PrefsX;

// Builds small headless scenes with the game's own audio managers, flips their switches, and reads
// the result in the stored preferences, the mixer's decibel parameters and the sources' applied
// volume. Two schemes are covered: separate music, sound and vibration switches working on a
// mixer, and a single switch working on the listener's volume and the tune's own. Preferences
// meant to count at start are stored before Build, because the managers and switches pick them up
// as they start. The last test opens an audio device first and measures what it wrote to a file.
constexpr int kAudioScene = 0;
constexpr int kSingleSwitchScene = 1;
constexpr float kMusicDb = -13, kMenuDb = 0, kGameDb = -2, kMute = -80;  // the theme's levels (assets/theme.json)

enum class SettingKind { Music, Sound, Vibro };

// A switch as the scene builds it: the control, with the setting's component
// bound to its value-changed event, and the two views.
struct Switch {
  engine::Toggle* control = nullptr;
  SettingToggle* view = nullptr;

  // Both parts are checked, so a switch with both or neither visible counts as neither on nor off.
  bool ShowsOn() const { return view->activePart->activeSelf() && !view->inactivePart->activeSelf(); }
  bool ShowsOff() const { return !view->activePart->activeSelf() && view->inactivePart->activeSelf(); }
};

// T is deduced from the setter, so passing &Music_SFXToggle::SetMusic builds a Music_SFXToggle; T
// has to derive from SettingToggle for the result to hold it. The parts are filled in here, before
// the first frame in which the view starts.
template <class T>
Switch MakeSwitch(SceneObject& parent, const std::string& name, void (T::*set)(bool)) {
  SceneObject& object = SceneObject::Create(name, &parent);
  auto& control = object.AddComponent<engine::Toggle>();  // starts off: out of step with a fresh setting
  auto& view = object.AddComponent<T>();
  view.activePart = &SceneObject::Create("On", &object);
  view.inactivePart = &SceneObject::Create("Off", &object);
  // The listener outlives this function, so it captures the Ref and the setter by value. It asks
  // the Ref on each change, and a flip does nothing once the view is gone.
  engine::Ref<T> bound(view);
  control.onValueChanged.AddListener([bound, set](bool isOn) {
    if (T* v = bound.Get()) (v->*set)(isOn);
  });
  return {&control, &view};
}

using testsupport::ScopedEnv;

// The audio part of the game scene, headless: the state machine (disabled, so
// the tests set the screen state themselves), the three managers with the
// game's sounds and a mixer, a switch per setting, and a pulsing animator.
class AudioSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    host = std::make_unique<engine::Host>(options);
    RegisterGameConstructorTemplate(host->engine());
    // Only registered here and built by Build, which leaves a test room to store preferences
    // first.
    host->engine().RegisterScene(kAudioScene, "Audio", [this](engine::Scene&) { BuildAudioScene(); });
    host->engine().RegisterScene(kSingleSwitchScene, "SingleSwitch", [this](engine::Scene&) { BuildSingleSwitch(); });
  }
  // The host goes first, while the mixer and the counter its scene's listeners write to still
  // exist. Left to the fixture's destructor it would go after them, being declared before them.
  void TearDown() override { host.reset(); }

  // Builds the scene and runs its first frame (the managers and switches start).
  void Build(int scene = kAudioScene) {
    host->engine().LoadSceneNow(scene);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame();
  }

  // The order matters: the switches come before the managers, which are handed pointers to their
  // views, and everything is wired before the first frame starts the components.
  void BuildAudioScene() {
    mixer = engine::AudioMixer::Create("GameMixer");
    auto musicGroup = mixer->AddGroup("Music", "musicVolume");
    auto soundGroup = mixer->AddGroup("Sound", "soundVolume");
    const GameSounds& sounds = GameSounds::Shared();

    gameplay = &SceneObject::Create("GameplayManager").AddComponent<GameplayManager>();
    gameplay->SetEnabled(false);
    gameplay->hudState = HudState::MainMenu;

    SceneObject& canvas = SceneObject::Create("Canvas");
    music = MakeSwitch(canvas, "MusicSwitch", &Music_SFXToggle::SetMusic);
    sound = MakeSwitch(canvas, "SoundSwitch", &Sound_SFXToggle::SetSound);
    vibro = MakeSwitch(canvas, "VibroSwitch", &Vibro_Toggle::SetVibro);

    SceneObject& pulsing = SceneObject::Create("PulsingButton", &canvas);
    pulser = &pulsing.AddComponent<engine::Animator>();
    engine::AnimationClip beat;
    beat.name = "Beat";
    // The event sits at the very start and the loop takes 10 s, longer than the roughly 3 s the
    // pulse test runs, so a beat marks a restart of the clip and not its own repeat.
    beat.length = 10;
    beat.loop = true;
    beat.Event(0, "Beat");
    pulser->AddState("Beat", beat);
    pulser->AddEventListener("Beat", [this] { ++beats; });
    auto& container = pulsing.AddComponent<PulsatorContainer>();
    container.animators = {pulser};
    // An animator with no states is skipped.
    container.animators.push_back(&SceneObject::Create("Blank", &canvas).AddComponent<engine::Animator>());

    SceneObject& managers = SceneObject::Create("Managers");
    auto& sm = SceneObject::Create("SoundManager", &managers).AddComponent<SoundManager>();
    sm.clickMenuClip = sounds.clickMenu;
    sm.hitBorderClip = sounds.hitBorder;
    sm.puckHitClip = sounds.puckHit;
    sm.goalClip = sounds.goal;
    sm.winClip = sounds.win;
    sm.loseClip = sounds.lose;
    sm.soundMixer = soundGroup;
    // Switch keeps its view as the base type; the cast is valid because MakeSwitch created that
    // very type for this switch.
    sm.toggles = {static_cast<Sound_SFXToggle*>(sound.view)};
    auto& mm = SceneObject::Create("MusicManager", &managers).AddComponent<MusicManager>();
    mm.musicMixer = musicGroup;
    mm.toggleSpriteses = {static_cast<Music_SFXToggle*>(music.view)};
    auto& vm = SceneObject::Create("VibroManager", &managers).AddComponent<VibroManager>();
    vm.VibroToggles = {static_cast<Vibro_Toggle*>(vibro.view)};
    SceneObject::Create("PulsatorManager", &managers).AddComponent<PulsatorManager>().pulsatorContainers = {&container};
  }

  // Two single sound switches and nothing else: the manager comes with the first flip.
  void BuildSingleSwitch() {
    SceneObject& canvas = SceneObject::Create("Canvas");
    for (const char* name : {"SwitchA", "SwitchB"}) {
      SceneObject& object = SceneObject::Create(name, &canvas);
      auto& control = object.AddComponent<engine::Toggle>();
      // No listener is added here, unlike in MakeSwitch; this view connects itself to its control.
      auto& view = object.AddComponent<SoundMusic_SFXToggle>();
      view.activePart = &SceneObject::Create("On", &object);
      view.inactivePart = &SceneObject::Create("Off", &object);
      single.push_back({&control, &view});
    }
  }

  float Db(const char* parameter) const {
    // Starts as NaN, which equals nothing, so an unknown parameter also fails the comparison the
    // caller makes.
    float db = NAN;
    EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
    return db;
  }
  Switch& SwitchFor(SettingKind kind) {
    return kind == SettingKind::Music ? music : kind == SettingKind::Sound ? sound : vibro;
  }
  SoundManager& Sounds() { return *SoundManager::Instance(); }
  MusicManager& Music() { return *MusicManager::Instance(); }
  engine::AudioSource& MusicSource() { return *Music().m_audioSourceMain; }
  engine::AudioSource& EffectsSource() { return *Sounds().m_audioSourceMain; }

  std::unique_ptr<engine::Host> host;
  std::shared_ptr<engine::AudioMixer> mixer;
  GameplayManager* gameplay = nullptr;
  Switch music, sound, vibro;
  engine::Animator* pulser = nullptr;
  int beats = 0;
  struct SingleSwitch {
    engine::Toggle* control;
    SoundMusic_SFXToggle* view;
    bool ShowsOn() const { return view->activePart->activeSelf() && !view->inactivePart->activeSelf(); }
  };
  std::vector<SingleSwitch> single;
};

TEST_F(AudioSettingsTest, WithNoSavedSettingsMusicSoundAndVibrationAreOn) {
  Build();
  EXPECT_FLOAT_EQ(Db("musicVolume"), kMusicDb);
  EXPECT_FLOAT_EQ(Db("soundVolume"), kMenuDb);
  for (const Switch* s : {&music, &sound, &vibro}) {
    EXPECT_TRUE(s->ShowsOn()) << s->view->key();
    EXPECT_TRUE(s->control->isOn()) << s->view->key() << ": the control follows the setting";
  }
  // On is the default and not a stored choice: bringing the controls into step must not write a
  // key.
  for (const char* key : {Vars::MUSIC_ON, Vars::SOUND_ON, Vars::VIBRO_ON}) EXPECT_FALSE(Prefs::HasKey(key)) << key;

  EXPECT_TRUE(Music().IsPlayingNow());
  EXPECT_TRUE(MusicSource().loop);
  EXPECT_EQ(MusicSource().clip, GameSounds::Shared().musicMain);
  EXPECT_EQ(MusicSource().outputAudioMixerGroup, mixer->FindGroup("Music"));
  EXPECT_EQ(Music().currentAudoSourceMusic, Music().m_audioSourceMain);
  EXPECT_EQ(EffectsSource().outputAudioMixerGroup, mixer->FindGroup("Sound"));
  EXPECT_EQ(MusicSource().gameObject().name, "Music");
  EXPECT_EQ(EffectsSource().gameObject().name, "Sound");
}

// One switch flipped off and on again: what is stored, the two mixer levels,
// and whether the switch's own click can be heard.
struct FlipCase {
  const char* name;
  SettingKind which;
  const char* key;
  float musicDbOff, soundDbOff;  // the levels while it is off
  bool clickHeardWhenOff;
};

class SwitchFlipTest : public AudioSettingsTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SwitchFlipTest, StoresOneOrZeroAndSetsTheMixer) {
  const FlipCase& c = GetParam();
  Build();
  Switch& s = SwitchFor(c.which);
  const int vibrations = engine::Device::vibrationCount();
  const int clicks = Sounds().counts().click;

  s.control->SetIsOn(false);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(c.key, -1), 0);
  EXPECT_FLOAT_EQ(Db("musicVolume"), c.musicDbOff);
  EXPECT_FLOAT_EQ(Db("soundVolume"), c.soundDbOff);
  EXPECT_TRUE(s.ShowsOff());
  EXPECT_EQ(Sounds().counts().click, clicks + 1);
  // The click is started even with sound off; its applied volume, checked next, decides whether it
  // is heard.
  EXPECT_EQ(EffectsSource().playingOneShots(), 1);
  EXPECT_EQ(EffectsSource().appliedVolume() > 0, c.clickHeardWhenOff);

  s.control->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt(c.key, -1), 1);
  EXPECT_FLOAT_EQ(Db("musicVolume"), kMusicDb);
  EXPECT_FLOAT_EQ(Db("soundVolume"), kMenuDb);
  EXPECT_TRUE(s.ShowsOn());
  EXPECT_EQ(Sounds().counts().click, clicks + 2);
  EXPECT_EQ(EffectsSource().appliedVolume(), 128) << "the click of switching on is heard";
  EXPECT_EQ(engine::Device::vibrationCount(), vibrations) << "a switch never vibrates";
}

// Music off mutes just the music group and leaves the click heard; sound off keeps the music at
// -13 dB and silences its own click; vibration off moves neither level.
INSTANTIATE_TEST_SUITE_P(Switches, SwitchFlipTest,
                         ::testing::Values(FlipCase{"Music", SettingKind::Music, Vars::MUSIC_ON, kMute, kMenuDb, true},
                                           FlipCase{"Sound", SettingKind::Sound, Vars::SOUND_ON, kMusicDb, kMute, false},
                                           FlipCase{"Vibro", SettingKind::Vibro, Vars::VIBRO_ON, kMusicDb, kMenuDb, true}),
                         [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

TEST_F(AudioSettingsTest, SavedSettingsAreShownAndAppliedAtStart) {
  Prefs::SetBool(Vars::MUSIC_ON, false);
  Prefs::SetBool(Vars::SOUND_ON, false);
  Prefs::SetInt(Vars::VIBRO_ON, 2);  // anything but 1 is off
  Build();
  EXPECT_FLOAT_EQ(Db("musicVolume"), kMute);
  EXPECT_FLOAT_EQ(Db("soundVolume"), kMute);
  for (const Switch* s : {&music, &sound, &vibro}) {
    EXPECT_TRUE(s->ShowsOff()) << s->view->key();
    EXPECT_FALSE(s->control->isOn()) << s->view->key();
  }
  EXPECT_TRUE(Music().IsPlayingNow()) << "music that is off still plays, at -80 dB";
  EXPECT_EQ(MusicSource().appliedVolume(), 0);
}

// Walks through the screen states by number, from None to VandraBanner, so those two have to stay
// the first and last of the enum. The state is set by hand and UpdateSoundStats is called after
// it, since the state machine is disabled.
TEST_F(AudioSettingsTest, EffectsLevelIsTheGameLevelOnlyInPlay) {
  Build();
  for (bool on : {true, false}) {
    Prefs::SetBool(Vars::SOUND_ON, on);
    for (int32_t s = static_cast<int32_t>(HudState::None); s <= static_cast<int32_t>(HudState::VandraBanner); ++s) {
      const auto state = static_cast<HudState>(s);
      gameplay->hudState = state;
      Sounds().UpdateSoundStats();
      // Off wins over the state: Play gives -2 dB with sound on but -80 dB with it off, and the
      // other states give 0 dB with sound on.
      const float expected = !on ? kMute : state == HudState::Play ? kGameDb : kMenuDb;
      EXPECT_FLOAT_EQ(Db("soundVolume"), expected) << ToString(state) << (on ? ", sound on" : ", sound off");
    }
  }
}

TEST_F(AudioSettingsTest, AMixerDroppedByTheSceneIsReportedOnce) {
  Build();
  mixer.reset();  // only the managers' groups are left, and they do not keep their mixer
  engine::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    Sounds().UpdateSoundStats();
    Music().UpdateMusicStatus();
  }
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Sound\" no longer exists"), 1);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Music\" no longer exists"), 1);
}

TEST_F(AudioSettingsTest, MusicSwitchedOffPlaysOnAndKeepsItsPlace) {
  Build();
  Frames(90);
  const float before = MusicSource().time();
  ASSERT_GT(before, 1.4f);

  music.control->SetIsOn(false);
  Frames(60);
  EXPECT_TRUE(Music().IsPlayingNow());
  EXPECT_EQ(MusicSource().appliedVolume(), 0);

  music.control->SetIsOn(true);
  // 60 muted frames add 1 s: from 1.5 s the place is now about 2.5 s, where a restart would give
  // about 0.
  EXPECT_NEAR(MusicSource().time(), before + 1.0f, 0.05f) << "the music went on under the switch, not from the start";
  EXPECT_GT(MusicSource().appliedVolume(), 0);
  EXPECT_TRUE(Music().IsPlayingNow());
}

// The music fade on the source's own volume.
struct FadeCase {
  const char* name;
  bool musicOn;
  MusicManager::Fade direction;
  float length;         // duratuinFaderEffect, seconds
  // Set away from the level the fade itself begins at. In starts with 1.0 and first reads 1/18,
  // Out starts with 0.2 and first reads 119/120, so a fade replaces the volume it finds.
  float startVolume;    // the source's volume before the fade
  float firstStep;      // the volume after the first step
  float last;           // the volume it ends at
  // At 60 frames a second a wait of 1/18 s is 3.33 frames and takes four, so 18 steps last about
  // 72 frames or 1.2 s; the bounds leave room on both sides. The 2 s fade makes 120 steps of one
  // frame.
  float minSeconds, maxSeconds;  // how long it runs, game time
};

class MusicFadeTest : public AudioSettingsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MusicFadeTest, StepsTheSourceVolume) {
  const FadeCase& c = GetParam();
  Prefs::SetBool(Vars::MUSIC_ON, c.musicOn);
  Build();
  MusicManager& mm = Music();
  mm.duratuinFaderEffect = c.length;
  MusicSource().volume = c.startVolume;
  const double start = engine::Time::time();
  mm.StartRoutine(c.direction == MusicManager::Fade::In ? mm.FadeIn() : mm.FadeOut());
  // StartRoutine runs the fade up to its first wait, so the first step is already in the volume
  // before a frame has passed.
  std::vector<float> volumes{MusicSource().volume};
  // The fade is taken as over when no routine is left, so nothing else in the scene may be running
  // one. The cap of 600 readings, about 10 s, ends the loop if it never finishes.
  while (host->engine().routines().Count() > 0 && volumes.size() < 600) {
    Frames(1);
    volumes.push_back(MusicSource().volume);
  }
  const double seconds = engine::Time::time() - start;

  EXPECT_NEAR(volumes.front(), c.firstStep, 1e-3f);
  EXPECT_FLOAT_EQ(volumes.back(), c.last);
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  for (size_t i = 1; i < volumes.size(); ++i) {
    // With music off the target is 0: the volume stays at 0 in every reading although the fade
    // runs its full time.
    if (c.firstStep == c.last) {
      EXPECT_FLOAT_EQ(volumes[i], c.last) << "frame " << i;
    } else if (c.direction == MusicManager::Fade::In) {
      EXPECT_GE(volumes[i], volumes[i - 1]) << "frame " << i;
    } else {
      EXPECT_LE(volumes[i], volumes[i - 1]) << "frame " << i;
    }
  }
  EXPECT_FLOAT_EQ(Db("musicVolume"), c.musicOn ? kMusicDb : kMute) << "a fade leaves the mixer alone";
}

// A 0.3 s fade steps by 1/18 and waits 1/18 s each time (about 1.2 s in all at
// 60 frames a second); a 2 s fade steps by 1/120 once a frame (about 2 s).
INSTANTIATE_TEST_SUITE_P(
    Fades, MusicFadeTest,
    ::testing::Values(FadeCase{"InWithMusicOn", true, MusicManager::Fade::In, 0.3f, 1.0f, 1.0f / 18, 1.0f, 0.9f, 1.5f},
                      FadeCase{"LongOutWithMusicOn", true, MusicManager::Fade::Out, 2.0f, 0.2f, 1 - 1.0f / 120, 0.0f,
                               1.9f, 2.2f},
                      FadeCase{"InWithMusicOff", false, MusicManager::Fade::In, 0.3f, 1.0f, 0.0f, 0.0f, 0.9f, 1.5f},
                      FadeCase{"OutWithMusicOff", false, MusicManager::Fade::Out, 0.3f, 1.0f, 0.0f, 0.0f, 0.9f, 1.5f}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(AudioSettingsTest, PulsesComeOnlyWhileMusicPlaysAndTheCountdownHolds) {
  Build();  // music plays from the first frame, which pulses at once
  const int first = beats;
  ASSERT_GE(first, 1);
  Frames(12);  // 0.2 s of the 0.5 s countdown
  EXPECT_EQ(beats, first);

  MusicSource().Stop();
  ASSERT_FALSE(Music().IsPlayingNow());
  Frames(120);
  EXPECT_EQ(beats, first) << "no pulse without music";

  MusicSource().Play();
  // 12 + 16 frames make 28 of the countdown's 30; the three after them make 31 and bring the
  // pulse.
  Frames(16);
  EXPECT_EQ(beats, first) << "the countdown goes on from the 0.3 s that remained";
  Frames(3);
  EXPECT_EQ(beats, first + 1);

  music.control->SetIsOn(false);  // plays on at -80 dB, so the interface keeps pulsing
  // 32 frames cover one more countdown of 30 and end well before a second.
  Frames(32);
  EXPECT_EQ(beats, first + 2);
}

TEST_F(AudioSettingsTest, SingleSwitchTurnsTheListenerAndItsMusicOffAndOn) {
  Build(kSingleSwitchScene);
  for (const SingleSwitch& s : single) {
    EXPECT_TRUE(s.control->isOn());
    EXPECT_TRUE(s.ShowsOn());
  }
  SoundMusicManager& manager = *SoundMusicManager::Instance();
  EXPECT_EQ(manager.gameObject().name, "Quillon.Glidepuck.SoundMusicManager");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), manager.maxSoundVolume);
  engine::AudioSource& tune = *manager.currentAudoSourceMusic;
  EXPECT_TRUE(tune.isPlaying());
  EXPECT_TRUE(tune.loop);
  // The tune does not follow the listener, so switching off has to bring its own volume to 0 as
  // well as the listener's.
  EXPECT_TRUE(tune.ignoreListenerVolume);
  EXPECT_EQ(tune.clip, GameConstructor::Instance()->musicMain);
  EXPECT_FLOAT_EQ(tune.volume, 0.6f);
  // The scene gives this manager no clips, so the click has to be assigned before the first flip
  // for it to be played.
  manager.clickMenuClip = GameSounds::Shared().clickMenu;
  engine::AudioSource& effects = *manager.m_audioSourceSound;

  single[0].control->SetIsOn(false);
  EXPECT_EQ(Prefs::GetInt(SoundMusicManager::VOLUME_ON, -1), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(tune.volume, 0.0f);
  EXPECT_TRUE(tune.isPlaying());
  for (const SingleSwitch& s : single) {
    EXPECT_FALSE(s.control->isOn()) << s.view->gameObject().name << " follows";
    EXPECT_FALSE(s.ShowsOn()) << s.view->gameObject().name;
  }
  EXPECT_GE(effects.playingOneShots(), 1);
  EXPECT_EQ(effects.appliedVolume(), 0) << "the click of switching off is silent";

  // The other switch is used to turn things back on, so either one controls the shared setting.
  single[1].control->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt(SoundMusicManager::VOLUME_ON, -1), 1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(tune.volume, 0.6f);
  for (const SingleSwitch& s : single) EXPECT_TRUE(s.ShowsOn()) << s.view->gameObject().name;
  EXPECT_EQ(effects.appliedVolume(), 128) << "the click of switching on is heard";
}

TEST_F(AudioSettingsTest, SingleSwitchSavedOffStartsSilent) {
  Prefs::SetBool(SoundMusicManager::VOLUME_ON, false);
  Build(kSingleSwitchScene);
  for (const SingleSwitch& s : single) EXPECT_FALSE(s.control->isOn());
  SoundMusicManager& manager = *SoundMusicManager::Instance();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FLOAT_EQ(manager.currentAudoSourceMusic->volume, 0.0f);
  EXPECT_TRUE(manager.currentAudoSourceMusic->isPlaying());
}

// The single-switch manager's fades start only from their levels.
struct GateCase {
  const char* name;
  float volume;                                        // the music's volume before
  engine::Routine (SoundMusicManager::*routine)();
  float after;                                         // its volume once everything ended
  bool faded;
};

class SingleSwitchFadeTest : public AudioSettingsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SingleSwitchFadeTest, FadesOnlyFromItsLevel) {
  const GateCase& c = GetParam();
  Build(kSingleSwitchScene);
  SoundMusicManager& manager = *SoundMusicManager::Instance();
  engine::AudioSource& tune = *manager.currentAudoSourceMusic;
  tune.volume = c.volume;
  engine::RoutineHandle started = manager.StartRoutine((manager.*c.routine)());
  int frames = 0;
  std::vector<float> seen;
  // Waits for every routine and not just the one started, since NextMusic runs a fade of its own.
  while (host->engine().routines().Count() > 0 && frames < 600) {
    Frames(1);
    ++frames;
    seen.push_back(tune.volume);
  }
  EXPECT_FLOAT_EQ(tune.volume, c.after);
  // An untouched volume keeps its exact value, so a plain comparison is enough. A routine that
  // ended before the first frame leaves the list empty, which counts as no change.
  const bool changed = std::any_of(seen.begin(), seen.end(), [&](float v) { return v != c.volume; });
  EXPECT_EQ(changed, c.faded);
  EXPECT_FALSE(host->engine().routines().IsRunning(started));
}

TEST_F(AudioSettingsTest, NextMusicEndsWhenItsFadeOutHasEnded) {
  Build(kSingleSwitchScene);
  SoundMusicManager& manager = *SoundMusicManager::Instance();
  engine::AudioSource& tune = *manager.currentAudoSourceMusic;
  engine::RoutineHandle next = manager.StartRoutine(manager.NextMusic());
  int frames = 0;
  // From 0.6 the outer routine has to be still running before each frame until the fade reaches 0;
  // the cap keeps a stuck fade from looping forever.
  while (tune.volume > 0 && frames < 600) {
    EXPECT_TRUE(host->engine().routines().IsRunning(next)) << "at volume " << tune.volume;
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 30);
  // A few spare frames let the outer routine notice that its fade has ended.
  Frames(10);
  EXPECT_FALSE(host->engine().routines().IsRunning(next));
  EXPECT_TRUE(tune.isPlaying()) << "only faded out, not stopped";
}

// The tune's top level is 0.6, not 1: FadeOut starts from 0.6 but not from 0.5, FadeIn starts from
// 0 but not from 0.2 and ends at 0.6. NextMusic at 0.05 ends without touching the volume.
INSTANTIATE_TEST_SUITE_P(
    Gates, SingleSwitchFadeTest,
    ::testing::Values(GateCase{"NextMusicBelowATenthDoesNotFade", 0.05f, &SoundMusicManager::NextMusic, 0.05f, false},
                      GateCase{"FadeOutBelowTheTopDoesNothing", 0.5f, &SoundMusicManager::FadeOut, 0.5f, false},
                      GateCase{"FadeOutFromTheTop", 0.6f, &SoundMusicManager::FadeOut, 0.0f, true},
                      GateCase{"FadeInAboveZeroDoesNothing", 0.2f, &SoundMusicManager::FadeIn, 0.2f, false},
                      GateCase{"FadeInFromZero", 0.0f, &SoundMusicManager::FadeIn, 0.6f, true}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// --- what comes out of the device, through SDL's disk driver -----------------

// Root mean square over samples [from, to): of the recording, or of what is
// left of it once the music (from `offset` on) is taken away.
double Rms(const std::vector<int16_t>& recording, size_t from, size_t to, const std::vector<int16_t>* music = nullptr,
           size_t offset = 0) {
  // Cuts the range at the end of the recording; a range that is empty after that returns 0 instead
  // of dividing by zero.
  to = std::min(to, recording.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    // A double, because the difference of two 16-bit samples can reach 65535 and its square about
    // 4.3 billion, more than a 32-bit int holds.
    double s = recording[i];
    // i >= offset is tested first, since the unsigned difference would wrap below it. With an
    // offset of 100, sample 150 loses music sample 50; outside the music's length the recording
    // counts as it is.
    if (music && i >= offset && i - offset < music->size()) s -= (*music)[i - offset];
    sum += s * s;
  }
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

TEST_F(AudioSettingsTest, OnARealDeviceAGoalIsHeardAndSoundOffLeavesOnlyTheMusic) {
  const std::string recording =
      (fs::temp_directory_path() / ("glidepuck-sound-" + std::to_string(getpid()) + ".raw")).string();
  // Deletes the recording on the way out of the test, also after a skip or a failed ASSERT, which
  // return early. This form of remove reports through the error code, so a missing file does not
  // throw from the destructor.
  struct Remove {
    std::string path;
    ~Remove() {
      std::error_code ec;
      fs::remove(path, ec);
    }
  } cleanup{recording};
  {
    // SDL reads these when the device opens, so they are needed just for this block and are put
    // back at its end.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", recording);
    if (!engine::AudioDevice::Open()) GTEST_SKIP() << "SDL has no disk audio driver here";
  }
  Build();
  gameplay->hudState = HudState::Play;  // effects at the match level, as for a real goal
  Sounds().UpdateSoundStats();
  // Kept for later: the music has to be scaled by this same volume before it can be subtracted
  // from the recording.
  const int musicVolume = MusicSource().appliedVolume();
  ASSERT_GT(musicVolume, 0);
  // Frames in step with the device, which writes in real time; the marks are
  // sample positions in the recording.
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      host->RunFrame();
      SDL_Delay(16);
    }
  };
  // The file holds 4-byte samples with the channels interleaved, so its size divided by 4 is an
  // index into pcm.
  auto mark = [&] { return static_cast<size_t>(fs::file_size(recording)) / sizeof(float); };
  // 44100 * 2 samples are a second of stereo, so this is 11025 samples, or an eighth of a second.
  constexpr size_t kSettle = 44100 * 2 / 8;  // device and file buffers lag the marks

  play(30);
  const size_t musicOnly = mark();
  play(40);
  const size_t goal = mark();
  Sounds().PlayGoalSound();
  play(40);
  const size_t off = mark();
  sound.control->SetIsOn(false);  // also cuts the goal that is still sounding
  Sounds().PlayGoalSound();
  play(40);
  const size_t end = mark();
  // Closed before the file is read, so what the device still had to write is in it.
  engine::AudioDevice::Close();

  const std::vector<int16_t> pcm = Samples(recording);
  // 40 frames take at least 0.64 s, about 56000 samples; the 44100 asked for are half a second and
  // leave about 33000 after the settling time.
  ASSERT_GT(end, off + 44100) << "the device wrote too little";
  const std::vector<int16_t> music = AtVolume(GameSounds::Shared().musicMain->pcm(), musicVolume);
  const std::optional<size_t> at = FindMusic(pcm, music);
  ASSERT_TRUE(at.has_value()) << "the music is not in the recording";

  // Before the goal and after sound off, the recording is the music and nothing else.
  EXPECT_LT(Rms(pcm, musicOnly + kSettle, goal, &music, *at), 2.0);
  EXPECT_GT(Rms(pcm, goal + kSettle, off, &music, *at), 200.0) << "the goal is heard over the music";
  EXPECT_LT(Rms(pcm, off + kSettle, end, &music, *at), 2.0) << "with sound off no effect is heard";
  // The music is not subtracted here, so this fails if that stretch is silent.
  EXPECT_GT(Rms(pcm, off + kSettle, end), 300.0) << "the music goes on";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
