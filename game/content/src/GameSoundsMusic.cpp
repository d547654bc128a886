#include "GameSoundsMusic.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace Quillon::Glidepuck {
namespace {

using namespace dsp;

constexpr size_t kBeat = static_cast<size_t>(kRate) * 60 / kMusicBpm;
static_assert(static_cast<size_t>(kRate) * 60 % kMusicBpm == 0 && kBeat % 2 == 0, "beats and eighths on whole frames");
constexpr size_t kBar = kBeat * 4;
// Sixteenth `n` of the loop, to the nearest frame.
constexpr size_t Sixteenth(size_t n) { return (n * kBeat + 2) / 4; }
constexpr size_t kHalfBar = kBar / 2;
constexpr size_t kLoop = kBar * kMusicBars;
// Effect tails that the end of the loop hands over to its start.
constexpr size_t kWarmUp = static_cast<size_t>(3 * kRate);

struct Chord {
  int bass;
  int pad[4];
  int arp[5];
};
// Two bars each: Am, F, C, G.
constexpr Chord kChords[4] = {
    {33, {57, 60, 64, 69}, {69, 72, 76, 81, 84}},
    {29, {53, 57, 60, 65}, {65, 69, 72, 77, 81}},
    {36, {55, 60, 64, 67}, {67, 72, 76, 79, 84}},
    {31, {55, 59, 62, 67}, {67, 71, 74, 79, 83}},
};
const Chord& ChordAtBar(size_t bar) { return kChords[(bar / 2) % 4]; }

size_t Wrap(size_t frame) {
  while (frame >= kLoop) frame -= kLoop;
  return frame;
}

// Side-chain pump: the pads and the bass dip after every kick (each half
// bar) and swell back.
class Pump {
 public:
  Pump() : gain_(kHalfBar) {
    for (size_t i = 0; i < kHalfBar; ++i) {
      const float t = Seconds(i);
      gain_[i] = 1.0f - 0.45f * (std::exp(-t / 0.12f) - std::exp(-t / 0.006f));
    }
  }
  float At(size_t frame) const { return gain_[frame % kHalfBar]; }

 private:
  std::vector<float> gain_;
};

// One group of parts, rendered on its own thread: its share of the mix and
// of the effect sends.
struct Mix {
  explicit Mix(bool echoes = false) : echo(echoes ? kLoop : 0, 0.0f) {}
  Stereo out{kLoop};
  std::vector<float> echo;                                      // into the ping-pong delay
  std::vector<float> reverb = std::vector<float>(kLoop, 0.0f);  // into the hall
};

// Runs `step` over the end of the loop to fill an effect's state, then over
// the whole loop keeping the output, so the effect's tail crosses the seam.
template <class Step>
void Looped(Step&& step) {
  for (size_t f = kLoop - kWarmUp; f < kLoop; ++f) step(f, false);
  for (size_t f = 0; f < kLoop; ++f) step(f, true);
}

// --- drums -----------------------------------------------------------------

std::vector<float> Kick() {
  std::vector<float> out(Frames(0.45));
  Noise noise(11);
  OnePole clickTone(2500.0f);
  Osc body(Wave::Sine, 46.0f);
  float pitch = 115.0f, amp = 1.0f, click = 0.6f;
  const float pitchFall = FallPerFrame(0.032f), ampFall = FallPerFrame(0.24f), clickFall = FallPerFrame(0.004f);
  for (size_t i = 0; i < out.size(); ++i) {
    body.SetHz(46.0f + pitch);
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.0015f * kRate));
    out[i] = (body.Next() * amp + clickTone.Low(noise.Next()) * click) * attack;
    pitch *= pitchFall;
    amp *= ampFall;
    click *= clickFall;
  }
  return out;
}

std::vector<float> Snare() {
  std::vector<float> out(Frames(0.5));
  Noise noise(23);
  Svf band(3200.0f, 0.6f);
  OnePole air(6000.0f);
  Osc toneA(Wave::Sine, 190.0f), toneB(Wave::Sine, 330.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    toneA.SetHz(190.0f * (1.0f + 0.25f * std::exp(-t / 0.01f)));
    const float tone = (0.55f * toneA.Next() + 0.3f * toneB.Next()) * std::exp(-t / 0.06f);
    const float n = noise.Next();
    const float hiss = (0.7f * band.Band(n) + 0.5f * air.High(n)) * std::exp(-t / 0.15f);
    out[i] = (tone + hiss) * Onset(t, 0.001f);
  }
  return out;
}

