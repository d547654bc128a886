#include "game/content/GameSounds.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameSoundsDsp.h"
#include "GameSoundsMusic.h"
#include "KeptSamples.h"
#include "engine/core/EngineContext.h"
#include "engine/core/JobPool.h"
#include "engine/core/RunSlot.h"

namespace Quillon::Glidepuck {
namespace {

using namespace dsp;

// A short fade at both ends (no click where the sound starts or is cut off),
// then the level: the loudest sample at `peak`.
void Finish(Stereo& sound, float peak) {
  const size_t in = std::min(Frames(0.0005), sound.frames()), out = std::min(Frames(0.02), sound.frames());
  for (size_t i = 0; i < in; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(in);
    sound.left(i) *= g;
    sound.right(i) *= g;
  }
  for (size_t i = 0; i < out; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(out);
    sound.left(sound.frames() - 1 - i) *= g;
    sound.right(sound.frames() - 1 - i) *= g;
  }
  sound.Normalize(peak);
}

// A struck body: decaying sine modes, each {Hz, seconds to fall by 1/e, level}.
struct Mode {
  float hz, decay, level;
};

class ModeBank {
 public:
  explicit ModeBank(const std::vector<Mode>& modes) {
    for (const Mode& m : modes) {
      oscillators_.emplace_back(Wave::Sine, m.hz);
      level_.push_back(m.level);
      fall_.push_back(FallPerFrame(m.decay));
    }
  }
  float Next() {
    float sum = 0;
    for (size_t m = 0; m < oscillators_.size(); ++m) {
      sum += oscillators_[m].Next() * level_[m];
      level_[m] *= fall_[m];
    }
    return sum;
  }

