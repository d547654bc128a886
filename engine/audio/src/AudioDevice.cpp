#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "DecodedClips.h"
#include "MixerLibrary.h"
#include "OutputLimiter.h"
#include "QuietAlsa.h"

namespace engine {
namespace {

constexpr int kChunkFrames = 512;  // about 12 ms per mixing buffer: hits must sound at once

struct DeviceState;
void Close(DeviceState& s);

// The run's sound device; closed when the run ends.
struct DeviceState {
  DeviceState() = default;
  DeviceState(const DeviceState&) = delete;
  DeviceState& operator=(const DeviceState&) = delete;
  ~DeviceState() { Close(*this); }
  bool open = false;
  int frequency = AudioDevice::kFrequency;
  std::vector<uint64_t> tickets;  // per channel: the voice it was last started for
  uint64_t nextTicket = 0;
  std::vector<AudioClip*> decoded;  // clips holding a copy decoded for this device
  std::optional<OutputLimiter> limiter;  // the mix's last stage; touched by the audio thread only while open
  int outputChannels = AudioDevice::kOutputChannels;
};

// SDL_mixer's post-mix hook: the summed output, in the device's float format.
void LimitOutput(void* state, Uint8* stream, int bytes) {
  auto& s = *static_cast<DeviceState*>(state);
  const size_t frames = static_cast<size_t>(bytes) / sizeof(float) / static_cast<size_t>(s.outputChannels);
  s.limiter->Process(reinterpret_cast<float*>(stream), frames, s.outputChannels);
}

// SDL_mixer, loaded once a device has opened (every call below comes after).
const MixerLibrary& Mix() { return *MixerLibrary::Loaded(); }

DeviceState& State() { return EngineContext::Current("the sound device").Get<DeviceState>(); }

// Nothing open: the state a device that was never opened has.
const DeviceState kClosed{};
const DeviceState& Read() {
  const DeviceState* s = EngineContext::PeekCurrent<DeviceState>();
  return s ? *s : kClosed;
}

bool Owns(const AudioVoice& voice) {
  const DeviceState& s = Read();
  return s.open && voice.channel >= 0 && voice.channel < static_cast<int>(s.tickets.size()) &&
         s.tickets[voice.channel] == voice.ticket;
}

void Close(DeviceState& s) {
  if (!s.open) return;
  Mix().haltChannel(-1);
  Mix().setPostMix(nullptr, nullptr);
  ReleaseDecodedClips(s.decoded);
  Mix().closeAudio();
  Mix().quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
  s.tickets.clear();
  s.frequency = AudioDevice::kFrequency;
  s.limiter.reset();
}

int FreeChannel() {
  DeviceState& s = State();
  // The mixer only ever ends channels on its own, so a channel found idle
  // here stays idle until it is started below.
  for (int c = 0; c < static_cast<int>(s.tickets.size()); ++c) {
    if (Mix().playing(c) == 0) return c;
  }
  if (static_cast<int>(s.tickets.size()) >= AudioDevice::kMaxMixingChannels) return -1;
  int first = static_cast<int>(s.tickets.size());
  int wanted = std::min(first * 2, AudioDevice::kMaxMixingChannels);
  int got = Mix().allocateChannels(wanted);
  s.tickets.resize(static_cast<size_t>(std::max(got, first)), 0);
  return got > first ? first : -1;
}

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = State();
  if (s.open) return true;
  // The one line below says it when there is no device.
  QuietAlsa quiet;
  std::string why;
  if (!MixerLibrary::Load(why)) {
    Log::Warning("No sound device (" + why + "); the game runs silent.");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game runs silent.");
    return false;
  }
  Mix().init(MIX_INIT_OGG);  // without the codec only WAV clips decode; Load reports OGG failures
  // Mixed in floating point, so a sum of loud sounds keeps its shape until
  // the limiter brings it under full scale.
  if (Mix().openAudio(kFrequency, AUDIO_F32SYS, kOutputChannels, kChunkFrames) != 0) {
    Log::Warning(std::string("No sound device (") + Mix_GetError() + "); the game runs silent.");
    Mix().quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = kFrequency, channels = kOutputChannels;
  Uint16 format = AUDIO_F32SYS;
  Mix().querySpec(&frequency, &format, &channels);
  s.frequency = frequency;
  s.outputChannels = channels;
  if (format == AUDIO_F32SYS && channels > 0) {
    s.limiter.emplace(frequency);
    Mix().setPostMix(LimitOutput, &s);
  } else {
    Log::Warning("The sound device mixes in format " + std::to_string(format) + ", not 32-bit float; its output is not limited.");
  }
  int got = Mix().allocateChannels(kMixingChannels);
  s.tickets.assign(static_cast<size_t>(got), 0);
  s.open = true;
  return true;
}

void AudioDevice::Close() {
  if (DeviceState* s = EngineContext::PeekCurrent<DeviceState>()) engine::Close(*s);
}

bool AudioDevice::isOpen() { return Read().open; }
int AudioDevice::frequency() { return Read().frequency; }
int AudioDevice::mixingChannels() { return static_cast<int>(Read().tickets.size()); }

AudioVoice AudioDevice::Start(Mix_Chunk* chunk, bool loop, int volume) {
  DeviceState& s = State();
  if (!s.open || !chunk) return {};
  int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("Every sound channel is busy; a sound was dropped.");
    return {};
  }
  // The level is set before the start, so not even the first buffer is mixed louder.
  Mix().volume(channel, std::clamp(volume, 0, MIX_MAX_VOLUME));
  if (Mix().playChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning(std::string("A sound could not start: ") + Mix_GetError());
    return {};
  }
  s.tickets[channel] = ++s.nextTicket;
  return {channel, s.nextTicket};
}

bool AudioDevice::IsPlaying(const AudioVoice& voice) { return Owns(voice) && Mix().playing(voice.channel) != 0; }

void AudioDevice::SetVolume(const AudioVoice& voice, int volume) {
  if (IsPlaying(voice)) Mix().volume(voice.channel, std::clamp(volume, 0, MIX_MAX_VOLUME));
}

void AudioDevice::Pause(const AudioVoice& voice) {
  if (IsPlaying(voice)) Mix().pause(voice.channel);
}

void AudioDevice::Resume(const AudioVoice& voice) {
  if (IsPlaying(voice)) Mix().resume(voice.channel);
}

void AudioDevice::Halt(const AudioVoice& voice) {
  if (IsPlaying(voice)) Mix().haltChannel(voice.channel);
  if (Owns(voice)) State().tickets[voice.channel] = 0;
}

std::vector<AudioClip*>* DecodedClipsOfRun() {
  DeviceState* s = EngineContext::PeekCurrent<DeviceState>();
  return s && s->open ? &s->decoded : nullptr;
}

int AudioDevice::ChannelVolume(int channel) {
  if (!Read().open || channel < 0 || channel >= mixingChannels()) return -1;
  return Mix().volume(channel, -1);
}

bool AudioDevice::ChannelPlaying(int channel) {
  return Read().open && channel >= 0 && channel < mixingChannels() && Mix().playing(channel) != 0;
}

}  // namespace engine
