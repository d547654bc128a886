// OnEnableCallback: raises a designer event each time the object is enabled.
// Both of the game's namespaces offer it under this name; it is one class.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quillon::Glidepuck {

class OnEnableCallback : public engine::Component {
 public:
  engine::Event<> onEnable;
  void OnEnable() override { onEnable.Invoke(); }
};

}  // namespace Quillon::Glidepuck

namespace Quillon::Utils {
using OnEnableCallback = Quillon::Glidepuck::OnEnableCallback;
}  // namespace Quillon::Utils
