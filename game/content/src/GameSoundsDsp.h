// GameSoundsDsp: the small synthesizer the game's sounds are made with -
// band-limited wavetable oscillators, noise, filters, envelopes, a ping-pong
// delay and a feedback-delay-network reverb - all on 44100 Hz float buffers.
//
// Everything is deterministic (seeded noise, no timing), so a sound renders
// the same on any thread, and cheap enough to render at start-up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Quillon::Glidepuck::dsp {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

// Hz of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
inline size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
inline float Seconds(size_t frames) { return static_cast<float>(frames) / kRate; }
// The factor a level is multiplied by each frame to fall by 1/e in `seconds`.
inline float FallPerFrame(float seconds) { return std::exp(-1.0f / (seconds * kRate)); }
// A straight rise from 0 to 1 over the first `seconds`, then 1: an onset
// without a click, `t` seconds into the sound.
inline float Onset(float t, float seconds) { return std::min(1.0f, t / seconds); }

// Equal-power placement, -1 (left) .. +1 (right); unity on both sides at 0.
struct Pan {
  explicit Pan(float position);
  float left, right;
};

// Two channels of float samples, interleaved L R L R ...
struct Stereo {
  explicit Stereo(size_t frames = 0) : samples(2 * frames, 0.0f) {}
  size_t frames() const { return samples.size() / 2; }
  float& left(size_t frame) { return samples[2 * frame]; }
  float& right(size_t frame) { return samples[2 * frame + 1]; }
  // Adds a mono sample at `frame`.
  void Add(size_t frame, float value, Pan pan) {
    samples[2 * frame] += value * pan.left;
    samples[2 * frame + 1] += value * pan.right;
  }
  void Add(size_t frame, float left, float right) {
    samples[2 * frame] += left;
    samples[2 * frame + 1] += right;
  }
  float Peak() const;
  // Scales so the loudest sample sits at `peak` (0..1).
  void Normalize(float peak);

  std::vector<float> samples;
};

// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x1234567u) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  uint32_t state_;
};

enum class Wave { Sine, Saw, Square, Triangle };

// One period of a waveform, band-limited: for each octave of fundamental a
// table holds only the harmonics that stay below about 18 kHz.
class Wavetable {
 public:
  static constexpr int kSize = 2048;
  static const Wavetable& Get(Wave wave);
  // The table suited to a fundamental of `hz`.
  const float* For(float hz) const;

 private:
  static constexpr int kLevels = 12;
  explicit Wavetable(Wave wave) : wave_(wave) {}
  void Build(int level) const;

  Wave wave_;
  // Level n serves fundamentals up to 27.5 Hz * 2^n; each is built on first
  // use (sounds render on several threads at once).
  mutable std::once_flag built_[kLevels];
  mutable std::vector<float> levels_[kLevels];
};

// A wavetable oscillator. The phase is a 32-bit fraction of a cycle that
// wraps by itself; its top bits index the table, the rest interpolate.
class Osc {
 public:
  Osc(Wave wave, float hz, float phase = 0.0f)
      : table_(Wavetable::Get(wave).For(hz)), phase_(static_cast<uint32_t>(static_cast<double>(phase) * 4294967296.0)) {
    SetHz(hz);
  }
  void SetHz(float hz) { step_ = static_cast<uint32_t>(static_cast<int64_t>(hz * (4294967296.0f / kRate))); }
  float Next() {
    const uint32_t i = phase_ >> kFractionBits;
    const float frac = static_cast<float>(phase_ & kFractionMask) * (1.0f / (kFractionMask + 1));
    const float value = table_[i] + (table_[i + 1] - table_[i]) * frac;
    phase_ += step_;
    return value;
  }

 private:
  static constexpr int kFractionBits = 32 - 11;  // 2^11 = Wavetable::kSize
  static constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1;
  static_assert(Wavetable::kSize == 1 << (32 - kFractionBits), "the phase's top bits index the table");

  const float* table_;
  uint32_t phase_;
  uint32_t step_ = 0;
};

// State-variable filter (trapezoidal), stable under fast cutoff changes.
class Svf {
 public:
  Svf(float cutoffHz = 1000.0f, float q = 0.707f) { Set(cutoffHz, q); }
  void Set(float cutoffHz, float q);
  // One sample in; the three responses are read afterwards.
  void Process(float in) {
    float v3 = in - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low = v2;
    band = v1;
    high = in - k_ * v1 - v2;
  }
  float Low(float in) { Process(in); return low; }
  float Band(float in) { Process(in); return band; }
  float High(float in) { Process(in); return high; }

