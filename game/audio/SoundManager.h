// SoundManager: plays the short effects (click, border, striker, goal, win,
// lose) and sets the effects' loudness for the screen state.
#pragma once

#include "game/foundation/Singleton.h"

namespace Quillon::Glidepuck {

class SoundManager : public Quillon::Utils::Singleton<SoundManager> {
 public:
  void PlayMenuClickSound();
  void PlayBorderSound();
  void PlayPuckHitSound();
  void PlayGoalSound();
  void PlayWinSound();
  void PlayLoseSoudn();
  // Re-applies the effects' level for the sound switch and the screen state.
  void UpdateSoundStats();

  // Effects played so far, by kind (the debug overlay and tests read them).
  struct Counts {
    int click = 0, border = 0, puckHit = 0, goal = 0, win = 0, lose = 0, statsUpdates = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  Counts counts_;
};

}  // namespace Quillon::Glidepuck
