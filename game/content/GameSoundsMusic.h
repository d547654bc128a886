// GameSoundsMusic: the game's music loop - A minor, Am F C G over 8 bars at
// 108 BPM (17.8 s): driving eighth-note bass, a filtered pad breathing twice
// per loop, a sixteenth-note arpeggio through a ping-pong echo, a lead melody
// over the second half, soft drums, and a shared reverb. Notes and effect
// tails that run past the end are wrapped onto the start, so the loop is
// seamless.
#pragma once

#include "game/content/GameSoundsDsp.h"

namespace Quillon::Glidepuck {

// Beats per minute and bars of the loop.
constexpr int kMusicBpm = 108;
constexpr int kMusicBars = 8;

// Renders the loop, normalized to a -1 dBFS peak.
dsp::Stereo RenderMusicLoop();

}  // namespace Quillon::Glidepuck