  float low = 0, band = 0, high = 0;

 private:
  float k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// One-pole smoother / low-pass.
class OnePole {
 public:
  explicit OnePole(float cutoffHz = 1000.0f) { Set(cutoffHz); }
  void Set(float cutoffHz) { a_ = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate); }
  float Low(float in) { return y_ += a_ * (in - y_); }
  float High(float in) { return in - Low(in); }

 private:
  float a_ = 0, y_ = 0;
};

// Attack-decay-sustain-release envelope as a function of time: linear
// attack, exponential decay towards the sustain level, exponential release
// once the gate (how long the note is held) closes. Times in seconds; decay
// and release are time constants (the level falls by 1/e in that time).
class Adsr {
 public:
  Adsr(float attack, float decay, float sustain, float release, float gate)
      : attack_(attack), decay_(std::max(decay, 1e-4f)), sustain_(sustain), release_(std::max(release, 1e-4f)),
        gate_(gate), atGate_(Held(gate)) {}
  float At(float t) const { return t < gate_ ? Held(t) : atGate_ * std::exp(-(t - gate_) / release_); }
  // Frames until the release has faded below -60 dB.
  size_t Length() const { return Frames(gate_ + 6.9f * release_); }

  // The envelope times `level` over frames [first, first + count) as a
  // straight line from its value at `first`: a block's envelope (see kBlock).
  struct Line {
    float value, step;  // at `first`, and added each frame
  };
  Line Across(size_t first, size_t count, float level = 1.0f) const {
    const float value = At(Seconds(first)) * level;
    return {value, (At(Seconds(first + count)) * level - value) / static_cast<float>(count)};
  }

 private:
  float Held(float t) const {
    if (t < attack_) return t / attack_;
    return sustain_ + (1.0f - sustain_) * std::exp(-(t - attack_) / decay_);
  }
  float attack_, decay_, sustain_, release_, gate_, atGate_;
};

// Slowly changing controls (envelopes, cutoffs) are computed once per block
// of this many frames and interpolated linearly in between.
constexpr size_t kBlock = 16;

// Walks `length` frames in blocks: block(first, count) for each.
template <class Block>
void ForBlocks(size_t length, Block&& block) {
  for (size_t first = 0; first < length; first += kBlock) block(first, std::min(kBlock, length - first));
}

// Stereo echo whose repeats alternate left and right, darkened each time.
class PingPongDelay {
 public:
  PingPongDelay(float seconds, float feedback, float dampHz);
  // One frame: dry input in, echoes (wet only) added into outL / outR.
  void Process(float inL, float inR, float& outL, float& outR);

 private:
  std::vector<float> left_, right_;
  size_t pos_ = 0;
  float feedback_;
  OnePole dampL_, dampR_;
};

// Eight-line feedback delay network reverb with input diffusion and
// frequency-dependent decay; mono in, stereo out (wet only). A half-rate
// reverb runs its network on every other frame (its tail is dark anyway) at
// half the cost, its output a frame and a half late.
class Reverb {
 public:
  // decaySeconds: time to fall by 60 dB; dampHz: where the tail starts to
  // darken; preDelaySeconds: gap before the first reflections; size scales
  // the room (delay lengths).
  Reverb(float decaySeconds, float dampHz, float preDelaySeconds = 0.012f, float size = 1.0f, bool halfRate = false);
  void Process(float in, float& outL, float& outR);

 private:
  void Step(float in, float& outL, float& outR);

  static constexpr int kLines = 8, kDiffusers = 3;
  // Every delay shares one write position in power-of-two rings.
  std::vector<float> lines_, diffusers_, preDelay_;
  size_t lineMask_ = 0, diffuserMask_ = 0, preMask_ = 0, write_ = 0;
  size_t lineDelay_[kLines], diffuserDelay_[kDiffusers], preDelayFrames_;
  size_t lineStride_, diffuserStride_;
  float gain_[kLines], damped_[kLines] = {};
  float damp_;
  bool halfRate_;
  bool odd_ = false;
  float pending_ = 0, lastL_ = 0, lastR_ = 0, prevL_ = 0, prevR_ = 0;
};

}  // namespace Quillon::Glidepuck::dsp
