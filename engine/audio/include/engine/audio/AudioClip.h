// AudioClip: one sound asset - generated samples, or a WAV / OGG Vorbis file -
// with a name and a length in seconds. Clips are shared (sources and the
// scenes' designer data hold them by std::shared_ptr) and never change after
// they are made.
//
// The length and the format are known without a sound device, so game logic
// that waits for a clip behaves the same in headless runs. A generated clip
// may also be made lazily: its samples are computed on first need (playing
// on an open device, or pcm()), so headless runs never pay for them. The copy
// that SDL_mixer plays is decoded for the open device on first need and
// released when the device closes; on the game's float device that copy is
// the clip's only one while the device is open (the 16-bit samples are made
// again from it when asked for, or when the device closes). A clip whose samples a background job is
// making (MadeBy) is never waited for: until the job is over, chunk()
// answers nullptr and the source that asked starts it later (AudioSource).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/JobPool.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
  struct Private {};

 public:
  // Interleaved samples in -1..1 (anything beyond is clipped), 1 or 2
  // channels, at `frequency` Hz (typically 44100).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                int frequency = 44100);
  // A clip of `frames` frames whose samples `generate` returns (interleaved,
  // as for FromSamples) on first need, on whichever thread needs them first;
  // a generator returning another number of samples is a logic_error.
  static std::shared_ptr<AudioClip> FromGenerator(std::string name, int64_t frames, int channels, int frequency,
                                                  std::function<std::vector<float>()> generate);
  // A WAV (any PCM or float format SDL reads) or OGG Vorbis file; nullptr and
  // one error line naming the file and the fault when it cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  AudioClip(Private, std::string name);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f; }
  // Sample frames (one sample per channel each).
  int64_t frames() const { return frames_; }
  int channels() const { return channels_; }
  // Hz.
  int frequency() const { return frequency_; }
  // The clip's 16-bit samples, interleaved (generated now if still lazy);
  // empty for OGG clips, which only SDL_mixer decodes. Once the clip has
  // played on an open device, main thread only.
  const std::vector<int16_t>& pcm() const;
  // Generates a lazy clip's samples now (no-op otherwise); safe to call from
  // several threads.
  void Prepare() const { pcm(); }
  // Gives a lazy clip the samples its generator would return, made elsewhere
  // (in pieces, by several jobs); nothing when they are made already. Safe
  // from any thread; another number of samples is a logic_error.
  void Supply(std::vector<float> samples) const;
  // The same with the 16-bit samples those would make (SampleOf each), as
  // read back from where they were kept.
  void SupplyPcm(std::vector<int16_t> pcm) const;
  // The 16-bit sample a float sample in -1..1 is kept as (beyond: clipped; NaN: 0).
  static int16_t SampleOf(float value);
  // The samples exist: the clip is not lazy, or they were made.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The samples are being made by `job` (which calls Prepare or Supply):
  // until it is over, chunk() does not make them itself. Main thread.
  void MadeBy(JobPool::Handle job) { maker_ = std::move(job); }
  // A job is making the samples and has not ended.
  bool beingMade() const { return !ready() && maker_ && maker_->pending(); }

  // The clip decoded for the open device, made on first need; nullptr while
  // no device is open, while a job is still making its samples (beingMade),
  // or when it cannot be decoded (reported once per device).
  // Clips may outlive a run: the run's device frees every copy it decoded
  // when it closes.
  Mix_Chunk* chunk();

 private:
  friend void ReleaseDecodedClips(std::vector<AudioClip*>& clips);
  // Frees the device's copy; with `keepSamples`, the 16-bit samples are made
  // from it first when it was the only one.
  void ReleaseChunk(bool keepSamples);
  // The 16-bit samples again, from the device's float copy.
  void RestorePcm() const;
  std::vector<uint8_t> WavImage() const;
  // Keeps `samples` as the clip's 16-bit samples (inside generated_'s once).
  void Keep(const std::vector<float>& samples) const;
  void KeepPcm(std::vector<int16_t> pcm) const;
  void CheckCount(size_t samples) const;

  std::string name_;
  int channels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
  mutable std::vector<int16_t> pcm_;
  mutable std::function<std::vector<float>()> generate_;  // set while lazy
  mutable std::once_flag generated_;
  mutable std::atomic<bool> ready_{true};  // false while lazy
  JobPool::Handle maker_;
  std::vector<uint8_t> encoded_;  // OGG file contents
  Mix_Chunk* chunk_ = nullptr;
  std::vector<float> devicePcm_;  // the samples in a float device's format, under chunk_ (pcm_ then empty)
  bool decodeFailed_ = false;
};

}  // namespace engine
