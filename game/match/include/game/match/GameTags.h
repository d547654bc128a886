// Tags of the table's objects, as the physics callbacks see them.
#pragma once

namespace Quillon::Glidepuck {

struct GameTags {
  static constexpr const char* Player = "Player";          // strikers
  static constexpr const char* Border = "Borders";         // table borders
  static constexpr const char* Puck = "Puck";
  static constexpr const char* AttackArea = "AttackArea";  // declared for designers; nothing tests it
};

}  // namespace Quillon::Glidepuck
