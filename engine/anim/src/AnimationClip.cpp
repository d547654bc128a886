/*
 * Builds and samples the keyframe data an Animator plays. Track, Custom and Event put what they
 * add in time order and return the clip, so calls can be chained. Sample finds its keys by binary
 * search and so relies on that order; Validate restores it for tracks and events filled in
 * directly, once it has checked that their times and values fit the clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

const char* PropertyName(AnimProperty property) {
  switch (property) {
    case AnimProperty::Alpha: return "Alpha";
    case AnimProperty::ScaleX: return "ScaleX";
    case AnimProperty::ScaleY: return "ScaleY";
    case AnimProperty::Scale: return "Scale";
    case AnimProperty::OffsetX: return "OffsetX";
    case AnimProperty::OffsetY: return "OffsetY";
    case AnimProperty::Rotation: return "Rotation";
    case AnimProperty::Active: return "Active";
    case AnimProperty::Custom: return "Custom";
  }
  return "?";
}

// Stable, so keys at one time keep the order they were given in. Two keys at the same time inside
// a track make a jump: from that time on Sample starts from the later one.
void SortKeys(std::vector<Keyframe>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

float AnimationTrack::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key at or before `time`; the one after it exists because time < back.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Active ignores the track's interpolation, so the object switches at a key and not where a
  // blend would pass 0.5.
  bool stepped = interpolation == Interpolation::Step || property == AnimProperty::Active;
  if (stepped || b.time <= a.time) return a.value;
  // With keys 0 at 0 s and 10 at 2 s, sampling at 0.5 s gives u = 0.25 and a linear result of 2.5.
  // Smooth turns u into 0.0625 * 2.5 = 0.15625, which gives 1.5625.
  float u = (time - a.time) / (b.time - a.time);
  if (interpolation == Interpolation::Smooth) u = u * u * (3 - 2 * u);
  return a.value + (b.value - a.value) * u;
}

AnimationClip& AnimationClip::Track(const std::string& path, AnimProperty property, std::vector<Keyframe> keys,
                                    Interpolation interpolation) {
  SortKeys(keys);
  tracks.push_back({path, property, interpolation, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::Custom(std::function<void(float)> setter, std::vector<Keyframe> keys,
                                     Interpolation interpolation) {
  SortKeys(keys);
  std::shared_ptr<const std::function<void(float)>> shared;
  // An empty function leaves the pointer null, which is what Validate looks for; wrapped, it would
  // pass that test.
  if (setter) shared = std::make_shared<const std::function<void(float)>>(std::move(setter));
  tracks.push_back({"", AnimProperty::Custom, interpolation, std::move(keys), std::move(shared)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, const std::string& eventName) {
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, {time, eventName});
  return *this;
}

void AnimationClip::Validate() {
  auto fail = [&](const std::string& what) {
    throw std::invalid_argument("Animation clip \"" + name + "\": " + what);
  };
  if (!std::isfinite(length) || length < 0) fail("length " + std::to_string(length) + " is not a time >= 0.");
  // Both ends count, so a key or event exactly at `length` is valid, and a clip of length 0
  // accepts only time 0.
  auto inClip = [&](float t) { return std::isfinite(t) && t >= 0 && t <= length; };
  for (AnimationTrack& track : tracks) {
    std::string label = std::string(PropertyName(track.property)) + " track of \"" + track.path + "\"";
    if (track.keys.empty()) fail(label + " has no keys.");
    if (track.property == AnimProperty::Custom && !track.setter) fail(label + " has no setter.");
    for (const Keyframe& key : track.keys) {
      if (!inClip(key.time)) fail(label + " has a key at " + std::to_string(key.time) + " s, outside the clip.");
      if (!std::isfinite(key.value)) fail(label + " has a key value that is not a number.");
    }
    // Sorted only after the checks, because a NaN time would break the ordering the sort depends
    // on.
    SortKeys(track.keys);
  }
  for (const AnimationEvent& event : events) {
    if (!inClip(event.time)) {
      fail("event \"" + event.name + "\" at " + std::to_string(event.time) + " s is outside the clip.");
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
