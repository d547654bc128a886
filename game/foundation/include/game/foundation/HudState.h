// The screen states of the game, and the choices made in the menus.
#pragma once

#include <cstdint>
#include <string>

namespace Quillon::Glidepuck {

enum class HudState : int32_t {
  None = 0,
  MainMenu = 1,
  ChooseMode = 2,
  DifficultyAi = 3,
  NumberOfGoals = 4,
  Play = 5,
  Goal = 6,
  Pause = 7,
  Finish = 8,
  Customization = 9,
  ChooseStickSkin = 10,
  Continue = 11,
  Shop = 12,
  VandraBanner = 13,
};

enum class GameType : int32_t { None = 0, PlayerVsPlayer = 1, PlayerVsAI = 2 };

enum class DifficultyAI : int32_t { None = 0, Easy = 1, Normal = 2, Hard = 3 };

// Enumeration names as texts ("Play", "PlayerVsAI", "Hard"); the number for
// values outside the enumeration.
std::string ToString(HudState state);
std::string ToString(GameType type);
std::string ToString(DifficultyAI difficulty);

}  // namespace Quillon::Glidepuck
