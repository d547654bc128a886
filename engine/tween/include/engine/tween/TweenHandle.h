// TweenHandle: names a tween handed to the TweenSystem. Copies name the same
// tween; a handle stays safe to use after the tween has ended (it then does
// nothing), and a default handle names none.
#pragma once

#include <cstdint>

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;

  // Stops the tween at once, without its OnComplete; safe from its own callbacks.
  void Kill() const;
  // True from PlayTween until the tween completes, is killed or loses its target.
  bool IsPlaying() const;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenSystem;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

}  // namespace engine
