// TouchZone: the input surface of one half of the table. It remembers every
// pointer pressed on it with its last world point and steers its striker with
// the first stored pointer; presses and drags reach it wherever the finger
// goes after landing. A zone bound to the computer's striker ignores touches.
// A lifted finger always leaves the store, bound striker or not.
//
// This is where a striker's pointer input enters the game: the event system
// sends a finger's or the held mouse's press, drag and release on a half to
// its zone's OnPointerDown, OnDrag and OnPointerUp below; the zone keeps the
// finger in its TouchStore and hands the first stored finger's world point to
// Player::OnTochDown (glide there) or Player::OnTouchMove (follow it). The two
// zones are built in game/scenes/src/Table.cpp and bound to each match's
// strikers by Gamefield; keys and sticks steer through StrikerKeys instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "game/match/TouchStore.h"

namespace Quillon::Glidepuck {

class BasePlayer;

class TouchZone : public engine::Component, public engine::PointerHandler {
 public:
  void SetZoneForPlayer(BasePlayer* _player);

  void OnTochDown(const engine::PointerEventData& bed);
  void OnTouchMove(const engine::PointerEventData& bed);
  void OnTouchExit(const engine::PointerEventData& bed);

  // The event system's press, drag and release of this zone.
  void OnPointerDown(const engine::PointerEventData& data) override { OnTochDown(data); }
  void OnDrag(const engine::PointerEventData& data) override { OnTouchMove(data); }
  void OnPointerUp(const engine::PointerEventData& data) override { OnTouchExit(data); }

  // Forgets every finger held on the zone (the table is cleared): a finger
  // still down then steers nothing until it is lifted and pressed again.
  void ForgetAllTouches();

  const TouchStore& touches() const { return touchStore; }

 private:
  // The bound striker as a touch striker, or nullptr when touches are ignored.
  BasePlayer* SteeredPlayer() const;
  static engine::Vec3 WorldPoint(const engine::PointerEventData& bed);

  engine::Ref<BasePlayer> player;
  TouchStore touchStore;
};

}  // namespace Quillon::Glidepuck
