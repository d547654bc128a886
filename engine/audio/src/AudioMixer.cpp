/*
 * Builds a tree of named volume groups and lets callers set a group's level in decibels through
 * the parameter name it exposes. The mixer holds its groups by shared pointer while each group
 * gets only a weak pointer back, so the two don't keep each other alive. Creation goes through
 * Create because AddGroup relies on weak_from_this, which needs a mixer owned by a shared pointer.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/Decibels.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(Private{}, std::move(name));
}

AudioMixer::AudioMixer(Private, std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parameter,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
  if (FindGroup(name)) throw std::invalid_argument("Mixer '" + name_ + "' already has a group '" + name + "'.");
  if (!parameter.empty() && GroupFor(parameter)) {
    throw std::invalid_argument("Mixer '" + name_ + "' already exposes '" + parameter + "'.");
  }
  // A parent has to be in this mixer's list before its child is made, so parent chains cannot form
  // a loop and a walk up them ends.
  if (parent && std::find(groups_.begin(), groups_.end(), parent) == groups_.end()) {
    throw std::invalid_argument("Group '" + parent->name() + "' does not belong to mixer '" + name_ + "'.");
  }
  auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup::Private{}, name, parameter, weak_from_this(), parent);
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& group : groups_) {
    if (group->name() == name) return group;
  }
  return nullptr;
}

AudioMixerGroup* AudioMixer::GroupFor(const std::string& parameter) const {
  // Several groups may have an empty parameter; they expose nothing and must not be matched by an
  // empty lookup.
  if (parameter.empty()) return nullptr;
  for (const auto& group : groups_) {
    if (group->exposedParameter() == parameter) return group.get();
  }
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  AudioMixerGroup* group = GroupFor(parameter);
  if (!group) {
    Log::Warning("Mixer '" + name_ + "' has no exposed parameter '" + parameter + "'.");
    return false;
  }
  if (std::isnan(decibels)) {
    Log::Warning("Mixer '" + name_ + "': '" + parameter + "' cannot be set to NaN.");
    return false;
  }
  group->decibels_ = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  return true;
}

// On an unknown parameter `decibels` is left as the caller set it.
bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  const AudioMixerGroup* group = GroupFor(parameter);
  if (!group) return false;
  decibels = group->decibels_;
  return true;
}

}  // namespace engine
