#include "game/content/GameSoundsMusic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace Quillon::Glidepuck {
namespace {

using namespace dsp;

constexpr size_t kBeat = static_cast<size_t>(kRate) * 60 / kMusicBpm;  // 26460 frames
constexpr size_t kSixteenth = kBeat / 4;
constexpr size_t kBar = kBeat * 4;
constexpr size_t kLoop = kBar * kMusicBars;
// Effect tails that the end of the loop hands over to its start.
constexpr size_t kWarmUp = static_cast<size_t>(5 * kRate);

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

struct Mix {
  Stereo dry{kLoop};   // drums, dry arpeggio and lead
  Stereo pads{kLoop};  // through the breathing filter
  Stereo duck{kLoop};  // pads and bass, pumped by the kick
  Stereo echo{kLoop};  // into the ping-pong delay
  std::vector<float> reverb = std::vector<float>(kLoop, 0.0f);  // mono send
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
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += (46.0 + 115.0 * std::exp(-t / 0.032f)) / kRate;
    const float body = std::sin(static_cast<float>(2.0 * 3.14159265358979 * phase)) * std::exp(-t / 0.30f);
    const float click = clickTone.Low(noise.Next()) * std::exp(-t / 0.004f) * 0.6f;
    const float attack = std::min(1.0f, t / 0.0015f);
    out[i] = (body + click) * attack;
  }
  return out;
}

std::vector<float> Snare() {
  std::vector<float> out(Frames(0.5));
  Noise noise(23);
  Svf band(2600.0f, 0.6f);
  OnePole air(7000.0f);
  Osc toneA(Wave::Sine, 190.0f), toneB(Wave::Sine, 330.0f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    toneA.SetHz(190.0f * (1.0f + 0.25f * std::exp(-t / 0.01f)));
    const float tone = (0.55f * toneA.Next() + 0.3f * toneB.Next()) * std::exp(-t / 0.06f);
    const float n = noise.Next();
    const float hiss = (0.7f * band.Band(n) + 0.35f * air.High(n)) * std::exp(-t / 0.15f);
    out[i] = (tone + hiss) * std::min(1.0f, t / 0.001f);
  }
  return out;
}

std::vector<float> Hat(float decay, float seconds, uint32_t seed) {
  std::vector<float> out(Frames(seconds));
  Noise noise(seed);
  Svf high(7800.0f, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    out[i] = high.High(noise.Next()) * std::exp(-t / decay) * std::min(1.0f, t / 0.0005f);
  }
  return out;
}

void Place(const std::vector<float>& hit, size_t at, float gain, Pan pan, Mix& mix, float reverbSend) {
  for (size_t i = 0; i < hit.size(); ++i) {
    mix.dry.Add(at + i, hit[i] * gain, pan);
    if (reverbSend > 0) mix.reverb[(at + i) % kLoop] += hit[i] * gain * reverbSend;
  }
}

void Drums(Mix& mix) {
  const auto kick = Kick(), snare = Snare(), closed = Hat(0.022f, 0.12f, 5), open = Hat(0.14f, 0.6f, 9);
  Noise humanize(77);
  for (size_t bar = 0; bar < kMusicBars; ++bar) {
    const size_t start = bar * kBar;
    Place(kick, start, 0.62f, Pan(0.0f), mix, 0.0f);
    Place(kick, start + 2 * kBeat, 0.62f, Pan(0.0f), mix, 0.0f);
    if (bar % 4 == 3) Place(kick, start + 14 * kSixteenth, 0.45f, Pan(0.0f), mix, 0.0f);  // lift into the next phrase
    Place(snare, start + kBeat, 0.34f, Pan(0.05f), mix, 0.55f);
    Place(snare, start + 3 * kBeat, 0.34f, Pan(0.05f), mix, 0.55f);
    for (size_t step = 0; step < 16; step += 2) {
      const bool offBeat = step % 4 == 2;
      const float velocity = (offBeat ? 0.2f : 0.1f) * (1.0f + 0.15f * humanize.Next());
      const bool openHat = step == 14 && bar % 2 == 1;
      Place(openHat ? open : closed, start + step * kSixteenth, openHat ? 0.13f : velocity, Pan(0.3f), mix, 0.06f);
    }
  }
}

// --- tonal parts --------------------------------------------------------------

