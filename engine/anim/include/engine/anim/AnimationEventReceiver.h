// AnimationEventReceiver: implemented by components that want the events of
// the animator on their own object. The animator calls OnAnimationEvent with
// the event's name each time playback crosses the event.
#pragma once

#include <string>

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // `name` is the event's name as written in the clip ("OnGoal", "Hidden", ...).
  virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace engine
