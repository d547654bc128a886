// The two halves of the table, and who won the last match.
#pragma once

#include <cstdint>
#include <string>

namespace Quillon::Glidepuck {

// On a goal trigger: the side that owns the goal.
enum class PlayerSide : int32_t { Top = 0, Bottom = 1 };

enum class WinnerType : int32_t { None = 0, BottomPlayer = 1, TopPlayer = 2 };

std::string ToString(WinnerType winner);

}  // namespace Quillon::Glidepuck
