// AudioListener: the ear of the game. Its volume is a master level (0..1) that
// scales every sound except those of sources that ignore the listener. The
// ducking level is the platform's own, apart from the game's volume: while
// something covers the game (a full-screen advert) it lowers every sound,
// those that ignore the listener included.
#pragma once

namespace engine {

class AudioListener {
 public:
  AudioListener() = delete;

  // Master volume, 0 (silent) .. 1 (full, the default of every run). Both
  // levels belong to the run (the engine context); outside one they read 1
  // and cannot be set.
  static float volume();
  // Sets the master volume, clamped to 0..1; it reaches playing sounds at the
  // next audio update.
  static void SetVolume(float volume);
  // Ducking gain, 0..1 (1, the default: not ducked; typical 0.2 under an advert).
  static float ducking();
  // Sets the ducking gain, clamped to 0..1; heard at the next audio update.
  static void SetDucking(float gain);
};

}  // namespace engine