// Closed (short) or open hat, or with a long decay a soft crash.
std::vector<float> Metal(float decay, float seconds, float cutoff, uint32_t seed) {
  std::vector<float> out(Frames(seconds));
  Noise noise(seed);
  Svf high(cutoff, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = Seconds(i);
    const float fade = std::min(1.0f, static_cast<float>(out.size() - i) / (0.01f * kRate));
    out[i] = high.High(noise.Next()) * std::exp(-t / decay) * Onset(t, 0.0005f) * fade;
  }
  return out;
}

void Place(Mix& mix, const std::vector<float>& hit, size_t at, float gain, Pan pan, float reverbSend) {
  const float l = gain * pan.left, r = gain * pan.right, send = gain * reverbSend;
  for (size_t i = 0; i < hit.size(); ++i) {
    const size_t f = Wrap(at + i);
    mix.out.Add(f, hit[i] * l, hit[i] * r);
    mix.reverb[f] += hit[i] * send;
  }
}

void Drums(Mix& mix) {
  const auto kick = Kick(), snare = Snare();
  const auto closed = Metal(0.022f, 0.12f, 6200.0f, 5), open = Metal(0.14f, 0.6f, 6200.0f, 9);
  const auto crash = Metal(0.45f, 1.8f, 5200.0f, 13);
  const Pan centre(0.0f), snarePan(0.05f), hatPan(0.3f), crashPan(-0.3f);
  Noise humanize(77);
  for (size_t bar = 0; bar < kMusicBars; ++bar) {
    const size_t start = bar * kBar;
    if (bar % 4 == 0) Place(mix, crash, start, 0.09f, crashPan, 0.3f);  // the top of each phrase
    Place(mix, kick, start, 0.46f, centre, 0.0f);
    Place(mix, kick, start + 2 * kBeat, 0.46f, centre, 0.0f);
    if (bar % 4 == 3) Place(mix, kick, start + Sixteenth(14), 0.36f, centre, 0.0f);  // lift into the next phrase
    Place(mix, snare, start + kBeat, 0.36f, snarePan, 0.55f);
    Place(mix, snare, start + 3 * kBeat, 0.36f, snarePan, 0.55f);
    for (size_t step = 0; step < 16; step += 2) {
      const bool openHat = step == 14 && bar % 2 == 1;
      const float velocity = openHat ? 0.13f : (step % 4 == 2 ? 0.24f : 0.12f) * (1.0f + 0.15f * humanize.Next());
      Place(mix, openHat ? open : closed, start + Sixteenth(step), velocity, hatPan, 0.06f);
    }
  }
}

// A noise swell over the last two beats, rising into the top of the loop.
void Riser(Mix& mix) {
  Noise noise(61);
  Svf band;
  const size_t length = 2 * kBeat, start = kLoop - length;
  const Pan pan(0.0f);
  ForBlocks(length, [&](size_t first, size_t n) {
    const float x = static_cast<float>(first) / static_cast<float>(length);
    band.Set(500.0f * std::pow(16.0f, x), 1.4f);
    // Peaks just before the downbeat and is gone on it, so the seam stays smooth.
    const float level = 0.05f * x * x * std::min(1.0f, static_cast<float>(length - first) / (0.04f * kRate));
    for (size_t i = first; i < first + n; ++i) {
      const float v = band.Band(noise.Next()) * level;
      mix.out.Add(start + i, v, pan);
      mix.reverb[start + i] += v * 0.5f;
    }
  });
}

// --- tonal parts --------------------------------------------------------------

std::vector<float> BassNote(int midi) {
  const float hz = NoteHz(static_cast<float>(midi));
  Osc saw(Wave::Saw, hz), sub(Wave::Sine, hz);
  Svf filter;
  const Adsr amp(0.003f, 0.12f, 0.75f, 0.03f, 0.24f);
  std::vector<float> out(amp.Length());
  ForBlocks(out.size(), [&](size_t first, size_t n) {
    filter.Set(200.0f + 1500.0f * std::exp(-Seconds(first) / 0.07f), 1.1f);
    auto [e, de] = amp.Across(first, n);
    float block[kBlock];  // computed apart from the stores, so the voice's state stays in registers
    for (size_t i = 0; i < n; ++i, e += de) block[i] = filter.Low(0.75f * saw.Next() + 0.4f * sub.Next()) * e;
    std::copy(block, block + n, out.begin() + static_cast<std::ptrdiff_t>(first));
  });
  return out;
}

