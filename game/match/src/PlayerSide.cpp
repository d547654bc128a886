/*
 * Gives a winner's name as text, and the plain number for a value outside the enumeration.
 */
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

std::string ToString(WinnerType winner) {
  switch (winner) {
    case WinnerType::None: return "None";
    case WinnerType::BottomPlayer: return "BottomPlayer";
    case WinnerType::TopPlayer: return "TopPlayer";
  }
  return std::to_string(static_cast<int32_t>(winner));
}

}  // namespace Quillon::Glidepuck
