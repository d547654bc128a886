#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "DecodedClips.h"
#include "MixerLibrary.h"

namespace engine {
namespace {

// The top byte is widened to unsigned before its shift, since a value of 128 or more shifted by 24
// would not fit a signed int.
uint32_t ReadLe32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

uint64_t ReadLe64(const uint8_t* p) { return ReadLe32(p) | (static_cast<uint64_t>(ReadLe32(p + 4)) << 32); }

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The size check comes first, so a text running past the end of the data gives false instead of an
// out-of-range read.
bool StartsWith(const std::vector<uint8_t>& data, size_t offset, const char* text) {
  size_t n = std::strlen(text);
  return data.size() >= offset + n && std::memcmp(data.data() + offset, text, n) == 0;
}

struct OggInfo {
  int channels = 0;
  int frequency = 0;
  int64_t frames = 0;
};

// Reads an OGG Vorbis stream's format from its first page and its length from
// the granule position of its last page; an empty text on success, else the fault.
std::string ReadOggInfo(const std::vector<uint8_t>& data, OggInfo& info) {
  if (data.size() < 28 || !StartsWith(data, 0, "OggS")) return "not an OGG stream";
  size_t segments = data[26];
  // The page header is 27 bytes plus a table with one byte per segment. With one segment the
  // packet starts at byte 28, its channel count is at 39 and its sample rate at 40 to 43, which
  // the size check below covers.
  size_t packet = 27 + segments;
  if (data.size() < packet + 16 || data[packet] != 1 || !StartsWith(data, packet + 1, "vorbis")) {
    return "not an OGG Vorbis stream";
  }
  info.channels = data[packet + 11];
  info.frequency = static_cast<int>(ReadLe32(&data[packet + 12]));
  if (info.channels <= 0 || info.frequency <= 0) return "a Vorbis header with no channels or no sample rate";
  // Searches backwards, so the first usable page found is the last in the file. The start leaves
  // room for a whole 27-byte header: with 100 bytes, i begins at 73 and the header ends at byte
  // 99, so the reads at i + 4 and i + 6 stay inside.
  for (size_t i = data.size() - 27 + 1; i-- > 0;) {
    if (data[i] != 'O' || !StartsWith(data, i, "OggS") || data[i + 4] != 0) continue;
    uint64_t granule = ReadLe64(&data[i + 6]);
    if (granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    // For Vorbis the granule position counts sample frames, so 88200 at 44100 Hz is a clip of 2
    // seconds.
    info.frames = static_cast<int64_t>(granule);
    return "";
  }
  return "no page with a stream position";
}

void CheckFormat(const std::string& name, int channels, int frequency) {
  if (channels != 1 && channels != 2) {
    throw std::invalid_argument("Sound '" + name + "': " + std::to_string(channels) + " channels (1 or 2 expected).");
  }
  if (frequency <= 0) throw std::invalid_argument("Sound '" + name + "': sample rate must be positive.");
}

}  // namespace

int16_t AudioClip::SampleOf(float value) {
  if (!(value == value)) return 0;  // NaN
  return static_cast<int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

AudioClip::AudioClip(Private, std::string name) : name_(std::move(name)) {}

AudioClip::~AudioClip() { ReleaseChunk(false); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int frequency) {
  CheckFormat(name, channels, frequency);
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    throw std::invalid_argument("Sound '" + name + "': the samples do not fill whole frames.");
  }
  auto clip = std::make_shared<AudioClip>(Private{}, std::move(name));
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
  clip->pcm_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), clip->pcm_.begin(), SampleOf);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromGenerator(std::string name, int64_t frames, int channels, int frequency,
                                                    std::function<std::vector<float>()> generate) {
  CheckFormat(name, channels, frequency);
  if (frames < 0 || !generate) throw std::invalid_argument("Sound '" + name + "': no frames or no generator.");
  auto clip = std::make_shared<AudioClip>(Private{}, std::move(name));
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->frames_ = frames;
  clip->generate_ = std::move(generate);
  clip->ready_.store(false, std::memory_order_release);
  return clip;
}

const std::vector<int16_t>& AudioClip::pcm() const {
  std::call_once(generated_, [this] {
    if (generate_) Keep(generate_());
  });
  if (pcm_.empty() && !devicePcm_.empty()) RestorePcm();
  return pcm_;
}

void AudioClip::Supply(std::vector<float> samples) const {
  std::call_once(generated_, [this, &samples] {
    if (generate_) Keep(samples);
  });
}

void AudioClip::SupplyPcm(std::vector<int16_t> pcm) const {
  std::call_once(generated_, [this, &pcm] {
    if (generate_) KeepPcm(std::move(pcm));
  });
}

void AudioClip::CheckCount(size_t samples) const {
  if (samples != static_cast<size_t>(frames_) * static_cast<size_t>(channels_)) {
    throw std::logic_error("Sound '" + name_ + "': generated " + std::to_string(samples) + " samples for " +
                           std::to_string(frames_) + " frames of " + std::to_string(channels_) + " channels.");
  }
}

void AudioClip::Keep(const std::vector<float>& samples) const {
  CheckCount(samples.size());
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), SampleOf);
  KeepPcm(std::move(pcm));
}