void Bass(Mix& mix) {
  static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  const float gate = 0.26f;
  for (size_t eighth = 0; eighth < kMusicBars * 8; ++eighth) {
    const size_t start = eighth * 2 * kSixteenth;
    const float hz = NoteHz(static_cast<float>(ChordAtBar(eighth / 8).bass + kPattern[eighth % 8]));
    Osc saw(Wave::Saw, hz), sub(Wave::Sine, hz);
    Svf filter;
    Adsr amp(0.003f, 0.12f, 0.75f, 0.03f, gate);
    const size_t length = amp.Length();
    for (size_t i = 0; i < length; ++i) {
      if (i % 16 == 0) {
        const float t = static_cast<float>(i) / kRate;
        filter.Set(200.0f + 1500.0f * std::exp(-t / 0.07f), 1.1f);
      }
      const float v = filter.Low(0.75f * saw.Next() + 0.55f * sub.Next()) * amp.Next() * 0.34f;
      mix.duck.Add(start + i, v, Pan(0.0f));
    }
  }
}

void Pads(Mix& mix, Noise& random) {
  const Pan left(-0.65f), right(0.65f);
  for (size_t chord = 0; chord < kMusicBars / 2; ++chord) {
    const size_t start = chord * 2 * kBar;
    const float gate = static_cast<float>(2 * kBar) / kRate - 0.05f;
    for (int note : kChords[chord].pad) {
      const float hz = NoteHz(static_cast<float>(note));
      Osc a(Wave::Saw, hz * 0.9948f, 0.5f * (random.Next() + 1.0f));
      Osc b(Wave::Saw, hz * 1.0052f, 0.5f * (random.Next() + 1.0f));
      Adsr amp(0.45f, 1.6f, 0.7f, 0.3f, gate);
      const size_t length = amp.Length();
      for (size_t i = 0; i < length; ++i) {
        const float e = amp.Next() * 0.05f;
        const float va = a.Next() * e, vb = b.Next() * e;
        size_t f = start + i;
        while (f >= kLoop) f -= kLoop;
        mix.pads.left[f] += va * left.left + vb * right.left;
        mix.pads.right[f] += va * left.right + vb * right.right;
        mix.reverb[f] += (va + vb) * 0.12f;
      }
    }
  }
}

void Arpeggio(Mix& mix) {
  static constexpr int kPattern[16] = {0, 1, 2, 3, 1, 2, 3, 4, 0, 1, 2, 3, 2, 3, 4, 3};
  const Pan sides[2] = {Pan(-0.35f), Pan(0.35f)};
  const size_t length = Frames(0.55);
  for (size_t step = 0; step < kMusicBars * 16; ++step) {
    const size_t start = step * kSixteenth;
    const float hz = NoteHz(static_cast<float>(ChordAtBar(step / 16).arp[kPattern[step % 16]]));
    // Swells once per loop; downbeats a little stronger.
    const float swell = 0.75f + 0.25f * std::sin(2.0f * kPi * static_cast<float>(start) / kLoop - 0.5f * kPi);
    const float velocity = (step % 4 == 0 ? 1.0f : 0.78f) * swell * 0.085f;
    Osc square(Wave::Square, hz), saw(Wave::Saw, hz * 1.003f);
    OnePole tone(2400.0f + 1400.0f * swell);
    float env = 0.0f;
    const float decay = std::exp(-1.0f / (0.085f * kRate));
    const size_t attack = Frames(0.002);
    for (size_t i = 0; i < length; ++i) {
      env = i < attack ? static_cast<float>(i + 1) / attack : env * decay;
      const float v = tone.Low(0.6f * square.Next() + 0.4f * saw.Next()) * env * velocity;
      const Pan& pan = sides[step % 2];
      mix.dry.Add(start + i, v, pan);
      mix.echo.Add(start + i, v * 0.7f, pan);
    }
  }
}