void Bass(Mix& mix, const Pump& pump) {
  static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  std::map<int, std::vector<float>> notes;  // every eighth of a pitch sounds alike: render each pitch once
  for (size_t eighth = 0; eighth < kMusicBars * 8; ++eighth) {
    const int midi = ChordAtBar(eighth / 8).bass + kPattern[eighth % 8];
    auto it = notes.find(midi);
    if (it == notes.end()) it = notes.emplace(midi, BassNote(midi)).first;
    const size_t start = eighth * kBeat / 2;
    for (size_t i = 0; i < it->second.size(); ++i) {
      const size_t f = Wrap(start + i);
      const float v = it->second[i] * 0.24f * pump.At(f);
      mix.out.Add(f, v, v);
    }
  }
}

// Each chord held for two bars: two detuned saws per note, one on each side,
// through a low-pass that opens and closes twice per loop.
// `random` carries the detuning phases from one chord to the next.
void PadChord(Mix& mix, const Pump& pump, Noise& random, size_t chord) {
  const Pan left(-0.65f), right(0.65f);
  const size_t start = chord * 2 * kBar;
  std::vector<Osc> sideA, sideB;
  for (int note : kChords[chord].pad) {
    const float hz = NoteHz(static_cast<float>(note));
    sideA.emplace_back(Wave::Saw, hz * 0.9948f, 0.5f * (random.Next() + 1.0f));
    sideB.emplace_back(Wave::Saw, hz * 1.0052f, 0.5f * (random.Next() + 1.0f));
  }
  const Adsr amp(0.45f, 1.6f, 0.7f, 0.3f, Seconds(2 * kBar) - 0.05f);
  Svf filterL, filterR;
  ForBlocks(amp.Length(), [&](size_t first, size_t n) {
    const float cutoff = 1900.0f + 900.0f * std::sin(4.0f * kPi * static_cast<float>(Wrap(start + first)) / kLoop);
    filterL.Set(cutoff, 0.9f);
    filterR.Set(cutoff, 0.9f);
    auto [e, de] = amp.Across(first, n, 0.075f);
    float l[kBlock], r[kBlock];
    for (size_t i = 0; i < n; ++i, e += de) {
      const float a = (sideA[0].Next() + sideA[1].Next() + sideA[2].Next() + sideA[3].Next()) * e;
      const float b = (sideB[0].Next() + sideB[1].Next() + sideB[2].Next() + sideB[3].Next()) * e;
      l[i] = filterL.Low(a * left.left + b * right.left);
      r[i] = filterR.Low(a * left.right + b * right.right);
    }
    for (size_t i = 0; i < n; ++i) {
      const size_t f = Wrap(start + first + i);
      const float g = pump.At(f);
      mix.out.Add(f, l[i] * g, r[i] * g);
      mix.reverb[f] += (l[i] + r[i]) * 0.12f;
    }
  });
}

// One arpeggio pluck: square and saw through a low-pass, quick decay.
std::vector<float> Pluck(int midi, float cutoff) {
  const float hz = NoteHz(static_cast<float>(midi));
  Osc square(Wave::Square, hz), saw(Wave::Saw, hz * 1.003f);
  OnePole tone(cutoff);
  std::vector<float> out(Frames(0.42));
  const float decay = FallPerFrame(0.085f);
  const size_t attack = Frames(0.002), fade = Frames(0.02);
  float env = 0.0f;
  ForBlocks(out.size(), [&](size_t first, size_t n) {
    float block[kBlock];
    for (size_t j = 0; j < n; ++j) {
      const size_t i = first + j;
      env = i < attack ? static_cast<float>(i + 1) / static_cast<float>(attack) : env * decay;
      const float tail = std::min(1.0f, static_cast<float>(out.size() - i) / static_cast<float>(fade));
      block[j] = tone.Low(0.6f * square.Next() + 0.4f * saw.Next()) * env * tail;
    }
    std::copy(block, block + n, out.begin() + static_cast<std::ptrdiff_t>(first));
  });
  return out;
}

// Each pitch of the arpeggio rendered dark and bright (once); the swell blends between them.
using Plucks = std::map<int, std::pair<std::vector<float>, std::vector<float>>>;
constexpr size_t kArpeggioSteps = kMusicBars * 16;

