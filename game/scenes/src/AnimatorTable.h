// Animators written as tables: each state's clip as rows of keyframes on a
// channel (the animated thing's alpha or scale, bound by the builder), the
// events a clip sends, the default state and the transitions between states.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace Quillon::Glidepuck::kit {

// What a track drives; the builder says how (a canvas group's alpha, a sprite's tint, a transform's scale).
enum class Channel { Alpha, Scale };
inline constexpr Channel kAlpha = Channel::Alpha;
inline constexpr Channel kScale = Channel::Scale;

struct TrackRow {
  Channel channel = Channel::Alpha;
  engine::Interpolation interpolation = engine::Interpolation::Linear;
  std::vector<engine::Keyframe> keys{};  // {seconds, value}, in time order
};

// One state of the animator and its clip (both carry `name`).
struct ClipRow {
  std::string name{};
  float length = 0;  // seconds
  std::vector<TrackRow> tracks{};
  std::vector<engine::AnimationEvent> events{};  // {seconds, event name}
};

struct TransitionRow {
  std::string from{};  // a state or engine::Animator::kAnyState
  std::string to{};
  engine::AnimatorCondition when = engine::AnimatorCondition::None();
  bool exitTime = false;  // also (or only) once `from` has played to its end
};

struct AnimatorTable {
  engine::AnimatorUpdateMode updateMode = engine::AnimatorUpdateMode::Scaled;
  std::vector<ClipRow> states{};
  std::string defaultState{};
  std::vector<TransitionRow> transitions{};
};

// The setters behind the channels, bound to the animated thing.
struct Channels {
  std::function<void(float)> alpha{};
  std::function<void(float)> scale{};
};

// Adds an animator to `object` with the states and transitions of `table`;
// throws std::invalid_argument (from the animator) for a bad row or a channel
// the builder left unbound.
engine::Animator& AddAnimator(engine::SceneObject& object, const AnimatorTable& table, const Channels& channels);

}  // namespace Quillon::Glidepuck::kit
