// GameSoundsMusic: the game's music loop - A minor, Am F C G over 8 bars at
// 120 BPM (16 s): driving eighth-note bass, a filtered pad breathing twice
// per loop, a sixteenth-note arpeggio through a ping-pong echo, a lead melody
// over the second half, soft drums, and a shared reverb. Notes and effect
// tails that run past the end are wrapped onto the start, so the loop is
// seamless.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "GameSoundsDsp.h"

namespace Quillon::Glidepuck {

// Beats per minute and bars of the loop.
constexpr int kMusicBpm = 120;
constexpr int kMusicBars = 8;

// Frames in the loop (16 s at 44100 Hz).
size_t MusicLoopFrames();
// Renders the loop, normalized to a -1 dBFS peak.
dsp::Stereo RenderMusicLoop();

// The same render cut into steps of a few milliseconds each, so it can run
// in the background: the steps of each group in order (the groups share
// nothing, so they may run at once on different threads), then, once every
// group is done, the mixdown's steps in order; Take then hands the loop over
// - the same samples RenderMusicLoop makes.
class MusicLoopRender {
 public:
  using Step = std::function<void()>;
  MusicLoopRender();
  std::vector<std::vector<Step>> Groups() const;
  std::vector<Step> Mixdown() const;
  // The loop, once the mixdown is done (an empty sound before).
  dsp::Stereo Take() const;

 private:
  struct State;
  struct Held;
  std::shared_ptr<Held> held_;  // shared with the steps, which may outlive this
};

}  // namespace Quillon::Glidepuck
