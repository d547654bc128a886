// Ease: the shapes a tween's progress can take over its time.
#pragma once

namespace engine {

enum class Ease {
  Linear,     // constant speed
  OutQuad,    // fast start, gentle stop
  InOutQuad,  // gentle start and stop
  OutBack,    // overshoots the end slightly (about 10 %) and settles back
};

// The easing a property or path tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress `t` in 0..1; 0 maps to 0 and 1 to 1 for every ease.
float ApplyEase(Ease ease, float t);

}  // namespace engine
