// Controllers: the game controllers plugged in, each in a player slot.
//
// Contract:
// - Controllers come and go during play through SDL's game controller API
//   (with the mapping database SDL carries, plus any the player adds through
//   SDL_GAMECONTROLLERCONFIG). A controller that is plugged in takes the
//   lowest free slot (0 = the first controller); unplugging it frees the slot
//   and its sticks and buttons read as released from then on.
// - The host feeds every SDL controller event of the frame to Apply, after
//   BeginFrame. Headless runs take only virtual controllers (the ones an
//   automation script plugs in), so a pad on the machine cannot change a run.
// - The state is the run's; Reset closes every controller.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Controllers {
 public:
  static constexpr int kMaxSlots = 8;
  // Stick travel (fraction of full) that reads as rest.
  static constexpr float kDeadZone = 0.18f;

  static bool IsConnected(int slot);
  static int ConnectedCount();
  // The controller's name, or "" for an empty slot.
  static std::string Name(int slot);
  // Raw axis, -1..1 (sticks: x right, y down as SDL reports them; triggers 0..1).
  static float Axis(int slot, SDL_GameControllerAxis axis);
  // The left or right stick with its dead zone taken out: x right, y up,
  // length 0..1 (a stick pushed fully in any direction reads 1).
  static Vec2 Stick(int slot, bool left = true);
  static bool IsDown(int slot, SDL_GameControllerButton button);
  // Went down this frame on that slot, or on any slot when `slot` is -1.
  static bool WentDown(int slot, SDL_GameControllerButton button);

  // Host side.
  static void Apply(const SDL_Event& event);
  static void BeginFrame();
  static void SetVirtualOnly(bool virtualOnly);
  static void Reset();
};

}  // namespace engine
