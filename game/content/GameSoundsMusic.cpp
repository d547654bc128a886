/*
 * Renders the music loop offline into one stereo buffer. The parts are first added to the buses of
 * a Mix: dry sound straight to the output, pads and bass to buses of their own, and sends to the
 * echo and reverb buses. Later passes then filter the pads, pump pads and bass into the output,
 * and run the echo and the hall. Their order matters, since each reads what earlier ones left and
 * the echo also feeds the hall. Notes wrap past the end and effects are warmed up on the loop's
 * tail, which makes the seam inaudible.
 */
#include "game/content/GameSoundsMusic.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

namespace Quillon::Glidepuck {
namespace {

using namespace dsp;

// At 44100 Hz and 108 BPM a beat is 24500 frames, a sixteenth 6125, a bar 98000 and the loop
// 784000. These divisions are exact; a tempo that leaves a remainder would make sixteen sixteenths
// fall short of a bar.
constexpr size_t kBeat = static_cast<size_t>(kRate) * 60 / kMusicBpm;  // 26460 frames
constexpr size_t kSixteenth = kBeat / 4;
constexpr size_t kBar = kBeat * 4;
constexpr size_t kLoop = kBar * kMusicBars;
// Effect tails that the end of the loop hands over to its start.
constexpr size_t kWarmUp = static_cast<size_t>(5 * kRate);

// All values are MIDI note numbers; the patterns in Bass and Arpeggio choose among them.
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

// Every bus is exactly kLoop frames long, so one index means the same moment in all of them.
struct Mix {
  Stereo out{kLoop};   // drums, dry arpeggio and lead, then everything
  Stereo pads{kLoop};  // through the breathing filter, then pumped by the kick
  std::vector<float> bass = std::vector<float>(kLoop, 0.0f);    // pumped by the kick
  std::vector<float> echo = std::vector<float>(kLoop, 0.0f);    // into the ping-pong delay
  std::vector<float> reverb = std::vector<float>(kLoop, 0.0f);  // into the hall
};

size_t Wrap(size_t frame) {
  while (frame >= kLoop) frame -= kLoop;
  return frame;
}

// Adds `sound` x gain into `bus` from `at` on, wrapping past the loop's end.
void AddInto(std::vector<float>& bus, const std::vector<float>& sound, size_t at, float gain) {
  at = Wrap(at);
  // The part that fits goes at the end and the rest at frame 0. A 22050-frame pluck on the last
  // sixteenth, frame 777875, puts 6125 frames there and 15925 at the start. It wraps once only, so
  // a sound must not be longer than the loop.
  const size_t first = std::min(sound.size(), kLoop - at);
  for (size_t i = 0; i < first; ++i) bus[at + i] += sound[i] * gain;
  for (size_t i = first; i < sound.size(); ++i) bus[i - first] += sound[i] * gain;
}

void AddInto(Stereo& bus, const std::vector<float>& sound, size_t at, float gain, Pan pan) {
  AddInto(bus.left, sound, at, gain * pan.left);
  AddInto(bus.right, sound, at, gain * pan.right);
}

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
  float pitch = 115.0f, amp = 1.0f;
  const float pitchFall = std::exp(-1.0f / (0.032f * kRate)), ampFall = std::exp(-1.0f / (0.30f * kRate));
  const float clickFall = std::exp(-1.0f / (0.004f * kRate));
  float click = 0.6f;
  for (size_t i = 0; i < out.size(); ++i) {
    body.SetHz(46.0f + pitch);
    pitch *= pitchFall;
    const float attack = std::min(1.0f, static_cast<float>(i) / (0.0015f * kRate));
    out[i] = (body.Next() * amp + clickTone.Low(noise.Next()) * click) * attack;
    amp *= ampFall;
    click *= clickFall;
  }
  return out;
}

// Two sines give the body and fade with a 60 ms constant; the noise fades with 150 ms and so
// outlasts them.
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

// High-passed noise. `decay` is a time constant and `seconds` the buffer's length, so raise both
// together: at 0.022 and 0.12 the level is down to 0.4% where the buffer ends, while a longer
// decay alone would be cut off audibly.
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

void Drums(Mix& mix) {
  // Each drum is rendered once and then mixed in at every hit.
  const auto kick = Kick(), snare = Snare(), closed = Hat(0.022f, 0.12f, 5), open = Hat(0.14f, 0.6f, 9);
  const Pan centre(0.0f), snarePan(0.05f), hatPan(0.3f);
  Noise humanize(77);
  for (size_t bar = 0; bar < kMusicBars; ++bar) {
    const size_t start = bar * kBar;
    AddInto(mix.out, kick, start, 0.62f, centre);
    AddInto(mix.out, kick, start + 2 * kBeat, 0.62f, centre);
    if (bar % 4 == 3) AddInto(mix.out, kick, start + 14 * kSixteenth, 0.45f, centre);  // lift into the next phrase
    for (size_t beat : {size_t{1}, size_t{3}}) {
      AddInto(mix.out, snare, start + beat * kBeat, 0.34f, snarePan);
      AddInto(mix.reverb, snare, start + beat * kBeat, 0.34f * 0.55f);
    }
    // Hats fall on the eighths, those between beats at twice the level of those on them. The last
    // eighth of every second bar is open.
    for (size_t step = 0; step < 16; step += 2) {
      const bool openHat = step == 14 && bar % 2 == 1;
      // Kept in a variable so the dry hit and its reverb send share one random level; asking the
      // noise again would give them different ones.
      const float velocity = openHat ? 0.13f : (step % 4 == 2 ? 0.2f : 0.1f) * (1.0f + 0.15f * humanize.Next());
      AddInto(mix.out, openHat ? open : closed, start + step * kSixteenth, velocity, hatPan);
      AddInto(mix.reverb, openHat ? open : closed, start + step * kSixteenth, velocity * 0.06f);
    }
  }
}

// --- tonal parts --------------------------------------------------------------

std::vector<float> BassNote(int midi) {
  const float hz = NoteHz(static_cast<float>(midi));
  Osc saw(Wave::Saw, hz), sub(Wave::Sine, hz);
  Svf filter;
  const Adsr amp(0.003f, 0.12f, 0.75f, 0.03f, 0.26f);
  std::vector<float> out(amp.Length());
  // The filter and envelope are worked out per block, not per sample. Here e starts at the block's
  // first level and de carries it in a straight line to the level at the next block's start, so
  // the volume moves without steps. Pads and Lead do the same.
  ForBlocks(out.size(), [&](size_t first, size_t n) {
    // The cutoff falls from 1700 Hz towards 200 Hz with a 70 ms constant, giving each note a
    // bright start.
    filter.Set(200.0f + 1500.0f * std::exp(-Seconds(first) / 0.07f), 1.1f);
    float e = amp.At(Seconds(first));
    const float de = (amp.At(Seconds(first + n)) - e) / static_cast<float>(n);
    for (size_t i = first; i < first + n; ++i, e += de) out[i] = filter.Low(0.75f * saw.Next() + 0.55f * sub.Next()) * e;
  });
  return out;
}

void Bass(Mix& mix) {
  // Semitones above the chord's root: root, octave (12) and fifth (7). The third eighth of an A
  // minor bar is 33 + 12 = 45.
  static constexpr int kPattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
  std::map<int, std::vector<float>> notes;  // every eighth of a pitch sounds alike: render each pitch once
  for (size_t eighth = 0; eighth < kMusicBars * 8; ++eighth) {
    const int midi = ChordAtBar(eighth / 8).bass + kPattern[eighth % 8];
    auto it = notes.find(midi);
    // The 64 notes use only ten pitches, so ten renders are enough.
    if (it == notes.end()) it = notes.emplace(midi, BassNote(midi)).first;
    AddInto(mix.bass, it->second, eighth * 2 * kSixteenth, 0.34f);
  }
}

void Pads(Mix& mix, Noise& random) {
  const Pan left(-0.65f), right(0.65f);
  for (size_t chord = 0; chord < kMusicBars / 2; ++chord) {
    const size_t start = chord * 2 * kBar;
    // The gate closes 50 ms before the next chord, but the release runs on for about 2.8 s.
    // Neighbouring chords therefore overlap, and the last one fades over the loop's start.
    const float gate = static_cast<float>(2 * kBar) / kRate - 0.05f;
    // Indexes the table directly, without the wrap of ChordAtBar, so kMusicBars / 2 must not
    // exceed its four chords.
    for (int note : kChords[chord].pad) {
      const float hz = NoteHz(static_cast<float>(note));
      // Two saws about 9 cents below and above the note, leaning to opposite sides, make the pad
      // wide. Random start phases keep the voices from beginning in step.
      Osc a(Wave::Saw, hz * 0.9948f, 0.5f * (random.Next() + 1.0f));
      Osc b(Wave::Saw, hz * 1.0052f, 0.5f * (random.Next() + 1.0f));
      const Adsr amp(0.45f, 1.6f, 0.7f, 0.3f, gate);
      ForBlocks(amp.Length(), [&](size_t first, size_t n) {
        float e = amp.At(Seconds(first)) * 0.05f;
        const float de = (amp.At(Seconds(first + n)) * 0.05f - e) / static_cast<float>(n);
        for (size_t i = first; i < first + n; ++i, e += de) {
          const float va = a.Next() * e, vb = b.Next() * e;
          const size_t f = Wrap(start + i);
          mix.pads.left[f] += va * left.left + vb * right.left;
          mix.pads.right[f] += va * left.right + vb * right.right;
          // The send is taken here, before the breathing filter and the pump, so the hall hears
          // the pads without either.
          mix.reverb[f] += (va + vb) * 0.12f;
        }
      });
    }
  }
}

// One arpeggio pluck: square and saw through a low-pass, quick decay.
std::vector<float> Pluck(int midi, float cutoff) {
  const float hz = NoteHz(static_cast<float>(midi));
  Osc square(Wave::Square, hz), saw(Wave::Saw, hz * 1.003f);
  OnePole tone(cutoff);
  std::vector<float> out(Frames(0.5));
  const float decay = std::exp(-1.0f / (0.085f * kRate));
  const size_t attack = Frames(0.002);
  float env = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // The rise reaches exactly 1 on its last frame and the decay goes on from there. An attack of
    // zero frames would leave env at 0 and the pluck silent.
    env = i < attack ? static_cast<float>(i + 1) / static_cast<float>(attack) : env * decay;
    out[i] = tone.Low(0.6f * square.Next() + 0.4f * saw.Next()) * env;
  }
  return out;
}

