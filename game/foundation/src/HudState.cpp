/*
 * Turns three enum types into text: each overload passes its own name table and the enum's numeric
 * value to one shared lookup.
 */
#include "game/foundation/HudState.h"

#include <array>

namespace Quillon::Glidepuck {
namespace {
template <size_t N>
std::string Name(const std::array<const char*, N>& names, int32_t value) {
  // The sign test comes first because a negative value cast to size_t would turn huge. With four
  // names, 3 gives the last one and 4 gives "4".
  if (value >= 0 && static_cast<size_t>(value) < N) return names[static_cast<size_t>(value)];
  return std::to_string(value);
}
}  // namespace

std::string ToString(HudState state) {
  // Position is the value, so 5 gives "Play".
  static constexpr std::array<const char*, 14> names = {
      "None", "MainMenu", "ChooseMode", "DifficultyAi", "NumberOfGoals", "Play", "Goal",
      "Pause", "Finish", "Customization", "ChooseStickSkin", "Continue", "Shop", "VandraBanner"};
  return Name(names, static_cast<int32_t>(state));
}

std::string ToString(GameType type) {
  static constexpr std::array<const char*, 3> names = {"None", "PlayerVsPlayer", "PlayerVsAI"};
  return Name(names, static_cast<int32_t>(type));
}

std::string ToString(DifficultyAI difficulty) {
  static constexpr std::array<const char*, 4> names = {"None", "Easy", "Normal", "Hard"};
  return Name(names, static_cast<int32_t>(difficulty));
}

}  // namespace Quillon::Glidepuck
