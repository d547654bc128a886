/*
 * Turns a group's decibel level into a linear gain by multiplying it with those of all its
 * ancestors, so gains of 0.5 and 0.5 give 0.25; the walk stops early once the product is zero.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/Decibels.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(Private, std::string name, std::string parameter, std::weak_ptr<AudioMixer> mixer,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parameter_(std::move(parameter)), mixer_(std::move(mixer)), parent_(std::move(parent)) {}

float AudioMixerGroup::gain() const {
  float gain = DecibelsToGain(decibels_);
  for (const AudioMixerGroup* g = parent_.get(); g && gain > 0.0f; g = g->parent_.get()) {
    gain *= DecibelsToGain(g->decibels_);
  }
  return gain;
}

}  // namespace engine