void AudioClip::KeepPcm(std::vector<int16_t> pcm) const {
  CheckCount(pcm.size());
  pcm_ = std::move(pcm);
  generate_ = nullptr;
  ready_.store(true, std::memory_order_release);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Cannot read the sound file '" + path + "'.");
    return nullptr;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The clip is named after the file, without folders and extension.
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  // Only the last extension goes: "sfx/hit.a.wav" becomes "hit.a". A name without a dot is kept
  // whole, because npos as the length means up to the end.
  name = name.substr(0, name.find_last_of('.'));
  auto clip = std::make_shared<AudioClip>(Private{}, name);

  if (StartsWith(data, 0, "RIFF") && StartsWith(data, 8, "WAVE")) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &bytes)) {
      Log::Error("Cannot read the sound file '" + path + "': " + SDL_GetError());
      return nullptr;
    }
    const int channels = std::min<int>(wavFormat.channels, 2);
    SDL_AudioCVT cvt;
    // Converts to native 16-bit and at most two channels. The same rate is given on both sides, so
    // the file's own sample rate is kept.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, channels, wavFormat.freq) < 0) {
      Log::Error("Cannot convert the sound file '" + path + "': " + SDL_GetError());
      SDL_FreeWAV(buffer);
      return nullptr;
    }
    // SDL converts in place and may need more room than the input on the way, up to len_mult times
    // its size.
    std::vector<uint8_t> work(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, bytes);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("Cannot convert the sound file '" + path + "': " + SDL_GetError());
      return nullptr;
    }
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    // Rounds down, so bytes of an incomplete last frame are dropped.
    const size_t frameCount = converted / (sizeof(int16_t) * static_cast<size_t>(channels));
    clip->channels_ = channels;
    clip->frequency_ = wavFormat.freq;
    clip->frames_ = static_cast<int64_t>(frameCount);
    clip->pcm_.resize(frameCount * static_cast<size_t>(channels));
    std::memcpy(clip->pcm_.data(), work.data(), clip->pcm_.size() * sizeof(int16_t));
    return clip;
  }

  OggInfo info;
  std::string fault = ReadOggInfo(data, info);
  if (!fault.empty()) {
    Log::Error("Cannot read the sound file '" + path + "': " + (StartsWith(data, 0, "OggS") ? fault : "not a WAV or OGG Vorbis file") + ".");
    return nullptr;
  }
  clip->channels_ = info.channels;
  clip->frequency_ = info.frequency;
  clip->frames_ = info.frames;
  clip->encoded_ = std::move(data);
  return clip;
}

