// OrbisColorCollection: a designer's list of colors offered as one choice of
// a theme. Its identifier and display name are the first color as "#RRGGBB"
// (alpha left out).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Quillon::GameConstructor {

struct OrbisColorCollection {
  std::vector<engine::Color> collection;

  // "#RRGGBB" of the first color, e.g. "#FF0000" for red at any alpha;
  // raises std::out_of_range on an empty collection.
  std::string GetId() const;
  // The same text as GetId().
  std::string GetName() const;
  bool operator==(const OrbisColorCollection&) const = default;
};

}  // namespace Quillon::GameConstructor
