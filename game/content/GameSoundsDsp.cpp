/*
 * Building blocks for synthesizing sound one sample at a time: panning, stereo buffers,
 * band-limited waves, a filter, an envelope, an echo and a reverb. The generators and effects
 * carry state from call to call, so samples must be fed in order and each voice needs its own
 * instance. The echo and the reverb add to the outputs they are given, so callers clear those
 * first or mix into them on purpose.
 */
#include "game/content/GameSoundsDsp.h"

#include <algorithm>

namespace Quillon::Glidepuck::dsp {

Pan::Pan(float position) {
  // Maps -1..1 to a quarter circle, so left² + right² stays 2 at every position: the centre gives
  // 1 and 1, hard left 1.414 and 0.
  const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  left = std::cos(angle) * 1.41421356f;
  right = std::sin(angle) * 1.41421356f;
}

std::vector<float> Stereo::Interleaved(float gain) const {
  std::vector<float> out(frames() * 2);
  for (size_t i = 0; i < frames(); ++i) {
    out[2 * i] = left[i] * gain;
    out[2 * i + 1] = right[i] * gain;
  }
  return out;
}

float Stereo::Peak() const {
  float peak = 0;
  for (size_t i = 0; i < frames(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  return peak;
}

void Stereo::Normalize(float peak) {
  const float current = Peak();
  // Silence has no peak to scale, and dividing by it would fill the buffers with invalid numbers.
  if (current <= 0) return;
  const float gain = peak / current;
  for (size_t i = 0; i < frames(); ++i) {
    left[i] *= gain;
    right[i] *= gain;
  }
}

const Wavetable& Wavetable::Get(Wave wave) {
  static const Wavetable sine(Wave::Sine), saw(Wave::Saw), square(Wave::Square), triangle(Wave::Triangle);
  switch (wave) {
    case Wave::Sine: return sine;
    case Wave::Saw: return saw;
    case Wave::Square: return square;
    case Wave::Triangle: return triangle;
  }
  return sine;
}

const float* Wavetable::For(float hz) const {
  int level = 0;
  while (level < 11 && 27.5f * static_cast<float>(1 << level) < hz) ++level;
  // Tables are built on first use, so this const method still changes levels_.
  if (levels_.size() <= static_cast<size_t>(level)) levels_.resize(static_cast<size_t>(level) + 1);
  std::vector<float>& table = levels_[static_cast<size_t>(level)];
  if (!table.empty()) return table.data();

  // Harmonics below ~18 kHz for the highest fundamental this level serves,
  // softened towards the top (Lanczos) so the waves do not ring.
  const float top = 27.5f * static_cast<float>(1 << level);
  // The count follows the octave's top, not hz, so one table suits the whole octave. A 440 Hz note
  // gets level 4, top 440 and 40 harmonics.
  const int harmonics = wave_ == Wave::Sine ? 1 : std::clamp(static_cast<int>(18000.0f / top), 1, 128);
  std::vector<float> coefficient(static_cast<size_t>(harmonics) + 1, 0.0f);
  for (int k = 1; k <= harmonics; ++k) {
    const float x = kPi * static_cast<float>(k) / static_cast<float>(harmonics + 1);
    // A single harmonic skips the softening, which would otherwise cut a lone sine to 0.64 of its
    // level.
    const float sigma = harmonics > 1 ? std::sin(x) / x : 1.0f;
    float c = 0;
    switch (wave_) {
      case Wave::Sine: c = 1.0f; break;
      case Wave::Saw: c = (k % 2 ? 2.0f : -2.0f) / (kPi * static_cast<float>(k)); break;
      case Wave::Square: c = k % 2 ? 4.0f / (kPi * static_cast<float>(k)) : 0.0f; break;
      case Wave::Triangle:
        c = k % 2 ? ((k / 2) % 2 ? -8.0f : 8.0f) / (kPi * kPi * static_cast<float>(k * k)) : 0.0f;
        break;
    }
    coefficient[static_cast<size_t>(k)] = c * sigma;
  }
  table.assign(kSize + 1, 0.0f);
  for (int j = 0; j < kSize; ++j) {
    // sin(k x) by the recurrence sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x).
    const double x = 2.0 * 3.14159265358979323846 * j / kSize;
    const double twoCos = 2.0 * std::cos(x);
    double previous = 0.0, current = std::sin(x), sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) {
      sum += coefficient[static_cast<size_t>(k)] * current;
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
    }
    table[static_cast<size_t>(j)] = static_cast<float>(sum);
  }
  // The extra last sample repeats the first, so reading one past the end of the cycle needs no
  // wrap.
  table[kSize] = table[0];
  return table.data();
}

void Svf::Set(float cutoffHz, float q) {
  // The tangent runs off to infinity at half the sample rate, hence the upper limit. Only
  // coefficients change here, so the cutoff can be moved while a sound runs.
  const float g = std::tan(kPi * std::clamp(cutoffHz, 10.0f, 0.45f * kRate) / kRate);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// The attack is linear; decay and release are time constants, the time to cover 63% of the way.
// The length allows 9.3 release constants after the gate, by which the level has dropped about 81
// dB and can be cut without a click.
Adsr::Adsr(float attack, float decay, float sustain, float release, float gate)
    : attackStep_(attack > 0 ? 1.0f / (attack * kRate) : 1.0f),
      decayMul_(std::exp(-1.0f / (std::max(decay, 1e-4f) * kRate))),
      sustain_(sustain),
      releaseMul_(std::exp(-1.0f / (std::max(release, 1e-4f) * kRate))),
      gateFrames_(Frames(gate)),
      length_(Frames(gate + 9.3f * std::max(release, 1e-4f))) {}

float Adsr::Next() {
  if (frame_++ < gateFrames_) {
    if (attacking_) {
      value_ += attackStep_;
      if (value_ >= 1.0f) {
        value_ = 1.0f;
        attacking_ = false;
      }
    } else {
      value_ = sustain_ + (value_ - sustain_) * decayMul_;
    }
  } else {
    // Release starts from whatever level was reached, even in mid-attack, so there is no jump at
    // the gate's end.
    value_ *= releaseMul_;
  }
  return value_;
}

PingPongDelay::PingPongDelay(float seconds, float feedback, float dampHz)
    : left_(std::max<size_t>(Frames(seconds), 1), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback),
      dampL_(dampHz),
      dampR_(dampHz) {}

void PingPongDelay::Process(float inL, float inR, float& outL, float& outR) {
  // Read before the write below, these samples are one full delay old. Input enters the left line
  // only and each line feeds the other: with feedback 0.38 an impulse returns left at 1, right at
  // 0.38, then left at 0.14, before damping.
  const float dl = left_[pos_], dr = right_[pos_];
  outL += dl;
  outR += dr;
  left_[pos_] = 0.5f * (inL + inR) + feedback_ * dampR_.Low(dr);
  right_[pos_] = feedback_ * dampL_.Low(dl);
  if (++pos_ == left_.size()) pos_ = 0;
}

float Reverb::Allpass::Process(float in, float g) {
  const float delayed = buffer[pos];
  const float v = in + g * delayed;
  buffer[pos] = v;
  if (++pos == buffer.size()) pos = 0;
  // Subtracting g * v cancels the colouring of the feedback, so the diffuser smears sound in time
  // and leaves the level of each frequency alone.
  return delayed - g * v;
}

Reverb::Reverb(float decaySeconds, float dampHz, float preDelaySeconds, float size)
    : preDelay_(std::max<size_t>(Frames(preDelaySeconds), 1), 0.0f) {
  static constexpr int kDiffusers[3] = {142, 107, 379};
  static constexpr int kLines[8] = {1423, 1637, 1811, 1949, 2239, 2473, 2767, 3083};
  for (int i = 0; i < 3; ++i) diffusers_[i].buffer.assign(static_cast<size_t>(kDiffusers[i]), 0.0f);
  for (int i = 0; i < 8; ++i) {
    // The floor of 16 keeps a tiny size from leaving an empty buffer, which Process could not
    // index.
    const size_t length = std::max<size_t>(static_cast<size_t>(static_cast<float>(kLines[i]) * size), 16);
    lines_[i].buffer.assign(length, 0.0f);
    // Each pass through a line of this length loses its share of 60 dB per decay time.
    lines_[i].gain = std::pow(10.0f, -3.0f * static_cast<float>(length) / (decaySeconds * kRate));
    lines_[i].damp.Set(dampHz);
  }
}

void Reverb::Process(float in, float& outL, float& outR) {
  float x = preDelay_[prePos_];
  preDelay_[prePos_] = in;
  if (++prePos_ == preDelay_.size()) prePos_ = 0;
  for (Allpass& diffuser : diffusers_) x = diffuser.Process(x, 0.6f);

  float y[8];
  // All eight lines are read before any is written, and each damping filter runs once per frame
  // because the call advances it.
  for (int i = 0; i < 8; ++i) y[i] = lines_[i].damp.Low(lines_[i].buffer[lines_[i].pos]);
  outL += 0.35f * (y[0] - y[2] + y[4] - y[6]);
  outR += 0.35f * (y[1] - y[3] + y[5] - y[7]);
  // Hadamard mixing (lossless), then each line's decay.
  float h[8];
  for (int i = 0; i < 8; ++i) h[i] = y[i];
  // Three rounds of sums and differences, over spans 1, 2 and 4, make each output a signed sum of
  // all eight lines. That multiplies the energy by 8, so without kNorm the feedback would grow
  // instead of dying away.
  for (int span = 1; span < 8; span *= 2) {
    for (int i = 0; i < 8; i += 2 * span) {
      for (int j = i; j < i + span; ++j) {
        const float a = h[j], b = h[j + span];
        h[j] = a + b;
        h[j + span] = a - b;
      }
    }
  }
  constexpr float kNorm = 0.35355339f;  // 1 / sqrt(8)
  for (int i = 0; i < 8; ++i) {
    Line& line = lines_[i];
    line.buffer[line.pos] = (h[i] * kNorm) * line.gain + (i % 2 ? x : -x) * 0.5f;
    if (++line.pos == line.buffer.size()) line.pos = 0;
  }
}

}  // namespace Quillon::Glidepuck::dsp