// Builds a WAV file in memory around pcm_, for SDL_mixer to convert to the device's format. It
// reads pcm_ directly, so a lazy clip must have been through pcm() first.
std::vector<uint8_t> AudioClip::WavImage() const {
  const uint32_t dataBytes = static_cast<uint32_t>(pcm_.size() * sizeof(int16_t));
  std::vector<uint8_t> image;
  image.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) image.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own 8 leading bytes, hence 36 of the 44 header bytes: 10 stereo
  // frames are 40 data bytes and give 76.
  PutLe(image, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) image.push_back(static_cast<uint8_t>(c));
  PutLe(image, 16, 4);
  PutLe(image, 1, 2);  // integer PCM
  PutLe(image, static_cast<uint32_t>(channels_), 2);
  PutLe(image, static_cast<uint32_t>(frequency_), 4);
  PutLe(image, static_cast<uint32_t>(frequency_ * channels_ * 2), 4);
  PutLe(image, static_cast<uint32_t>(channels_ * 2), 2);
  PutLe(image, 16, 2);
  for (char c : std::string("data")) image.push_back(static_cast<uint8_t>(c));
  PutLe(image, dataBytes, 4);
  for (int16_t sample : pcm_) PutLe(image, static_cast<uint16_t>(sample), 2);
  return image;
}

Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || decodeFailed_ || !AudioDevice::isOpen() || frames_ == 0) return chunk_;
  if (beingMade()) return nullptr;
  const MixerLibrary& mix = *MixerLibrary::Loaded();  // an open device loaded it
  if (!pcm().empty()) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mix.querySpec(&frequency, &format, &channels);
    if (format == AUDIO_F32SYS && channels == channels_ && frequency == frequency_) {
      // The device's float format, scaled as SDL converts 16-bit audio.
      devicePcm_.resize(pcm_.size());
      std::transform(pcm_.begin(), pcm_.end(), devicePcm_.begin(),
                     [](int16_t sample) { return static_cast<float>(sample) / 32768.0f; });
      chunk_ = mix.quickLoadRaw(reinterpret_cast<Uint8*>(devicePcm_.data()),
                                 static_cast<Uint32>(devicePcm_.size() * sizeof(float)));
      // The device's copy holds the very samples (each an exact multiple of
      // 1/32768): while it is open the clip is kept once, not twice.
      if (chunk_) pcm_ = {};
    } else {
      std::vector<uint8_t> image = WavImage();
      chunk_ = mix.loadWavRw(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }
  } else {
    chunk_ = mix.loadWavRw(SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size())), 1);
  }
  if (!chunk_) {
    decodeFailed_ = true;
    Log::Error("Cannot decode the sound '" + name_ + "': " + Mix_GetError());
  }
  if (std::vector<AudioClip*>* decoded = DecodedClipsOfRun()) decoded->push_back(this);
  return chunk_;
}

void ReleaseDecodedClips(std::vector<AudioClip*>& clips) {
  for (AudioClip* clip : std::exchange(clips, {})) clip->ReleaseChunk(true);
}

void AudioClip::RestorePcm() const {
  pcm_.resize(devicePcm_.size());
  std::transform(devicePcm_.begin(), devicePcm_.end(), pcm_.begin(),
                 [](float sample) { return static_cast<int16_t>(std::lrint(sample * 32768.0f)); });
}

void AudioClip::ReleaseChunk(bool keepSamples) {
  if (!chunk_ && !decodeFailed_) return;
  if (keepSamples && pcm_.empty() && !devicePcm_.empty()) RestorePcm();
  if (std::vector<AudioClip*>* decoded = DecodedClipsOfRun()) std::erase(*decoded, this);
  if (chunk_) MixerLibrary::Loaded()->freeChunk(chunk_);
  chunk_ = nullptr;
  devicePcm_ = {};
  decodeFailed_ = false;
}

}  // namespace engine