void Arpeggio(Mix& mix) {
  // Indexes into the chord's five arp notes, so values must stay within 0 to 4.
  static constexpr int kPattern[16] = {0, 1, 2, 3, 1, 2, 3, 4, 0, 1, 2, 3, 2, 3, 4, 3};
  const Pan sides[2] = {Pan(-0.35f), Pan(0.35f)};
  // Each pitch rendered dark and bright; the swell blends between them.
  std::map<int, std::pair<std::vector<float>, std::vector<float>>> plucks;
  for (size_t step = 0; step < kMusicBars * 16; ++step) {
    const size_t start = step * kSixteenth;
    const int midi = ChordAtBar(step / 16).arp[kPattern[step % 16]];
    auto it = plucks.find(midi);
    if (it == plucks.end()) it = plucks.emplace(midi, std::make_pair(Pluck(midi, 2200.0f), Pluck(midi, 4200.0f))).first;
    // Swells once per loop; downbeats a little stronger.
    const float swell = 0.5f + 0.5f * std::sin(2.0f * kPi * static_cast<float>(start) / kLoop - 0.5f * kPi);
    const float velocity = (step % 4 == 0 ? 1.0f : 0.78f) * (0.6f + 0.4f * swell) * 0.085f;
    const Pan& pan = sides[step % 2];
    // The weights add up to 1, so the swell turns the dark pluck into the bright one while
    // velocity alone sets the loudness. On a beat that runs from 0.051 at the start to 0.085 in
    // the middle.
    for (const auto& [sound, weight] : {std::pair{&it->second.first, 1.0f - swell}, std::pair{&it->second.second, swell}}) {
      AddInto(mix.out, *sound, start, velocity * weight, pan);
      AddInto(mix.echo, *sound, start, velocity * weight * 0.7f);
    }
  }
}