// The arpeggio's sixteenths from `firstStep` up to `endStep`.
void Arpeggio(Mix& mix, Plucks& plucks, size_t firstStep, size_t endStep) {
  static constexpr int kPattern[16] = {0, 1, 2, 3, 1, 2, 3, 4, 0, 1, 2, 3, 2, 3, 4, 3};
  const Pan sides[2] = {Pan(-0.35f), Pan(0.35f)};
  for (size_t step = firstStep; step < endStep; ++step) {
    const size_t start = Sixteenth(step);
    const int midi = ChordAtBar(step / 16).arp[kPattern[step % 16]];
    auto it = plucks.find(midi);
    if (it == plucks.end()) it = plucks.emplace(midi, std::make_pair(Pluck(midi, 2600.0f), Pluck(midi, 6000.0f))).first;
    const auto& [dark, bright] = it->second;
    // Swells once per loop, brightest in the second half; downbeats a little stronger.
    const float swell = 0.5f - 0.5f * std::cos(2.0f * kPi * static_cast<float>(start) / kLoop);
    const float velocity = (step % 4 == 0 ? 1.0f : 0.78f) * (0.6f + 0.4f * swell) * 0.12f;
    const float wDark = velocity * (1.0f - swell), wBright = velocity * swell;
    const Pan& pan = sides[step % 2];
    for (size_t i = 0; i < dark.size(); ++i) {
      const size_t f = Wrap(start + i);
      const float v = dark[i] * wDark + bright[i] * wBright;
      mix.out.Add(f, v, pan);
      mix.echo[f] += v * 0.7f;
    }
  }
}

struct LeadNote {
  float beat, midi, beats;
};
// Over the C and G bars: a call, then its answer stepping down to the A of the next loop.
constexpr LeadNote kMelody[] = {
    {0, 76, 1.5f}, {1.5f, 79, 0.5f}, {2, 76, 1}, {3, 74, 1}, {4, 72, 3}, {7, 74, 1},
    {8, 74, 1.5f}, {9.5f, 71, 0.5f}, {10, 74, 1}, {11, 79, 1}, {12, 76, 2}, {14, 74, 1}, {15, 71, 1},
};
constexpr size_t kMelodyNotes = sizeof(kMelody) / sizeof(kMelody[0]);

// The lead's notes from `firstNote` up to `endNote`.
void Lead(Mix& mix, size_t firstNote, size_t endNote) {
  const Pan pan(0.1f);
  constexpr float kLevel = 0.15f;
  for (size_t note = firstNote; note < endNote; ++note) {
    const LeadNote& n = kMelody[note];
    const float hz = NoteHz(n.midi);
    Osc saw(Wave::Saw, hz), triangle(Wave::Triangle, hz * 0.5f), vibrato(Wave::Sine, 5.2f);
    Svf filter(2600.0f, 0.8f);
    const Adsr amp(0.02f, 0.4f, 0.7f, 0.18f, n.beats * Seconds(kBeat) - 0.03f);
    const size_t start = 4 * kBar + static_cast<size_t>(n.beat * kBeat);
    ForBlocks(amp.Length(), [&](size_t first, size_t count) {
      const float t = Seconds(first);
      const float depth = std::min(1.0f, std::max(0.0f, t - 0.2f) * 3.0f) * 0.006f;
      auto [e, de] = amp.Across(first, count, kLevel);
      float block[kBlock];
      for (size_t i = 0; i < count; ++i, e += de) {
        const float bend = 1.0f + depth * vibrato.Next();
        saw.SetHz(hz * bend);
        triangle.SetHz(hz * 0.5f * bend);
        block[i] = filter.Low(0.7f * saw.Next() + 0.5f * triangle.Next()) * e;
      }
      for (size_t i = 0; i < count; ++i) {
        const size_t f = Wrap(start + first + i);
        mix.out.Add(f, block[i], pan);
        mix.echo[f] += block[i] * 0.45f;
        mix.reverb[f] += block[i] * 0.35f;
      }
    });
  }
}

}  // namespace

size_t MusicLoopFrames() { return kLoop; }

struct MusicLoopRender::State {
  const Pump pump;
  Mix rhythm, pads, melody{true};
  Noise padPhases{2024};
  Plucks plucks;
  Stereo result{0};
};

