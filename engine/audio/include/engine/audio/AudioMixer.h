// AudioMixer: a set of groups whose levels are set through exposed parameters
// in decibels - gain = 10^(dB/20), -80 dB silent, at most +20 dB. A mixer is a
// shared asset like a clip: make it with Create and keep the shared_ptr.
//
// SDL_mixer has no buses of its own, so a level set here reaches the sounds
// that play through the group at the next audio update (once per frame),
// where each of their channels gets the combined volume.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  struct Private {};

 public:
  static constexpr float kMaxDecibels = 20.0f;

  static std::shared_ptr<AudioMixer> Create(std::string name);
  AudioMixer(Private, std::string name);

  const std::string& name() const { return name_; }

  // Adds a group at 0 dB whose level is the exposed `parameter` (empty: not
  // exposed), under `parent` (a group of this mixer) or at the top. Throws
  // std::invalid_argument for a name or parameter already used, or a parent
  // from another mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parameter,
                                            const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
  // The group named `name`, or nullptr.
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Sets an exposed parameter, decibels (clamped to -80 .. +20); false, with
  // a warning naming it, when this mixer exposes no such parameter or the
  // value is not a number.
  bool SetFloat(const std::string& parameter, float decibels);
  // Reads an exposed parameter into `decibels`; false (and `decibels`
  // untouched) when this mixer exposes no such parameter.
  bool GetFloat(const std::string& parameter, float& decibels) const;

 private:
  AudioMixerGroup* GroupFor(const std::string& parameter) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

}  // namespace engine
