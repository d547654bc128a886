/*
 * Builds the oscillator tables, filter coefficients, echo and reverb that voices run through one
 * sample at a time. A waveform table is computed the first time a pitch range asks for it and is
 * then shared between threads, while filters, delays and reverbs keep their own state and need
 * their frames fed in order. The two effects add their wet signal to the caller's outputs, so
 * those must already hold zero or a mix. Peak scaling works on a finished stereo buffer.
 */
#include "GameSoundsDsp.h"

#include <algorithm>

namespace Quillon::Glidepuck::dsp {

Pan::Pan(float position) {
  // Maps -1..1 onto a quarter circle. Position 0 gives pi/4, where cosine and sine are both
  // 0.7071, so the factor 1.4142 brings each side to 1; hard right gives about 0 and 1.4142.
  const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  left = std::cos(angle) * 1.41421356f;
  right = std::sin(angle) * 1.41421356f;
}

float Stereo::Peak() const {
  float peak = 0;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

void Stereo::Normalize(float peak) {
  const float current = Peak();
  // A silent or empty buffer has no peak to divide by and stays as it is.
  if (current <= 0) return;
  const float gain = peak / current;
  for (float& v : samples) v *= gain;
}

const Wavetable& Wavetable::Get(Wave wave) {
  // Construction only stores the wave kind. The statics live until the program ends, so the raw
  // table pointers an oscillator keeps stay valid.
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
  // Picks the first level whose top reaches hz: 440 Hz gives level 4 (27.5 * 16), 441 Hz gives
  // level 5. Pitches beyond the last level use the last one.
  int level = 0;
  while (level < kLevels - 1 && 27.5f * static_cast<float>(1 << level) < hz) ++level;
  // Threads asking for the same level wait here until it is filled. It is never resized
  // afterwards, so the returned pointer holds.
  std::call_once(built_[level], [this, level] { Build(level); });
  return levels_[level].data();
}

void Wavetable::Build(int level) const {
  std::vector<float>& table = levels_[level];

  // Harmonics below ~18 kHz for the highest fundamental this level serves,
  // softened towards the top (Lanczos) so the waves do not ring.
  const float top = 27.5f * static_cast<float>(1 << level);
  // Level 4 has a top of 440 Hz and gets 40 harmonics. Level 0 would get 654 and is capped at 128;
  // the highest levels would get 0 and keep the fundamental.
  const int harmonics = wave_ == Wave::Sine ? 1 : std::clamp(static_cast<int>(18000.0f / top), 1, 128);
  std::vector<float> coefficient(static_cast<size_t>(harmonics) + 1, 0.0f);
  for (int k = 1; k <= harmonics; ++k) {
    const float x = kPi * static_cast<float>(k) / static_cast<float>(harmonics + 1);
    // A lone harmonic skips the softening, which would otherwise scale it to 2/pi.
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
  // The extra entry repeats the first, so interpolating from the last index reads across the wrap
  // without a bounds check.
  table[kSize] = table[0];
}

void Svf::Set(float cutoffHz, float q) {
  // The clamp keeps the tangent's argument below pi/2, where it would blow up. Only coefficients
  // change here, not the filter's memory, so the cutoff can move in mid-sound.
  const float g = std::tan(kPi * std::clamp(cutoffHz, 10.0f, 0.45f * kRate) / kRate);
  k_ = 1.0f / std::max(q, 0.05f);
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

PingPongDelay::PingPongDelay(float seconds, float feedback, float dampHz)
    : left_(std::max<size_t>(Frames(seconds), 1), 0.0f),
      right_(left_.size(), 0.0f),
      feedback_(feedback),
      dampL_(dampHz),
      dampR_(dampHz) {}

void PingPongDelay::Process(float inL, float inR, float& outL, float& outR) {
  const float dl = left_[pos_], dr = right_[pos_];
  outL += dl;
  outR += dr;
  // Input enters the left line only, and each line feeds the other. A click is heard left after
  // one delay, then right after two, scaled by the feedback and darkened.
  left_[pos_] = 0.5f * (inL + inR) + feedback_ * dampR_.Low(dr);
  right_[pos_] = feedback_ * dampL_.Low(dl);
  if (++pos_ == left_.size()) pos_ = 0;
}

namespace {
// Strictly above n: 379 gives 512, and 512 would give 1024. A delay of n therefore never masks to
// the slot being written.
size_t PowerOfTwoAbove(size_t n) {
  size_t p = 1;
  while (p <= n) p *= 2;
  return p;
}
}  // namespace

Reverb::Reverb(float decaySeconds, float dampHz, float preDelaySeconds, float size, bool halfRate)
    : halfRate_(halfRate) {
  const float rate = halfRate ? kRate / 2.0f : static_cast<float>(kRate);
  // Halving the rate also halves the lengths in samples, so the delays last as long in seconds.
  size *= rate / kRate;
  static constexpr int kDiffuserLengths[kDiffusers] = {142, 107, 379};
  static constexpr int kLineLengths[kLines] = {1423, 1637, 1811, 1949, 2239, 2473, 2767, 3083};
  size_t longest = 0;
  for (int i = 0; i < kLines; ++i) {
    // For example, at half rate and size 1 the first line has 711 samples; with a 2.4 s decay its
    // gain is about 0.91 per pass.
    lineDelay_[i] = std::max<size_t>(static_cast<size_t>(static_cast<float>(kLineLengths[i]) * size), 16);
    longest = std::max(longest, lineDelay_[i]);
    // Each pass through a line of this length loses its share of 60 dB per decay time.
    gain_[i] = std::pow(10.0f, -3.0f * static_cast<float>(lineDelay_[i]) / (decaySeconds * rate));
  }
  lineStride_ = PowerOfTwoAbove(longest);
  lineMask_ = lineStride_ - 1;
  lines_.assign(lineStride_ * kLines, 0.0f);
  for (int i = 0; i < kDiffusers; ++i) {
    diffuserDelay_[i] = static_cast<size_t>(static_cast<float>(kDiffuserLengths[i]) * rate / kRate);
  }
  diffuserStride_ = PowerOfTwoAbove(379);
  diffuserMask_ = diffuserStride_ - 1;
  diffusers_.assign(diffuserStride_ * kDiffusers, 0.0f);
  preDelayFrames_ = std::max<size_t>(static_cast<size_t>(preDelaySeconds * rate), 1);
  preMask_ = PowerOfTwoAbove(preDelayFrames_) - 1;
  preDelay_.assign(preMask_ + 1, 0.0f);
  damp_ = 1.0f - std::exp(-2.0f * kPi * dampHz / rate);
}

void Reverb::Process(float in, float& outL, float& outR) {
  if (!halfRate_) {
    Step(in, outL, outR);
    return;
  }
  if (!odd_) {
    // Even frame: the last network output; the pair's first input waits.
    pending_ = in;
    outL += lastL_;
    outR += lastR_;
  } else {
    // Odd frame: one network step on the pair's mean; output halfway
    // between the previous step and this one.
    prevL_ = lastL_;
    prevR_ = lastR_;
    // Step adds to its outputs, so they are cleared to hold this step alone.
    lastL_ = lastR_ = 0;
    Step(0.5f * (pending_ + in), lastL_, lastR_);
    outL += 0.5f * (prevL_ + lastL_);
    outR += 0.5f * (prevR_ + lastR_);
  }
  odd_ = !odd_;
}

void Reverb::Step(float in, float& outL, float& outR) {
  // Unsigned wrap-around makes the masked subtractions below valid from the first frame: 0 - 142
  // masked with 511 is slot 370.
  const size_t w = write_++;
  preDelay_[w & preMask_] = in;
  float x = preDelay_[(w - preDelayFrames_) & preMask_];
  // Diffusion: three all-pass filters smear the attack into a dense wash.
  for (int i = 0; i < kDiffusers; ++i) {
    float* ring = &diffusers_[static_cast<size_t>(i) * diffuserStride_];
    const float delayed = ring[(w - diffuserDelay_[i]) & diffuserMask_];
    const float v = x + 0.6f * delayed;
    ring[w & diffuserMask_] = v;
    x = delayed - 0.6f * v;
  }
  float y[kLines];
  for (int i = 0; i < kLines; ++i) {
    const float delayed = lines_[static_cast<size_t>(i) * lineStride_ + ((w - lineDelay_[i]) & lineMask_)];
    // The low-pass sits inside the loop, so highs lose more on every pass than lows.
    damped_[i] += damp_ * (delayed - damped_[i]);
    y[i] = damped_[i];
  }
  outL += 0.35f * (y[0] - y[2] + y[4] - y[6]);
  outR += 0.35f * (y[1] - y[3] + y[5] - y[7]);
  // Hadamard mixing (lossless), then each line's decay and the new input.
  const float a0 = y[0] + y[1], a1 = y[0] - y[1], a2 = y[2] + y[3], a3 = y[2] - y[3];
  const float a4 = y[4] + y[5], a5 = y[4] - y[5], a6 = y[6] + y[7], a7 = y[6] - y[7];
  const float b0 = a0 + a2, b1 = a1 + a3, b2 = a0 - a2, b3 = a1 - a3;
  const float b4 = a4 + a6, b5 = a5 + a7, b6 = a4 - a6, b7 = a5 - a7;
  const float h[kLines] = {b0 + b4, b1 + b5, b2 + b6, b3 + b7, b0 - b4, b1 - b5, b2 - b6, b3 - b7};
  constexpr float kNorm = 0.35355339f;  // 1 / sqrt(8)
  for (int i = 0; i < kLines; ++i) {
    // Written only after every line has been read, so the mix uses one moment in time. Alternating
    // input signs keep the lines from starting out identical.
    lines_[static_cast<size_t>(i) * lineStride_ + (w & lineMask_)] = h[i] * kNorm * gain_[i] + (i % 2 ? x : -x) * 0.5f;
  }
}

}  // namespace Quillon::Glidepuck::dsp
