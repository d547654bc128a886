// AnimationClip: one animation as plain data - a length, a loop flag, property
// tracks of keyframes and named events at set times.
//
// A track names its target by a path relative to the animator's object ("" is
// the object itself, "Banner/Label" a descendant, matched by child names) and
// the property it writes; its value at a time comes from its keyframes. Before
// the first key a track holds the first value, after the last key the last.
// Events fire when playback crosses their time (see Animator). Clips are
// checked when they are given to an Animator; Validate() names what is wrong.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a track writes on its target.
enum class AnimProperty {
  Alpha,     // CanvasGroup::alpha of the target (added when missing), 0..1
  ScaleX,    // Transform localScale.x
  ScaleY,    // Transform localScale.y
  Scale,     // Transform localScale.x and .y together
  OffsetX,   // UiRect anchoredPosition.x (interface objects, reference pixels), else Transform localPosition.x
  OffsetY,   // UiRect anchoredPosition.y (reference pixels, y down), else Transform localPosition.y (world units)
  Rotation,  // Transform localRotation, degrees
  Active,    // SetActive(value >= 0.5); always sampled stepwise
  Custom,    // calls the track's setter with the value
};

enum class Interpolation {
  Linear,  // straight line between keys
  Smooth,  // ease in-out between keys (smoothstep)
  Step,    // holds each key's value until the next key
};

struct Keyframe {
  float time = 0;  // seconds from the clip's start
  float value = 0;
};

struct AnimationTrack {
  std::string path;
  AnimProperty property = AnimProperty::Alpha;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // in time order
  // Custom tracks only; shared, so a frame's call holds it without copying it.
  std::shared_ptr<const std::function<void(float)>> setter;

  // The track's value at `time` seconds (keys must be in time order, at least one).
  float Sample(float time) const;
};

struct AnimationEvent {
  float time = 0;  // seconds from the clip's start, 0..length
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // Adds a track writing `property` of the object at `path`; keys may come in any order.
  AnimationClip& Track(const std::string& path, AnimProperty property, std::vector<Keyframe> keys,
                       Interpolation interpolation = Interpolation::Linear);
  // Adds a track that hands its value to `setter` each time the clip is evaluated.
  AnimationClip& Custom(std::function<void(float)> setter, std::vector<Keyframe> keys,
                        Interpolation interpolation = Interpolation::Linear);
  // Adds an event at `time` seconds; events at equal times keep the order they were added.
  AnimationClip& Event(float time, const std::string& eventName);

  // Puts keys and events in time order; throws std::invalid_argument naming the
  // clip and the fault (negative length, a track without keys, a Custom track
  // without setter, a key or event outside 0..length).
  void Validate();
};

}  // namespace engine
