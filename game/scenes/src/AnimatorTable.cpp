/*
 * Turns a table of states into an animator on an object, with each track calling a setter the
 * builder supplied. States go in before the default state and the transitions, which refer to them
 * by name.
 */
#include "AnimatorTable.h"

#include <stdexcept>

namespace Quillon::Glidepuck::kit {

namespace {

engine::AnimationClip MakeClip(engine::SceneObject& object, const ClipRow& row, const Channels& channels) {
  engine::AnimationClip clip;
  clip.name = row.name;
  clip.length = row.length;
  for (const TrackRow& track : row.tracks) {
    // Whatever is not Alpha counts as scale, so a further channel needs its own case here and in
    // the message.
    const auto& setter = track.channel == Channel::Alpha ? channels.alpha : channels.scale;
    // An empty setter would otherwise fail only when called, far from the table row at fault.
    if (!setter) {
      throw std::invalid_argument("Animator on \"" + object.Path() + "\": clip \"" + row.name + "\" drives " +
                                  (track.channel == Channel::Alpha ? "alpha" : "scale") +
                                  ", which this object does not bind.");
    }
    clip.Custom(setter, track.keys, track.interpolation);
  }
  clip.events = row.events;
  return clip;
}

}  // namespace

engine::Animator& AddAnimator(engine::SceneObject& object, const AnimatorTable& table, const Channels& channels) {
  auto& animator = object.AddComponent<engine::Animator>();
  animator.updateMode = table.updateMode;
  for (const ClipRow& row : table.states) animator.AddState(row.name, MakeClip(object, row, channels));
  animator.SetDefaultState(table.defaultState);
  for (const TransitionRow& t : table.transitions) animator.AddTransition(t.from, t.to, t.when, t.exitTime);
  return animator;
}

}  // namespace Quillon::Glidepuck::kit
