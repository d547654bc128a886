// ReadMe_Box: a designer's note left on a scene object; no behaviour.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Quillon::GameConstructor {

class ReadMe_Box : public engine::Component {
 public:
  std::string Text;
};

}  // namespace Quillon::GameConstructor
