// AudioMixerGroup: one bus of an AudioMixer ("Music", "Sound"). Sources route
// their output to a group; the group's level in decibels is one exposed
// parameter of its mixer ("musicVolume", "soundVolume") and multiplies with
// the levels of its parent groups.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
  struct Private {};

 public:
  AudioMixerGroup(Private, std::string name, std::string parameter, std::weak_ptr<AudioMixer> mixer,
                  std::shared_ptr<AudioMixerGroup> parent);

  const std::string& name() const { return name_; }
  // The name of the exposed parameter that sets this group's level; empty
  // when the level is not exposed (it then stays at 0 dB).
  const std::string& exposedParameter() const { return parameter_; }
  // The mixer that owns the group; nullptr once that mixer is gone.
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

  // This group's own level, decibels (-80 .. +20).
  float volumeDecibels() const { return decibels_; }
  // Linear gain of the group and all its parents: 10^(dB/20) each, 0 when
  // any of them is at -80 dB.
  float gain() const;

 private:
  friend class AudioMixer;

  std::string name_;
  std::string parameter_;
  std::weak_ptr<AudioMixer> mixer_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float decibels_ = 0.0f;
};

}  // namespace engine
