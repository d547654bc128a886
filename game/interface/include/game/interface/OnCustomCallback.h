// OnCustomCallback: named designer events on an object, raised by name
// without regard to case ("Glow" on the puck and the strikers).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/interface/MyCallbackItem.h"

namespace Quillon::Glidepuck {

class OnCustomCallback : public engine::Component {
 public:
  std::vector<MyCallbackItem> callbacks;

  // Runs the event of the first item whose name matches `name` ignoring case.
  void CustomCallback(const std::string& name);
};

}  // namespace Quillon::Glidepuck
