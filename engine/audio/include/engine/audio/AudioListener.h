// AudioListener: the ear of the game. Its volume is a master level (0..1) that
// scales every sound except those of sources that ignore the listener.
#pragma once

namespace engine {

class AudioListener {
 public:
  AudioListener() = delete;

  // Master volume, 0 (silent) .. 1 (full, the default).
  static float volume();
  // Sets the master volume, clamped to 0..1; it reaches playing sounds at the
  // next audio update.
  static void SetVolume(float volume);
};

}  // namespace engine
