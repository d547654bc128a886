// FirstMatchHint: the card that shows a new player how to move their striker
// with the input in hand - drag it with a finger; hold the left mouse button
// on it and drag; the keys of their side; the left stick - with a ghost of
// the striker gliding the way it can go. It shows in the player's first match
// and again only when asked for (the pause screen's "How to play"), and goes
// at the first touch of its striker; gone so, the preference file remembers it.
//
// One per half: the bottom one always plays its part, the top one only in a
// two-player match (turned to face the top player). A shown hint stays up
// until its own striker is touched or the match ends; it is drawn only while
// the match is in play (not under the goal banner).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class Player;

class FirstMatchHint : public engine::Component {
 public:
  // Preference key: 1 once a player has moved their striker with the hint up.
  static constexpr const char* SeenKey = "HINT_SEEN";

  // Designer data: the half it speaks to; the card (centred `cardOffset`
  // reference pixels from the striker's spawn, towards the centre line);
  // its line of instructions; the ghost striker.
  PlayerSide side = PlayerSide::Bottom;
  engine::Ref<engine::SceneObject> root;
  engine::Ref<engine::TextLabel> line;
  engine::Ref<engine::SceneObject> ghost;

  // Shows the hints again from the next frame of play (the help entry).
  static void ShowAgain();

  // The instructions for the input in hand, for `side` in a match of `twoPlayers`.
  static std::string Instructions(PlayerSide side, bool twoPlayers);

  void OnFrame() override;

 private:
  void Place(const Player& striker);

  engine::Ref<Player> shownFor;  // the striker of the match it last decided for
  bool shown = false;
  bool askedAgain = false;
  uint64_t steersAtShow = 0;
  double shownAt = 0;
  int shownKind = -1;  // the LastInput kind the line speaks of; -1: not written yet
};

}  // namespace Quillon::Glidepuck
