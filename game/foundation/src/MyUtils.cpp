/*
 * Converts colours to and from hex text and searches object trees by name. Both searches go depth
 * first, parent before children, and stop at the first hit, but only the exact-name search skips
 * inactive children.
 */
#include "game/foundation/MyUtils.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Quillon {
namespace {

// -1 marks a character that is no hex digit; ChannelAt turns it into an exception.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte written as two hex digits at `at` of `digits`; `hex` is the caller's text, for the message.
float ChannelAt(const std::string& digits, size_t at, const std::string& hex) {
  // Reads two characters, so the caller must ensure that at + 1 is inside `digits`.
  const int high = HexDigit(digits[at]);
  const int low = HexDigit(digits[at + 1]);
  if (high < 0 || low < 0) {
    throw std::invalid_argument("HexToColor: \"" + digits.substr(at, 2) + "\" in \"" + hex +
                                "\" is not a hexadecimal byte");
  }
  // "80" gives 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
  return static_cast<float>(high * 16 + low) / 255.0f;
}

// Pre-order walk of the active subtree; true once `visit` has accepted an object.
template <class Visit>
bool WalkActive(engine::SceneObject& object, const Visit& visit) {
  if (visit(object)) return true;
  for (size_t i = 0; i < object.childCount(); ++i) {
    engine::SceneObject* child = object.child(i);
    // An inactive child hides its whole subtree, while the starting object is visited whatever its
    // own state.
    if (child->activeSelf() && WalkActive(*child, visit)) return true;
  }
  return false;
}

}  // namespace

std::string MyUtils::ColorToHex(engine::Color32 color) {
  // Room for '#', six digits and the terminator; alpha is not written.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color.r, color.g, color.b);
  return text;
}

engine::Color MyUtils::HexToColor(const std::string& hex) {
  const std::string digits = !hex.empty() && hex[0] == '#' ? hex.substr(1) : hex;
  // Six digits keep all three channel reads in range. Anything after them is ignored, so
  // "#FF000080" reads as opaque red.
  if (digits.size() < 6) {
    throw std::invalid_argument("HexToColor: \"" + hex + "\" has fewer than six hex digits");
  }
  return {ChannelAt(digits, 0, hex), ChannelAt(digits, 2, hex), ChannelAt(digits, 4, hex), 1.0f};
}

engine::SceneObject* MyUtils::GetChildGameObject(engine::SceneObject& fromGameObject, const std::string& withName) {
  engine::SceneObject* found = nullptr;
  WalkActive(fromGameObject, [&](engine::SceneObject& object) {
    if (object.name != withName) return false;
    found = &object;
    return true;
  });
  return found;
}

engine::Transform* MyUtils::FindByNameStarts(engine::Transform& parent, const std::string& nameStarts) {
  // The parent itself can be the result, and an empty prefix matches it at once.
  if (parent.gameObject().name.starts_with(nameStarts)) return &parent;
  for (size_t i = 0; i < parent.childCount(); ++i) {
    if (engine::Transform* hit = FindByNameStarts(*parent.GetChild(i), nameStarts)) return hit;
  }
  return nullptr;
}

}  // namespace Quillon
