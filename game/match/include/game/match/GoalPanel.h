// GoalPanel: the goal banner. Its animation starts on the trigger "Goal";
// the animation's start and end events fade the table and end the goal pause.
// Before it plays, the goal that was scored into tells it who scored: the
// banner then names the scorer in the scorer's colour and, when the top
// player of a two-player match scored, turns to face the top edge.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class GoalPanel : public engine::Component {
 public:
  // How the banner names one scorer.
  struct Scorer {
    std::string text;
    engine::Color colour{1, 1, 1, 1};
  };

  // Designer data.
  engine::Ref<engine::Animator> anim;
  // Everything the banner shows; turned upside down for the top player.
  engine::Ref<engine::SceneObject> face;
  engine::Ref<engine::TextLabel> scorerText;
  // The glow behind the words, in the scorer's colour at this alpha.
  engine::Ref<engine::Image> flare;
  float flareAlpha = 0.55f;
  // Against the computer: the person (bottom) and the computer (top).
  Scorer you, computer;
  // Two players: the bottom and the top player.
  Scorer playerBottom, playerTop;

  void OnGoal();
  // Dresses the banner for a goal into the goal of `scoredInto` in the current mode.
  void ShowScorer(PlayerSide scoredInto);
};

}  // namespace Quillon::Glidepuck
