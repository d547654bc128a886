// GameSounds: the game's sounds, synthesized at start-up - the menu click,
// the puck against a border and against a striker, the goal, the win and
// lose jingles, and the looping music track. Every clip is stereo, 44100 Hz,
// with its peak below full scale; the music's end runs straight into its start.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Quillon::Glidepuck {

struct GameSounds {
  std::shared_ptr<engine::AudioClip> clickMenu;   // soft button tick, ~0.1 s
  std::shared_ptr<engine::AudioClip> hitBorder;   // puck against a border, ~0.3 s
  std::shared_ptr<engine::AudioClip> puckHit;     // striker against the puck, ~0.25 s
  std::shared_ptr<engine::AudioClip> goal;        // impact, chord stab and sparkle, ~2.2 s
  std::shared_ptr<engine::AudioClip> win;         // rising fanfare, ~3 s
  std::shared_ptr<engine::AudioClip> lose;        // falling motif, ~2.8 s
  std::shared_ptr<engine::AudioClip> musicMain;   // synthwave loop, 8 bars at 120 BPM = 16 s

  // The whole set. With a sound device open the clips are synthesized at
  // once (side by side on several threads, a few tens of milliseconds);
  // without one, each clip knows its length at once and synthesizes its
  // samples only if something asks for them, so headless runs pay nothing.
  static GameSounds Make();
  // Synthesizes every clip not made yet, side by side; returns when all are.
  void Prepare() const;
  // The set made once per process on first use; clips never change, so every
  // scene and every engine of the run can share them.
  static const GameSounds& Shared();
};

}  // namespace Quillon::Glidepuck