namespace {
// Lets go of a group's buffers once the mixdown has taken them.
void Free(Mix& mix) {
  mix.out.samples = {};
  mix.echo = {};
  mix.reverb = {};
}
}  // namespace

// The buffers (some 30 MB) are made by the first step that runs, so a render
// whose steps are all skipped (the loop read back from the cache) costs nothing.
struct MusicLoopRender::Held {
  std::once_flag made;
  std::unique_ptr<State> state;
  State* Get() {
    std::call_once(made, [this] { state = std::make_unique<State>(); });
    return state.get();
  }
};

MusicLoopRender::MusicLoopRender() : held_(std::make_shared<Held>()) {}

std::vector<std::vector<MusicLoopRender::Step>> MusicLoopRender::Groups() const {
  const std::shared_ptr<Held> h = held_;
  std::vector<Step> rhythm{[h] { Drums(h->Get()->rhythm); },
                           [h] {
                             State* s = h->Get();
                             Riser(s->rhythm);
                             Bass(s->rhythm, s->pump);
                           }};
  std::vector<Step> pads;
  for (size_t chord = 0; chord < kMusicBars / 2; ++chord) {
    pads.push_back([h, chord] {
      State* s = h->Get();
      PadChord(s->pads, s->pump, s->padPhases, chord);
    });
  }
  // In halves: the longest parts, each half a step of its own.
  std::vector<Step> melody{[h] { Arpeggio(h->Get()->melody, h->Get()->plucks, 0, kArpeggioSteps / 2); },
                           [h] {
                             Arpeggio(h->Get()->melody, h->Get()->plucks, kArpeggioSteps / 2, kArpeggioSteps);
                           },
                           [h] { Lead(h->Get()->melody, 0, kMelodyNotes / 2); },
                           [h] { Lead(h->Get()->melody, kMelodyNotes / 2, kMelodyNotes); },
                           [h] {
                             // Dotted-eighth ping-pong echo on the arpeggio and lead.
                             PingPongDelay delay(3.0f * Seconds(kBeat) / 4.0f, 0.38f, 3200.0f);
                             Mix& melody = h->Get()->melody;
                             Looped([&](size_t f, bool keep) {
                               float l = 0, r = 0;
                               delay.Process(melody.echo[f], melody.echo[f], l, r);
                               if (keep) {
                                 melody.out.Add(f, l * 0.5f, r * 0.5f);
                                 melody.reverb[f] += (l + r) * 0.08f;
                               }
                             });
                           }};
  return {std::move(rhythm), std::move(pads), std::move(melody)};
}

std::vector<MusicLoopRender::Step> MusicLoopRender::Mixdown() const {
  const std::shared_ptr<Held> h = held_;
  return {[h] {
            State* s = h->Get();
            // Into the rhythm group's buffers: the other groups are added to it.
            Mix& mix = s->rhythm;
            const Mix& pads = s->pads;
            const Mix& melody = s->melody;
            for (size_t f = 0; f < kLoop; ++f) mix.reverb[f] += pads.reverb[f] + melody.reverb[f];
            for (size_t i = 0; i < mix.out.samples.size(); ++i) {
              mix.out.samples[i] += pads.out.samples[i] + melody.out.samples[i];
            }
            Free(s->pads);
            Free(s->melody);
            s->plucks.clear();
          },
          [h] {
            State* s = h->Get();
            // One hall for everything.
            Mix& mix = s->rhythm;
            Reverb hall(2.4f, 5200.0f, 0.02f, 1.0f, true);
            Looped([&](size_t f, bool keep) {
              float l = 0, r = 0;
              hall.Process(mix.reverb[f], l, r);
              if (keep) mix.out.Add(f, l * 0.55f, r * 0.55f);
            });
            mix.out.Normalize(0.891f);  // -1 dBFS
            s->result = std::move(mix.out);
            Free(mix);
          }};
}

Stereo MusicLoopRender::Take() const { return held_->state ? std::move(held_->state->result) : Stereo{0}; }

Stereo RenderMusicLoop() {
  const MusicLoopRender render;
  for (const std::vector<MusicLoopRender::Step>& group : render.Groups()) {
    for (const MusicLoopRender::Step& step : group) step();
  }
  for (const MusicLoopRender::Step& step : render.Mixdown()) step();
  return render.Take();
}

}  // namespace Quillon::Glidepuck
