// The table's extent in world units and the drawing order of the world's
// layers, shared by the table and the pieces.
#pragma once

namespace Quillon::Glidepuck::world {

inline constexpr float kHalfHeight = 5.0f;                // camera orthographic size
inline constexpr float kHalfWidth = kHalfHeight * 9 / 16;  // 2.8125

// Sorting orders of the world layers, back to front.
inline constexpr int kTableLayer = -100;
inline constexpr int kGoalGlowLayer = -80;
inline constexpr int kPieceHaloLayer = 5;
inline constexpr int kPuckLayer = 10;
inline constexpr int kStrikerLayer = 20;
inline constexpr int kSparkLayer = 30;

}  // namespace Quillon::Glidepuck::world