void Lead(Mix& mix) {
  struct Note {
    // The start and the length are in beats, counted from the fifth bar, where the melody enters.
    float beat, midi, beats;
  };
  // Over the C and G bars: a call, then its answer stepping down to the A of the next loop.
  static constexpr Note kMelody[] = {
      {0, 76, 1.5f}, {1.5f, 79, 0.5f}, {2, 76, 1}, {3, 74, 1}, {4, 72, 3}, {7, 74, 1},
      {8, 74, 1.5f}, {9.5f, 71, 0.5f}, {10, 74, 1}, {11, 79, 1}, {12, 76, 2}, {14, 74, 1}, {15, 71, 1},
  };
  const Pan pan(0.1f);
  std::vector<float> note;
  for (const Note& n : kMelody) {
    const float hz = NoteHz(n.midi);
    Osc saw(Wave::Saw, hz), triangle(Wave::Triangle, hz * 0.5f), vibrato(Wave::Sine, 5.2f);
    Svf filter(2600.0f, 0.8f);
    const Adsr amp(0.02f, 0.4f, 0.7f, 0.22f, n.beats * kBeat / kRate - 0.03f);
    // One buffer serves all notes; assign resizes and clears it for each.
    note.assign(amp.Length(), 0.0f);
    ForBlocks(note.size(), [&](size_t first, size_t count) {
      const float t = Seconds(first);
      // Vibrato waits 0.2 s, then grows over a third of a second to 0.6% of the pitch, about 10
      // cents. Half-beat notes thus stay almost straight while long ones sing.
      const float depth = std::min(1.0f, std::max(0.0f, t - 0.2f) * 3.0f) * 0.006f;
      float e = amp.At(t);
      const float de = (amp.At(Seconds(first + count)) - e) / static_cast<float>(count);
      for (size_t i = first; i < first + count; ++i, e += de) {
        const float bend = 1.0f + depth * vibrato.Next();
        saw.SetHz(hz * bend);
        // The triangle sits an octave below and takes the same bend, so the two stay in tune with
        // each other.
        triangle.SetHz(hz * 0.5f * bend);
        note[i] = filter.Low(0.7f * saw.Next() + 0.5f * triangle.Next()) * e;
      }
    });
    const size_t start = 4 * kBar + static_cast<size_t>(n.beat * kBeat);
    AddInto(mix.out, note, start, 0.11f, pan);
    AddInto(mix.echo, note, start, 0.11f * 0.45f);
    AddInto(mix.reverb, note, start, 0.11f * 0.35f);
  }
}

}  // namespace

