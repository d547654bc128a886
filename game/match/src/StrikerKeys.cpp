/*
 * Steers a striker from the keyboard or a controller by turning the input for its side into a
 * direction on each physics step and handing it to Player::Push.
 */
#include "game/match/StrikerKeys.h"

#include "engine/input/Controllers.h"
#include "engine/input/Keyboard.h"
#include "game/foundation/GameFlow.h"
#include "game/match/Gamefield.h"
#include "game/match/Player.h"
#include "game/match/TouchZone.h"

namespace Quillon::Glidepuck {
namespace {

struct KeySet {
  SDL_Keycode up, down, left, right;
  int controllerSlot;
};
constexpr KeySet kBottomKeys{SDLK_w, SDLK_s, SDLK_a, SDLK_d, 0};
constexpr KeySet kTopKeys{SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, 1};

// Opposite keys cancel out, and up with right gives (1, 1), normalised to about (0.71, 0.71) so
// diagonals are no faster. The stick is read only when the keys add up to nothing.
engine::Vec2 Read(const KeySet& k) {
  using engine::Keyboard;
  engine::Vec2 keys{static_cast<float>(Keyboard::IsDown(k.right) - Keyboard::IsDown(k.left)),
                    static_cast<float>(Keyboard::IsDown(k.up) - Keyboard::IsDown(k.down))};
  if (keys.Magnitude() > 0) return keys.Normalized();
  return engine::Controllers::Stick(k.controllerSlot);
}

}  // namespace

engine::Vec2 StrikerKeys::Direction(PlayerSide side) {
  engine::Vec2 d = Read(side == PlayerSide::Bottom ? kBottomKeys : kTopKeys);
  GameFlow* flow = GameFlow::Instance();
  // Against the computer nobody else needs the second set of controls, so it steers the bottom
  // striker too. Both sets held the same way add up to a length of 2, which is cut back to 1
  // below.
  if (side == PlayerSide::Bottom && flow && flow->gameType == GameType::PlayerVsAI) d += Read(kTopKeys);
  float length = d.Magnitude();
  return length > 1 ? d / length : d;
}

void StrikerKeys::OnPhysicsStep() {
  Player* player = gameObject().GetComponent<Player>();
  if (!player) return;
  // A pointer on this half steers instead.
  if (Gamefield* field = Gamefield::Instance().Get()) {
    TouchZone* zone = (side == PlayerSide::Bottom ? field->touchZoneBottom : field->touchZoneTop).Get();
    if (zone && !zone->touches().empty()) return;
  }
  engine::Vec2 d = Direction(side);
  if (d.Magnitude() > 0) player->Push(d);
}

}  // namespace Quillon::Glidepuck
