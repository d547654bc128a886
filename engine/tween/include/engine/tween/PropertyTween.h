// PropertyTween: animates one value of an object from what it is when the
// tween starts to a target value, writing it through a setter.
#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Straight-line blend from `a` (t = 0) to `b` (t = 1); t may leave 0..1 (overshooting eases).
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

template <class T>
class PropertyTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  // Moves the value `get` reads at the first update to `to` over `seconds`,
  // writing through `set`; stops silently once `target` (the object `get` and
  // `set` touch) is destroyed. Throws std::invalid_argument for a missing
  // getter or setter.
  PropertyTween(Object& target, Getter get, Setter set, T to, float seconds)
      : Tween(seconds), get_(std::move(get)), set_(std::move(set)), to_(to) {
    if (!get_ || !set_) throw std::invalid_argument("a property tween needs both a getter and a setter");
    SetLink(target);
  }

  const T& endValue() const { return to_; }

 protected:
  void Begin() override { from_ = get_(); }
  void Apply(float progress) override { set_(TweenLerp(from_, to_, progress)); }

 private:
  Getter get_;
  Setter set_;
  T from_{};
  T to_;
};

}  // namespace engine