Stereo RenderMusicLoop() {
  auto T=[](){return std::chrono::duration<double,std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();};
  double t0=T(), tp=t0; auto P=[&](const char*n){double t=T(); std::fprintf(stderr,"%s %.1f\n",n,t-tp); tp=t;};
  Mix mix; P("alloc");
  Noise random(2024);
  Drums(mix); P("drums");
  Bass(mix); P("bass");
  Pads(mix, random); P("pads");
  Arpeggio(mix); P("arp");
  Lead(mix); P("lead");

  // The pads breathe: a low-pass opening and closing twice per loop.
  {
    Svf left, right;
    Looped([&](size_t f, bool keep) {
      if (f % 32 == 0) {
        // Goes from 1500 Hz up to 2300 an eighth of the way in and down to 700 at three eighths.
        // Two whole cycles fit the loop, so the cutoff meets itself at the seam. Updating it every
        // 32 frames saves a tangent per sample.
        const float cutoff = 1500.0f + 800.0f * std::sin(4.0f * kPi * static_cast<float>(f) / kLoop);
        left.Set(cutoff, 0.9f);
        right.Set(cutoff, 0.9f);
      }
      const float l = left.Low(mix.pads.left[f]), r = right.Low(mix.pads.right[f]);
      if (keep) {  // the warm-up only reads, so filtering in place is safe
        mix.pads.left[f] = l;
        mix.pads.right[f] = r;
      }
    });
  }

  P("padfilter");
  // Side-chain pump: pads and bass dip after every kick (each half bar) and swell back.
  {
    const size_t half = kBar / 2;
    std::vector<float> pump(half);
    for (size_t i = 0; i < half; ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The two exponentials cancel at t = 0, so the gain starts at 1, drops to about 0.63 after
      // 19 ms and climbs back. By the end of the half bar, 1.11 s, it is practically 1 again and
      // the next dip starts without a jump.
      pump[i] = 1.0f - 0.45f * (std::exp(-t / 0.12f) - std::exp(-t / 0.006f));
    }
    // Relies on the loop being a whole number of half bars; otherwise the last round would run
    // past the buses.
    for (size_t start = 0; start < kLoop; start += half) {
      for (size_t i = 0; i < half; ++i) {
        const size_t f = start + i;
        // Pads and bass first reach the output here, the bass equally on both sides. This has to
        // follow the pad filter, which works on the pad bus.
        mix.out.left[f] += (mix.pads.left[f] + mix.bass[f]) * pump[i];
        mix.out.right[f] += (mix.pads.right[f] + mix.bass[f]) * pump[i];
      }
    }
  }

  P("pump");
  // Dotted-eighth ping-pong echo on the arpeggio and lead.
  {
    // Three sixteenths are 18375 frames, about 0.42 s.
    PingPongDelay delay(3.0f * static_cast<float>(kSixteenth) / kRate, 0.38f, 3200.0f);
    Looped([&](size_t f, bool keep) {
      float l = 0, r = 0;
      delay.Process(mix.echo[f], mix.echo[f], l, r);
      if (keep) {
        mix.out.left[f] += l * 0.5f;
        mix.out.right[f] += r * 0.5f;
        // The echoes get some hall too, so this pass must finish before the reverb reads its bus.
        mix.reverb[f] += (l + r) * 0.08f;
      }
    });
  }

  P("delay");
  // One hall for everything.
  {
    Reverb hall(2.4f, 5200.0f, 0.02f, 1.0f, true);
    Looped([&](size_t f, bool keep) {
      float l = 0, r = 0;
      hall.Process(mix.reverb[f], l, r);
      if (keep) {
        mix.out.left[f] += l * 0.55f;
        mix.out.right[f] += r * 0.55f;
      }
    });
  }

  P("reverb");
  // Comes last because every pass above adds to the output; the peak is only known now.
  mix.out.Normalize(0.891f);  // -1 dBFS
  // A member of a local is not moved on return by itself; without the move both channels would be
  // copied.
  return std::move(mix.out);
}

}  // namespace Quillon::Glidepuck
