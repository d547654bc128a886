// AudioDevice: the run's sound output - SDL audio and SDL_mixer, opened
// once at 44100 Hz, stereo, 32-bit float - and the table of its mixing
// channels. SDL_mixer is loaded into the process by the first Open. The mix passes a limiter last, so no sum of sounds clips.
// It belongs to the engine context: the run's end closes it.
//
// Contract:
// - Open() returns false, with one warning line, when there is no sound
//   device (or SDL_mixer cannot be loaded); the game then runs silent and every audio class keeps working
//   logically (sources still play, pause and end on time).
// - Headless runs never open it. SDL_AUDIODRIVER=dummy and =disk work (disk
//   writes raw 32-bit float stereo, little-endian, to the file named by
//   SDL_DISKAUDIOFILE).
// - Sounds play on voices: a voice is one start of a clip on one mixing
//   channel. A voice stays valid while its channel plays (or is paused on)
//   that start; once it ends, the channel may carry someone else's voice and
//   operations on the old voice do nothing.
// - Close() stops every channel and frees every clip's decoded copy; clips
//   decode again for a device opened later.
#pragma once

#include <cstdint>

struct Mix_Chunk;

namespace engine {

struct AudioVoice {
  int channel = -1;
  uint64_t ticket = 0;
  bool valid() const { return channel >= 0; }
};

class AudioDevice {
 public:
  AudioDevice() = delete;

  static constexpr int kFrequency = 44100;
  static constexpr int kOutputChannels = 2;
  // Mixing channels allocated at open; more are added when all are busy.
  static constexpr int kMixingChannels = 32;
  static constexpr int kMaxMixingChannels = 256;

  // Opens the device (again a no-op while open); false when there is none.
  static bool Open();
  // Stops every sound and closes the device; a no-op while closed.
  static void Close();
  static bool isOpen();

  // The open device's sample rate in Hz (kFrequency while closed).
  static int frequency();
  // Mixing channels allocated now (0 while closed).
  static int mixingChannels();

  // Starts `chunk` on a free channel at `volume` (0..128), once or looping;
  // an invalid voice when the device is closed or every channel is busy.
  static AudioVoice Start(Mix_Chunk* chunk, bool loop, int volume);
  // True while the voice's channel still plays (or holds paused) that start.
  static bool IsPlaying(const AudioVoice& voice);
  static void SetVolume(const AudioVoice& voice, int volume);
  static void Pause(const AudioVoice& voice);
  static void Resume(const AudioVoice& voice);
  static void Halt(const AudioVoice& voice);

  // The volume (0..128) SDL_mixer applies on `channel` now; -1 while closed
  // or for a channel that does not exist.
  static int ChannelVolume(int channel);
  // SDL_mixer plays (or holds paused) something on `channel`; false while
  // closed or for a channel that does not exist.
  static bool ChannelPlaying(int channel);
};

}  // namespace engine