void Lead(Mix& mix) {
  struct Note {
    float beat, midi, beats;
  };
  // Over the C and G bars: a call, then its answer stepping down to the A of the next loop.
  static constexpr Note kMelody[] = {
      {0, 76, 1.5f}, {1.5f, 79, 0.5f}, {2, 76, 1}, {3, 74, 1}, {4, 72, 3}, {7, 74, 1},
      {8, 74, 1.5f}, {9.5f, 71, 0.5f}, {10, 74, 1}, {11, 79, 1}, {12, 76, 2}, {14, 74, 1}, {15, 71, 1},
  };
  const size_t first = 4 * kBar;
  const Pan pan(0.1f);
  for (const Note& note : kMelody) {
    const size_t start = first + static_cast<size_t>(note.beat * kBeat);
    const float hz = NoteHz(note.midi);
    Osc saw(Wave::Saw, hz), triangle(Wave::Triangle, hz * 0.5f), vibrato(Wave::Sine, 5.2f);
    Svf filter(2600.0f, 0.8f);
    Adsr amp(0.02f, 0.4f, 0.7f, 0.22f, note.beats * kBeat / kRate - 0.03f);
    const size_t length = amp.Length();
    for (size_t i = 0; i < length; ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float depth = std::min(1.0f, std::max(0.0f, t - 0.2f) * 3.0f) * 0.006f;
      const float bend = 1.0f + depth * vibrato.Next();
      saw.SetHz(hz * bend);
      triangle.SetHz(hz * 0.5f * bend);
      const float v = filter.Low(0.7f * saw.Next() + 0.5f * triangle.Next()) * amp.Next() * 0.11f;
      mix.dry.Add(start + i, v, pan);
      mix.echo.Add(start + i, v * 0.45f, pan);
      mix.reverb[(start + i) % kLoop] += v * 0.35f;
    }
  }
}

}  // namespace

Stereo RenderMusicLoop() {
  auto T=[](){return std::chrono::duration<double,std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();};
  double t0=T();
  Mix mix;
  double t1=T(); std::fprintf(stderr,"alloc %.1f\n",t1-t0);
  Noise random(2024);
  Drums(mix); double t2=T(); std::fprintf(stderr,"drums %.1f\n",t2-t1);
  Bass(mix); double t3=T(); std::fprintf(stderr,"bass %.1f\n",t3-t2);
  Pads(mix, random); double t4=T(); std::fprintf(stderr,"pads %.1f\n",t4-t3);
  Arpeggio(mix); double t5=T(); std::fprintf(stderr,"arp %.1f\n",t5-t4);
  Lead(mix); double t6=T(); std::fprintf(stderr,"lead %.1f\n",t6-t5);

  // The pads breathe: a low-pass opening and closing twice per loop.
  {
    Svf left, right;
    Looped([&](size_t f, bool keep) {
      if (f % 32 == 0) {
        const float cutoff = 1500.0f + 800.0f * std::sin(4.0f * kPi * static_cast<float>(f) / kLoop);
        left.Set(cutoff, 0.9f);
        right.Set(cutoff, 0.9f);
      }
      const float l = left.Low(mix.pads.left[f]), r = right.Low(mix.pads.right[f]);
      if (keep) {
        mix.duck.left[f] += l;
        mix.duck.right[f] += r;
      }
    });
  }

  Stereo out(kLoop);
  // Side-chain pump: pads and bass dip after every kick (each half bar) and swell back.
  {
    const size_t half = kBar / 2;
    std::vector<float> pump(half);
    for (size_t i = 0; i < half; ++i) {
      const float t = static_cast<float>(i) / kRate;
      pump[i] = 1.0f - 0.45f * (std::exp(-t / 0.12f) - std::exp(-t / 0.006f));
    }
    for (size_t f = 0; f < kLoop; ++f) {
      const float g = pump[f % half];
      out.left[f] = mix.dry.left[f] + mix.duck.left[f] * g;
      out.right[f] = mix.dry.right[f] + mix.duck.right[f] * g;
    }
  }

  // Dotted-eighth ping-pong echo on the arpeggio and lead.
  {
    PingPongDelay delay(3.0f * static_cast<float>(kSixteenth) / kRate, 0.38f, 3200.0f);
    Looped([&](size_t f, bool keep) {
      float l = 0, r = 0;
      delay.Process(mix.echo.left[f], mix.echo.right[f], l, r);
      if (keep) {
        out.left[f] += l * 0.5f;
        out.right[f] += r * 0.5f;
      }
      mix.reverb[f] += (l + r) * 0.08f * (keep ? 1.0f : 0.0f);
    });
  }

  // One hall for everything.
  {
    Reverb hall(2.4f, 5200.0f, 0.02f, 1.0f);
    Looped([&](size_t f, bool keep) {
      float l = 0, r = 0;
      hall.Process(mix.reverb[f], l, r);
      if (keep) {
        out.left[f] += l * 0.55f;
        out.right[f] += r * 0.55f;
      }
    });
  }

  std::fprintf(stderr,"fx %.1f\n",T()-t6);
  out.Normalize(0.891f);  // -1 dBFS
  return out;
}

}  // namespace Quillon::Glidepuck
