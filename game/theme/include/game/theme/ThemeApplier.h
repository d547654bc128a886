// RunThemeApplier: the common failure rule of the theme appliers. An applier's
// work either completes or, on any error (unknown field, wrong kind of value,
// index outside a collection, missing component), stops where it failed and
// logs one error line naming the applier, its object and the field; the
// object keeps whatever it showed before. Nothing reaches the player.
#pragma once

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Quillon::GameConstructor {

template <class Work>
void RunThemeApplier(const char* applier, const engine::Component& self, const std::string& fieldName, Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string(applier) + " on \"" + self.name() + "\" (field \"" + fieldName +
                       "\"): " + error.what());
  }
}

}  // namespace Quillon::GameConstructor
