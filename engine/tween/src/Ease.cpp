/*
 * Maps linear time to eased progress, each curve running from 0 to 1.
 */
#include "engine/tween/Ease.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2 * t * t;
      float u = 2 - 2 * t;
      return 1 - u * u / 2;
    }
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      float u = t - 1;
      // Rises to about 1.1 near t = 0.58, then settles back to 1.
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

}  // namespace engine