 private:
  std::vector<Osc> oscillators_;
  std::vector<float> level_, fall_;
};

// Adds the wet signal of `room` fed with `send` x the sound itself.
void AddRoom(Stereo& sound, Reverb room, float send) {
  for (size_t i = 0; i < sound.frames(); ++i) {
    float l = 0, r = 0;
    room.Process((sound.left(i) + sound.right(i)) * 0.5f * send, l, r);
    sound.Add(i, l, r);
  }
}

// --- impacts ----------------------------------------------------------------

// A sound the same on both sides: `sample(t)` for each frame, t seconds in.
template <class Sample>
Stereo Centred(size_t frames, Sample&& sample) {
  Stereo sound(frames);
  for (size_t i = 0; i < sound.frames(); ++i) sound.left(i) = sound.right(i) = sample(Seconds(i));
  return sound;
}

Stereo ClickMenu(size_t frames) {
  Noise noise(7);
  Svf air(4200.0f, 1.2f);
  Osc tick(Wave::Sine, 2350.0f), body(Wave::Sine, 1180.0f), partial(Wave::Sine, 2960.0f);
  Stereo sound = Centred(frames, [&](float t) {
    body.SetHz(1180.0f * (1.0f + 0.1f * std::exp(-t / 0.004f)));
    return 0.5f * tick.Next() * std::exp(-t / 0.0035f) + 0.55f * body.Next() * std::exp(-t / 0.016f) +
           0.16f * partial.Next() * std::exp(-t / 0.009f) + 0.4f * air.Band(noise.Next()) * std::exp(-t / 0.0025f);
  });
  AddRoom(sound, Reverb(0.22f, 7000.0f, 0.003f, 0.3f), 0.35f);
  return sound;
}

Stereo HitBorder(size_t frames) {
  Noise noise(31);
  Svf knock(1400.0f, 0.9f);
  OnePole contact(6000.0f);
  const std::vector<Mode> modes = {
      {410, 0.05f, 0.45f}, {870, 0.038f, 0.4f}, {1530, 0.026f, 0.34f}, {2410, 0.016f, 0.22f}, {3650, 0.01f, 0.1f}};
  ModeBank bank(modes);
  double thumpPhase = 0;
  Stereo sound = Centred(frames, [&](float t) {
    thumpPhase += (165.0 + 60.0 * std::exp(-t / 0.01f)) / kRate;
    const float thump = std::sin(static_cast<float>(2.0 * 3.14159265358979 * thumpPhase)) * std::exp(-t / 0.035f) * 0.4f;
    const float n = noise.Next();
    const float rattle = knock.Band(n) * std::exp(-t / 0.014f) * 1.1f + contact.High(n) * std::exp(-t / 0.0025f) * 0.35f;
    return thump + bank.Next() + rattle;
  });
  AddRoom(sound, Reverb(0.35f, 6000.0f, 0.006f, 0.5f), 0.3f);
  return sound;
}

Stereo PuckHit(size_t frames) {
  Noise noise(53);
  Svf crack(3000.0f, 1.5f), snap(5200.0f, 0.8f);
  const std::vector<Mode> modes = {
      {330, 0.03f, 0.4f}, {1250, 0.035f, 0.45f}, {2130, 0.025f, 0.33f}, {3270, 0.018f, 0.24f}, {4650, 0.012f, 0.14f}};
  ModeBank bank(modes);
  Stereo sound = Centred(frames, [&](float t) {
    const float n = noise.Next();
    const float click = snap.Band(n) * std::exp(-t / 0.003f) * 0.8f + crack.Band(n) * std::exp(-t / 0.008f) * 0.55f;
    return bank.Next() + click;
  });
  AddRoom(sound, Reverb(0.3f, 7000.0f, 0.005f, 0.45f), 0.28f);
  return sound;
}

// --- jingles ----------------------------------------------------------------

// A synth voice: two detuned saws (optionally a square an octave down) through
// a low-pass that opens with the note, spread left and right.
struct VoiceShape {
  float attack = 0.008f, decay = 0.25f, sustain = 0.7f, release = 0.25f;
  float cutoff = 900.0f, cutoffEnv = 3500.0f, cutoffDecay = 0.25f;
  float detune = 0.006f;  // fraction of the pitch
  float spread = 0.5f;
  float vibrato = 0.0f;   // fraction of the pitch
  float subLevel = 0.0f;
  float glide = 0.0f;     // pitch fall over the note, fraction
};

void AddVoice(Stereo& out, std::vector<float>* send, float startSeconds, float midi, float gateSeconds, float level,
              const VoiceShape& shape) {
  const float hz = NoteHz(midi);
  Osc a(Wave::Saw, hz * (1.0f - shape.detune)), b(Wave::Saw, hz * (1.0f + shape.detune));
  Osc sub(Wave::Square, hz * 0.5f), lfo(Wave::Sine, 5.5f);
  Svf filterL, filterR;
  const Adsr amp(shape.attack, shape.decay, shape.sustain, shape.release, gateSeconds);
  const Pan left(-shape.spread), right(shape.spread);
  const size_t start = Frames(startSeconds);
  const size_t length = std::min(amp.Length(), out.frames() - std::min(start, out.frames()));
  const bool bends = shape.vibrato > 0 || shape.glide > 0;
  ForBlocks(length, [&](size_t first, size_t n) {
    const float t = Seconds(first);
    const float cutoff = shape.cutoff + shape.cutoffEnv * std::exp(-t / shape.cutoffDecay);
    filterL.Set(cutoff, 0.8f);
    filterR.Set(cutoff, 0.8f);
    auto [e, de] = amp.Across(first, n, level);
    const float depth = shape.vibrato * std::min(1.0f, std::max(0.0f, t - 0.15f) * 4.0f);
    const float fall = 1.0f - shape.glide * std::min(1.0f, t / gateSeconds);
    float blockA[kBlock], blockB[kBlock];  // computed apart from the stores, so the voice's state stays in registers
    for (size_t i = 0; i < n; ++i, e += de) {
      if (bends) {
        const float bend = (1.0f + depth * lfo.Next()) * fall;
        a.SetHz(hz * (1.0f - shape.detune) * bend);
        b.SetHz(hz * (1.0f + shape.detune) * bend);
        sub.SetHz(hz * 0.5f * bend);
      }
      const float s = shape.subLevel > 0 ? shape.subLevel * sub.Next() : 0.0f;
      blockA[i] = filterL.Low(a.Next() + s) * e;
      blockB[i] = filterR.Low(b.Next() + s) * e;
    }
    for (size_t i = 0; i < n; ++i) {
      const float va = blockA[i], vb = blockB[i];
      const size_t f = start + first + i;
      out.Add(f, va * left.left + vb * right.left, va * left.right + vb * right.right);
      if (send) (*send)[f] += (va + vb) * 0.5f;
    }
  });
}

// A glassy bell: sine partials at inharmonic ratios with their own decays.
void AddBell(Stereo& out, std::vector<float>* send, float startSeconds, float midi, float level, float pan, float decay) {
  const float hz = NoteHz(midi);
  const std::vector<Mode> partials = {{hz, decay, 1.0f}, {hz * 2.76f, decay * 0.4f, 0.35f}, {hz * 5.4f, decay * 0.18f, 0.15f}};
  ModeBank bank(partials);
  const Pan p(pan);
  const size_t start = Frames(startSeconds);
  const size_t length = std::min(Frames(decay * 6.0f), out.frames() - std::min(start, out.frames()));
  for (size_t i = 0; i < length; ++i) {
    const float t = Seconds(i);
    const float v = bank.Next() * level * Onset(t, 0.002f);
    out.Add(start + i, v, p);
    if (send) (*send)[start + i] += v;
  }
}

void AddNoiseSweep(Stereo& out, float startSeconds, float seconds, float fromHz, float toHz, float level) {
  Noise noise(97);
  Svf band;
  const size_t start = Frames(startSeconds), length = Frames(seconds);
  for (size_t i = 0; i < length && start + i < out.frames(); ++i) {
    const float x = static_cast<float>(i) / length;
    if (i % 16 == 0) band.Set(fromHz * std::pow(toHz / fromHz, x), 1.2f);
    const float v = band.Band(noise.Next()) * std::sin(kPi * x) * level;
    out.Add(start + i, v, Pan(-0.6f + 1.2f * x));
  }
}

void AddKick(Stereo& out, float startSeconds, float level) {
  Noise noise(3);
  OnePole tone(3000.0f);
  const size_t start = Frames(startSeconds);
  double phase = 0;
  for (size_t i = 0; i < Frames(0.5) && start + i < out.frames(); ++i) {
    const float t = Seconds(i);
    phase += (48.0 + 120.0 * std::exp(-t / 0.03f)) / kRate;
    const float v = std::sin(static_cast<float>(2.0 * 3.14159265358979 * phase)) * std::exp(-t / 0.25f) +
                    tone.Low(noise.Next()) * std::exp(-t / 0.03f) * 0.5f;
    out.Add(start + i, v * level * Onset(t, 0.001f), Pan(0.0f));
  }
}

void AddCymbal(Stereo& out, std::vector<float>* send, float startSeconds, float seconds, float level) {
  Noise noiseL(41), noiseR(43);
  Svf highL(6500.0f, 0.6f), highR(6500.0f, 0.6f);
  const size_t start = Frames(startSeconds);
  for (size_t i = 0; i < Frames(seconds) && start + i < out.frames(); ++i) {
    const float t = Seconds(i);
    const float e = std::exp(-t / (seconds * 0.25f)) * level * Onset(t, 0.002f);
    const float l = highL.High(noiseL.Next()) * e, r = highR.High(noiseR.Next()) * e;
    out.Add(start + i, l, r);
    if (send) (*send)[start + i] += (l + r) * 0.5f;
  }
}

// Runs a stereo sum of `dry` and a hall fed by `send` into `dry` itself.
void AddHall(Stereo& dry, const std::vector<float>& send, float decay, float wet) {
  Reverb hall(decay, 5000.0f, 0.02f, 1.0f, true);
  for (size_t i = 0; i < dry.frames(); ++i) {
    float l = 0, r = 0;
    hall.Process(send[i], l, r);
    dry.Add(i, l * wet, r * wet);
  }
}

// The goal's impact lands this long after the puck crosses the line: the hit
// that scored (often the post) has died away by then, so the two never peak
// together. The sweep rises into it from the first moment.
constexpr float kGoalLeadIn = 0.08f;

Stereo Goal(size_t frames) {
  Stereo sound(frames);
  std::vector<float> send(sound.frames(), 0.0f);
  const float at = kGoalLeadIn;
  AddKick(sound, at, 0.55f);
  AddNoiseSweep(sound, 0.0f, at + 0.55f, 900.0f, 7000.0f, 0.35f);
  const VoiceShape stab{
      .decay = 0.35f, .sustain = 0.35f, .release = 0.3f, .cutoff = 800.0f, .cutoffEnv = 6000.0f, .cutoffDecay = 0.3f};
  for (int note : {48, 60, 67, 72, 76, 79}) AddVoice(sound, &send, at, static_cast<float>(note), 0.8f, 0.12f, stab);
  const int sparkle[] = {84, 88, 91, 96, 100};
  for (int k = 0; k < 5; ++k) {
    AddBell(sound, &send, at + 0.06f + 0.07f * static_cast<float>(k), static_cast<float>(sparkle[k]), 0.12f,
            k % 2 ? 0.5f : -0.5f, 0.35f);
  }
  AddCymbal(sound, &send, at, 1.6f, 0.18f);
  AddHall(sound, send, 1.6f, 0.5f);
  return sound;
}

// A goal let in: a dull thud instead of the goal's kick, a falling sweep, and
// two low minor stabs that sink a step, with bells stepping down.
Stereo ConcededGoal(size_t frames) {
  Stereo sound(frames);
  std::vector<float> send(sound.frames(), 0.0f);
  const float at = kGoalLeadIn;
  const VoiceShape thud{.attack = 0.002f,
                        .decay = 0.18f,
                        .sustain = 0.0f,
                        .release = 0.1f,
                        .cutoff = 180.0f,
                        .cutoffEnv = 500.0f,
                        .cutoffDecay = 0.05f,
                        .spread = 0.0f,
                        .subLevel = 0.6f,
                        .glide = 0.3f};
  AddVoice(sound, nullptr, at, 33, 0.25f, 0.5f, thud);
  AddNoiseSweep(sound, 0.0f, at + 0.6f, 5000.0f, 500.0f, 0.25f);
  VoiceShape stab{.decay = 0.4f,
                  .sustain = 0.3f,
                  .release = 0.35f,
                  .cutoff = 500.0f,
                  .cutoffEnv = 2200.0f,
                  .cutoffDecay = 0.2f,
                  .subLevel = 0.3f};
  for (int note : {52, 59, 64, 67}) AddVoice(sound, &send, at + 0.02f, static_cast<float>(note), 0.22f, 0.12f, stab);
  stab.glide = 0.04f;
  for (int note : {50, 57, 62, 65}) AddVoice(sound, &send, at + 0.3f, static_cast<float>(note), 0.6f, 0.12f, stab);
  const int falling[] = {76, 72, 69, 64};
  for (int k = 0; k < 4; ++k) {
    AddBell(sound, &send, at + 0.1f + 0.11f * static_cast<float>(k), static_cast<float>(falling[k]), 0.08f,
            k % 2 ? 0.4f : -0.4f, 0.4f);
  }
  AddHall(sound, send, 1.4f, 0.45f);
  return sound;
}

Stereo Win(size_t frames) {
  Stereo sound(frames);
  std::vector<float> send(sound.frames(), 0.0f);
  const VoiceShape brass{
      .cutoff = 1000.0f, .cutoffEnv = 3800.0f, .cutoffDecay = 0.2f, .spread = 0.3f, .subLevel = 0.3f};
  VoiceShape held = brass;
  held.vibrato = 0.006f;
  held.decay = 0.6f;
  held.sustain = 0.8f;
  held.release = 0.35f;
  const VoiceShape pad{.attack = 0.03f,
                       .release = 0.4f,
                       .cutoff = 700.0f,
                       .cutoffEnv = 1800.0f,
                       .cutoffDecay = 0.5f,
                       .spread = 0.7f,
                       .subLevel = 0.0f};
  // G C E | G - E | C (held): a rising call that lands on the octave.
  struct Note {
    float at, midi, gate;
  };
  const Note melody[] = {{0.0f, 67, 0.15f}, {0.18f, 72, 0.15f}, {0.36f, 76, 0.15f}, {0.54f, 79, 0.32f},
                         {0.9f, 76, 0.15f}, {1.08f, 84, 1.25f}};
  for (const Note& n : melody) {
    AddVoice(sound, &send, n.at, n.midi, n.gate, 0.16f, n.gate > 1.0f ? held : brass);
    AddBell(sound, &send, n.at, n.midi + 12.0f, 0.05f, 0.4f, 0.3f);
  }
  for (int note : {60, 64, 67}) AddVoice(sound, &send, 0.0f, static_cast<float>(note), 0.4f, 0.06f, brass);
  for (int note : {62, 67, 71}) AddVoice(sound, &send, 0.54f, static_cast<float>(note), 0.3f, 0.06f, brass);
  for (int note : {48, 55, 60, 64, 67, 72}) AddVoice(sound, &send, 1.08f, static_cast<float>(note), 1.3f, 0.06f, pad);
  VoiceShape bass = brass;
  bass.spread = 0.0f;
  bass.cutoff = 400.0f;
  bass.cutoffEnv = 900.0f;
  AddVoice(sound, nullptr, 0.0f, 36, 0.45f, 0.08f, bass);
  AddVoice(sound, nullptr, 0.54f, 43, 0.3f, 0.08f, bass);
  AddVoice(sound, nullptr, 1.08f, 36, 1.3f, 0.09f, bass);
  AddKick(sound, 0.0f, 0.3f);
  AddKick(sound, 0.54f, 0.25f);
  AddKick(sound, 1.08f, 0.4f);
  AddCymbal(sound, &send, 1.08f, 1.8f, 0.12f);
  AddHall(sound, send, 1.8f, 0.45f);
  return sound;
}

Stereo Lose(size_t frames) {
  Stereo sound(frames);
  std::vector<float> send(sound.frames(), 0.0f);
  const VoiceShape soft{.attack = 0.02f,
                        .decay = 0.3f,
                        .sustain = 0.6f,
                        .release = 0.2f,
                        .cutoff = 600.0f,
                        .cutoffEnv = 1400.0f,
                        .cutoffDecay = 0.15f,
                        .spread = 0.3f,
                        .subLevel = 0.35f};
  VoiceShape last = soft;
  last.vibrato = 0.01f;
  last.glide = 0.03f;
  last.decay = 0.8f;
  last.release = 0.35f;
  // G F# F ... E, sinking, over an A minor chord.
  const float steps[] = {67, 66, 65};
  for (int k = 0; k < 3; ++k) AddVoice(sound, &send, 0.38f * static_cast<float>(k), steps[k], 0.3f, 0.15f, soft);
  AddVoice(sound, &send, 1.14f, 64, 1.1f, 0.16f, last);
  VoiceShape pad = soft;
  pad.attack = 0.25f;
  pad.decay = 1.0f;
  pad.sustain = 0.7f;
  pad.release = 0.4f;
  pad.subLevel = 0.0f;
  pad.spread = 0.7f;
  for (int note : {57, 60, 64}) AddVoice(sound, &send, 1.14f, static_cast<float>(note), 1.0f, 0.05f, pad);
  VoiceShape bass = soft;
  bass.spread = 0.0f;
  bass.cutoff = 300.0f;
  bass.cutoffEnv = 500.0f;
  AddVoice(sound, nullptr, 1.14f, 33, 1.1f, 0.11f, bass);
  AddBell(sound, &send, 1.14f, 76, 0.04f, -0.3f, 0.5f);
  AddHall(sound, send, 1.5f, 0.45f);
  return sound;
}

// Peaks of the effects, linear (see the mix in GameSounds.h).
constexpr float kHitPeak = 0.63f;    // -4 dBFS
constexpr float kGoalPeak = 0.56f;   // -5 dBFS: room for the tail of the hit that scored (also the goal let in)
constexpr float kEventPeak = 0.63f;  // -4 dBFS: win, lose
constexpr float kClickPeak = 0.45f;  // -7 dBFS

struct Effect {
  const char* name;
  double seconds;
  Stereo (*render)(size_t frames);
  float peak;  // the loudest sample: clicks sit lower than hits and jingles
};

using KeptPtr = std::shared_ptr<const KeptSamples>;

// `name`'s samples as kept by an earlier run in `kept`, if they are.
std::optional<std::vector<float>> ReadKept(const KeptPtr& kept, const char* name, size_t frames) {
  return kept ? kept->Load(name, frames * 2) : std::nullopt;
}

void Keep(const KeptPtr& kept, const char* name, const std::vector<float>& samples) {
  if (kept) kept->Save(name, samples);
}

// A stereo clip of `frames` frames, read back from `kept` when it holds it,
// else made by `make` (and kept there). The clip holds the store, so a job
// making it may finish after its run.
std::shared_ptr<engine::AudioClip> Kept(const KeptPtr& kept, const char* name, size_t frames,
                                        std::function<std::vector<float>()> make) {
  return engine::AudioClip::FromGenerator(name, static_cast<int64_t>(frames), 2, kRate, [kept, name, frames, make] {
    if (std::optional<std::vector<float>> samples = ReadKept(kept, name, frames)) return std::move(*samples);
    std::vector<float> samples = make();
    Keep(kept, name, samples);
    return samples;
  });
}

constexpr const char* kMusicName = "MusicMain";

// Queues the music on `pool`: read back in a job of its own, else rendered in
// parts side by side (or slice by slice) and mixed down once they are done.
void MusicOn(engine::JobPool& pool, const std::shared_ptr<engine::AudioClip>& clip, const KeptPtr& kept) {
  using Step = engine::JobPool::Step;
  // Straight into its 16-bit samples, a piece at a time: no room is made for the floats.
  const engine::JobPool::Handle read = pool.Submit([clip, kept] {
    if (!kept) return;
    if (std::optional<std::vector<int16_t>> pcm = kept->LoadPcm(kMusicName, MusicLoopFrames() * 2)) {
      clip->SupplyPcm(std::move(*pcm));
    }
  });
  // Each step is skipped once the clip has its samples (read back, or asked for and made meanwhile).
  auto unlessMade = [clip](std::vector<Step> steps) {
    for (Step& step : steps) {
      step = [clip, step = std::move(step)] {
        if (!clip->ready()) step();
      };
    }
    return steps;
  };
  const MusicLoopRender render;
  std::vector<engine::JobPool::Handle> groups;
  for (std::vector<Step>& group : render.Groups()) groups.push_back(pool.Submit(unlessMade(std::move(group)), {read}));
  std::vector<Step> mixdown = render.Mixdown();
  mixdown.push_back([clip, render, kept] {
    std::vector<float> samples = render.Take().samples;
    Keep(kept, kMusicName, samples);
    clip->Supply(std::move(samples));
  });
  clip->MadeBy(pool.Submit(unlessMade(std::move(mixdown)), groups));
}

std::shared_ptr<engine::AudioClip> Lazy(const KeptPtr& kept, const Effect& effect) {
  const size_t frames = Frames(effect.seconds);
  return Kept(kept, effect.name, frames, [effect, frames] {
    Stereo sound = effect.render(frames);
    Finish(sound, effect.peak);
    return std::move(sound.samples);
  });
}

}  // namespace

GameSounds GameSounds::Make(std::shared_ptr<const KeptSamples> kept) {
  GameSounds sounds;
  sounds.clickMenu = Lazy(kept, {"ClickMenu", 0.11, ClickMenu, kClickPeak});
  sounds.hitBorder = Lazy(kept, {"HitBorder", 0.32, HitBorder, kHitPeak});
  sounds.puckHit = Lazy(kept, {"PuckHit", 0.26, PuckHit, kHitPeak});
  sounds.goal = Lazy(kept, {"Goal", 2.38, Goal, kGoalPeak});
  sounds.concededGoal = Lazy(kept, {"GoalConceded", 2.0, ConcededGoal, kGoalPeak});
  sounds.win = Lazy(kept, {"Win", 3.1, Win, kEventPeak});
  sounds.lose = Lazy(kept, {"Lose", 2.8, Lose, kEventPeak});
  // Left as rendered: a fade at its ends would break the seam.
  sounds.musicMain = Kept(kept, kMusicName, MusicLoopFrames(), [] { return RenderMusicLoop().samples; });
  sounds.keptIn = std::move(kept);
  return sounds;
}

const std::vector<GameSounds::Listing>& GameSounds::Listed() {
  // The music first: the longest to render.
  static const std::vector<Listing> listed{
      {&GameSounds::musicMain, Place::Music}, {&GameSounds::goal, Place::Goal},
      {&GameSounds::win, Place::Menu},        {&GameSounds::lose, Place::Menu},
      {&GameSounds::clickMenu, Place::Menu},  {&GameSounds::hitBorder, Place::Match},
      {&GameSounds::puckHit, Place::Match},   {&GameSounds::concededGoal, Place::Goal},
  };
  return listed;
}
// A clip added to the set and left out of the list above would escape the mix test.
static_assert(sizeof(GameSounds) == 8 * sizeof(std::shared_ptr<engine::AudioClip>) + sizeof(KeptPtr),
              "every clip of GameSounds is listed in GameSounds::Listed()");

void GameSounds::PrepareOn(engine::JobPool& pool) const {
  for (const Listing& listing : Listed()) {
    const std::shared_ptr<engine::AudioClip>& clip = this->*listing.clip;
    if (clip->ready() || clip->beingMade()) continue;
    if (listing.clip == &GameSounds::musicMain) {
      MusicOn(pool, clip, keptIn);
    } else {
      clip->MadeBy(pool.Submit([clip] { clip->Prepare(); }));
    }
  }
}

bool GameSounds::made() const {
  return std::all_of(Listed().begin(), Listed().end(), [this](const Listing& l) { return (this->*l.clip)->ready(); });
}

namespace {

// The run's set and where it keeps its clips (PrepareSoon's folder).
struct RunSounds {
  KeptPtr kept;
  std::optional<GameSounds> sounds;
};

RunSounds* ThisRun() {
  if (!engine::EngineContext::Find()) return nullptr;
  return &engine::RunSlot<GameSounds, RunSounds>::Get("the game's sounds");
}

}  // namespace

const GameSounds& GameSounds::Shared() {
  if (RunSounds* run = ThisRun()) {
    if (!run->sounds) run->sounds = Make(run->kept);
    return *run->sounds;
  }
  // Outside a run (tests of the sounds themselves): the clips are the same in every run.
  static const GameSounds outsideRuns = Make();
  return outsideRuns;
}

std::string GameSounds::DefaultKeptFolder(const engine::AppIdentity& identity) {
  return KeptSamples::DefaultFolder(identity);
}

void GameSounds::PrepareSoon(const std::string& keptFolder) {
  RunSounds& run = engine::RunSlot<GameSounds, RunSounds>::Get("the game's sounds");
  if (!run.sounds && !run.kept && !keptFolder.empty()) {
    run.kept = std::make_shared<const KeptSamples>(keptFolder, GLIDEPUCK_SOUND_VERSION);
  }
  Shared().PrepareOn(engine::JobPool::ForRun());
}

}  // namespace Quillon::Glidepuck
