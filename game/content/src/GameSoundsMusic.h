// GameSoundsMusic: the game's music loop - A minor, Am F C G over 8 bars at
// 120 BPM (16 s): driving eighth-note bass, a filtered pad breathing twice
// per loop, a sixteenth-note arpeggio through a ping-pong echo, a lead melody
// over the second half, soft drums, and a shared reverb. Notes and effect
// tails that run past the end are wrapped onto the start, so the loop is
// seamless.
#pragma once

#include "GameSoundsDsp.h"

namespace Quillon::Glidepuck {

// Beats per minute and bars of the loop.
constexpr int kMusicBpm = 120;
constexpr int kMusicBars = 8;

// Frames in the loop (16 s at 44100 Hz).
size_t MusicLoopFrames();
// Renders the loop, normalized to a -1 dBFS peak.
dsp::Stereo RenderMusicLoop();

}  // namespace Quillon::Glidepuck
