// MyCallbackItem: one named designer event of an OnCustomCallback.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Quillon::Glidepuck {

struct MyCallbackItem {
  std::string name;
  engine::Event<> callback;
};

}  // namespace Quillon::Glidepuck
