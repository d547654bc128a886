// GameSounds: the game's sounds, synthesized at start-up - the menu click,
// the puck against a border and against a striker, the goal (and the goal
// let in against the computer), the win and lose jingles, and the looping
// music track. Every clip is stereo, 44100 Hz; the music's end runs straight
// into its start.
//
// The mix: every clip peaks at or below -1 dBFS, and each is levelled for the
// mixer level it plays at (the theme's MUSIC_DB, SOUND_GAME_DB, SOUND_MENU_DB):
// - the music peaks at -1 dBFS, so about -14 dBFS at MUSIC_DB -13;
// - hits peak at -4 dBFS, about -6 dBFS at SOUND_GAME_DB -2: 8 dB over the
//   music's loudest moment, and still below -1 dBFS over the music when a
//   goal lifts a hit still sounding to SOUND_MENU_DB;
// - the result jingles peak at -4 dBFS, heard at SOUND_MENU_DB 0, so with the
//   music under them the output stays below -1 dBFS;
// - a goal sound (scored or let in) starts as the puck crosses the line,
//   often on the hit that scored, and is heard at SOUND_MENU_DB 0 (the banner
//   is outside play), hit included: it peaks at -5 dBFS and its impact comes
//   80 ms in, once the hit has died away;
// - the menu click peaks at -7 dBFS: a tick, not an event.
// A new clip joins `Listed()` with where it plays; the mix test renders each
// one at that level over the music.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AppIdentity.h"

namespace Quillon::Glidepuck {

class KeptSamples;

struct GameSounds {
  std::shared_ptr<engine::AudioClip> clickMenu;   // soft button tick, ~0.1 s
  std::shared_ptr<engine::AudioClip> hitBorder;   // puck against a border, ~0.3 s
  std::shared_ptr<engine::AudioClip> puckHit;     // striker against the puck, ~0.25 s
  std::shared_ptr<engine::AudioClip> goal;        // sweep into an impact, chord stab and sparkle, ~2.4 s
  std::shared_ptr<engine::AudioClip> concededGoal;  // a dull thud, a falling sweep and two sinking minor stabs, ~2 s
  std::shared_ptr<engine::AudioClip> win;         // rising fanfare, ~3 s
  std::shared_ptr<engine::AudioClip> lose;        // falling motif, ~2.8 s
  std::shared_ptr<engine::AudioClip> musicMain;   // synthwave loop, 8 bars at 120 BPM = 16 s
  // Where the clips are read back from and kept; none: nowhere.
  std::shared_ptr<const KeptSamples> keptIn;

  // Where a clip plays, which decides the mixer level it is heard at.
  enum class Place {
    Menu,   // effects outside play (menus, results): SOUND_MENU_DB
    Match,  // effects during play: SOUND_GAME_DB
    Goal,   // started by a goal, on the frame of the hit that scored; heard at SOUND_MENU_DB
    Music,  // the music group: MUSIC_DB
  };
  struct Listing {
    std::shared_ptr<engine::AudioClip> GameSounds::*clip;
    Place place;
  };
  // Every clip of the set, each once, with where it plays.
  static const std::vector<Listing>& Listed();

  // The whole set. Each clip knows its length at once and synthesizes its
  // samples when something first asks for them (playing it, pcm()), so
  // headless runs pay nothing; with `kept`, it is read back from there when
  // kept before, else kept there once made.
  static GameSounds Make(std::shared_ptr<const KeptSamples> kept = nullptr);
  // Queues every clip not made (nor being made) yet on `pool`, the music cut
  // into parts that render side by side; returns at once. A clip asked for
  // to play before it is made is not waited for (AudioClip::MadeBy).
  void PrepareOn(engine::JobPool& pool) const;
  // Every clip has its samples.
  bool made() const;
  // The run's set, made on its first use in the run (with the folder
  // PrepareSoon gave, if it came first) and shared by every scene of the run;
  // outside any run, one set for the process, kept nowhere.
  static const GameSounds& Shared();
  // Starts making the run's set on the run's job pool and returns at once; a
  // run with a sound device calls it as it starts, so the sounds are made
  // while the boot screen shows. Sounds kept in `keptFolder` by an earlier
  // run of this build are read back (a few milliseconds); the others are
  // synthesized (about 0.2 s of work, a few tens of milliseconds side by
  // side) and kept there ("" keeps nothing). A set already made in this run
  // keeps the folder it was made with.
  static void PrepareSoon(const std::string& keptFolder);
  // The user's cache folder for the sounds of the program `identity` ("" when there is none).
  static std::string DefaultKeptFolder(const engine::AppIdentity& identity);
};

}  // namespace Quillon::Glidepuck
