// RandomBackground: a designer marker for a background meant to be picked at
// random. This game keeps one background per chosen skin, so it does nothing
// when first activated.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::GameConstructor {

class RandomBackground : public engine::Component {
 protected:
  void OnStart() override {}
};

}  // namespace Quillon::GameConstructor
