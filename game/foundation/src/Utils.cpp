/*
 * Small stateless helpers for directions, touches, text, rectangles, object trees and clock
 * strings. Both time formatters pass through Split for the numbers and Digits for the text, so
 * they round down alike. Failure handling differs by helper: the touch query and the index check
 * throw, while number extraction falls back to 0.
 */
#include "game/foundation/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/core/UiRect.h"

namespace Quillon::Glidepuck {
namespace {

// Whole minutes of a time in seconds, and the whole seconds left over.
struct MinutesSeconds {
  double minutes;
  double seconds;
};

// Floors rather than truncates, so seconds stay in 0 to 59 even for a negative time: -5 gives
// minutes -1 and seconds 55.
MinutesSeconds Split(float time) {
  const double t = time;
  const double m = std::floor(t / 60.0) + 0.0;  // + 0.0 turns -0 into 0
  return {m, std::floor(t - m * 60.0) + 0.0};
}

// The decimal text of a whole number, zero-padded to at least `digits` digits
// (the sign, if any, in front of the padding).
std::string Digits(double whole, int digits) {
  char buffer[64];
  // Formats the magnitude only; the sign is added afterwards so that it doesn't use up one of the
  // padded digits.
  std::snprintf(buffer, sizeof buffer, "%0*.0f", digits, std::fabs(whole));
  return (whole < 0 ? "-" : "") + std::string(buffer);
}

}  // namespace

// Turns a direction away from the four axes until it is at least `offset` degrees from the nearest
// one, and returns it with length 1. With offset 15, (1, 0) has a = 180, which becomes 165, so
// beta is -15 and the result is about (0.97, -0.26). An angle exactly on 90, 180 or 270 goes to
// the lower side.
engine::Vec3 Utils::GetReflectVectorOffset(engine::Vec3 reflectVector, float offset) {
  // A: 0 / 360 along -x, 90 along -y, 180 along +x, 270 along +y.
  const float a = std::atan2(reflectVector.y, reflectVector.x) * 57.29578f + 180.0f;
  float b;
  if (a < offset) {
    b = offset;
  } else if (90.0f - offset < a && a < 90.0f + offset) {
    b = a <= 90.0f ? 90.0f - offset : 90.0f + offset;
  } else if (180.0f - offset < a && a < 180.0f + offset) {
    b = a <= 180.0f ? 180.0f - offset : 180.0f + offset;
  } else if (270.0f - offset < a && a < 270.0f + offset) {
    b = a <= 270.0f ? 270.0f - offset : 270.0f + offset;
  } else {
    b = a > 360.0f - offset ? 360.0f - offset : a;
  }
  const float beta = (b - 180.0f) * 0.017453292f;
  return {std::cos(beta), std::sin(beta), 0.0f};
}

// Looks at the first touch only. Call it while a touch exists, since it throws otherwise.
bool Utils::IsNotUIClick() {
  if (engine::Input::touchCount() == 0) throw std::out_of_range("IsNotUIClick: there is no current touch");
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) throw std::logic_error("IsNotUIClick: there is no event system");
  return !events->IsPointerOverInterface(engine::Input::GetTouch(0).fingerId);
}

// Takes the first run of digits and ignores a sign: "a-12b3" gives 12. No digits, or a value too
// large for int32_t, gives 0, which looks the same as a real 0.
int32_t Utils::ExtractNumber(const std::string& text) {
  static const std::regex digits("(\\d+)");
  std::smatch match;
  if (!std::regex_search(text, match, digits)) return 0;
  const std::string found = match[1].str();
  int32_t value = 0;
  auto [end, error] = std::from_chars(found.data(), found.data() + found.size(), value);
  if (error != std::errc() || end != found.data() + found.size()) return 0;
  return value;
}

// `scale` multiplies the size only; the corner is already in world space.
engine::Rect Utils::GetWorldRect(engine::UiRect& rt, engine::Vec2 scale) {
  const engine::Vec2 bottomLeft = rt.GetWorldCorners()[0];
  const engine::Vec2 size = rt.size();
  return {bottomLeft.x, bottomLeft.y, scale.x * size.x, scale.y * size.y};
}

void Utils::ClearTransform(engine::Transform& parentTransform) {
  // Handles, so a child that another child's OnDestroy already removed is skipped.
  std::vector<engine::Ref<engine::SceneObject>> children;
  children.reserve(parentTransform.childCount());
  // The list is completed before the first destruction, so this index walk never runs over
  // children that are being removed.
  for (size_t i = 0; i < parentTransform.childCount(); ++i) {
    children.emplace_back(&parentTransform.GetChild(i)->gameObject());
  }
  engine::Engine& engine = engine::Engine::Current();
  for (const auto& child : children) {
    if (engine::SceneObject* object = child.Get()) engine.DestroyImmediate(*object);
  }
}

// Minutes are unpadded and seconds take two digits: 65 gives "1:05".
std::string Utils::FormatTime(float time) {
  const MinutesSeconds t = Split(time);
  return Digits(t.minutes, 1) + (t.seconds < 10 ? ":0" : ":") + Digits(t.seconds, 1);
}

// Pads minutes too and, unless short, appends milliseconds rounded down: 65.25 gives "01:05:250",
// or "01:05" when short.
std::string Utils::FormatTime(float time, bool isShort) {
  const MinutesSeconds t = Split(time);
  std::string text = Digits(t.minutes, 2) + ":" + Digits(t.seconds, 2);
  if (isShort) return text;
  const double whole = time;
  const double ms = std::floor((whole - std::floor(whole)) * 1000.0) + 0.0;
  return text + ":" + Digits(ms, 3);
}

void Utils::CheckIndex(const char* operation, int64_t idx, size_t size) {
  // The sign is tested first, because a negative index cast to unsigned would become a huge
  // number.
  if (idx < 0 || static_cast<uint64_t>(idx) >= size) {
    throw std::out_of_range(std::string(operation) + ": index " + std::to_string(idx) + " is outside an array of " +
                            std::to_string(size) + " elements");
  }
}

}  // namespace Quillon::Glidepuck
