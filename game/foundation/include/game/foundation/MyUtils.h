// MyUtils: stateless helpers shared by the maker's games — colour text
// conversion, lookups of objects by name, a random pick from an array.
//
// Contract: nothing is kept between calls and no argument is modified. Bad
// input raises an exception naming it: HexToColor std::invalid_argument for a
// text that is not six hex digits (after an optional "#"), GetRandomElement
// std::out_of_range for an empty array.
#pragma once

#include <string>
#include <stdexcept>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Quillon {

class MyUtils {
 public:
  MyUtils() = delete;

  // "#RRGGBB" in upper-case hex; alpha is dropped. (255, 128, 0, any) gives "#FF8000".
  static std::string ColorToHex(engine::Color32 color);

  // "RRGGBB" or "#RRGGBB" (any letter case; characters past the sixth digit are
  // ignored) as a floating colour with alpha 1.
  static engine::Color HexToColor(const std::string& hex);

  // `fromGameObject` itself or its first active descendant (parent before
  // children, child order) named exactly `withName`; nullptr when none is.
  static engine::SceneObject* GetChildGameObject(engine::SceneObject& fromGameObject, const std::string& withName);

  // `parent` if its name starts with `nameStarts`, else the first match among
  // its children searched the same way in child order; nullptr when none.
  static engine::Transform* FindByNameStarts(engine::Transform& parent, const std::string& nameStarts);

  // An element at a uniformly drawn index, from the game's seeded random source.
  template <class T>
  static T GetRandomElement(const std::vector<T>& arr) {
    if (arr.empty()) throw std::out_of_range("GetRandomElement: the array is empty");
    return arr[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(arr.size())))];
  }
};

}  // namespace Quillon
