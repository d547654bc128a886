/*
 * Dresses the goal banner in the scorer's text and colour and sets off its animation.
 */
#include "game/match/GoalPanel.h"

#include "game/foundation/GameFlow.h"

namespace Quillon::Glidepuck {

void GoalPanel::OnGoal() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Goal");
}

void GoalPanel::ShowScorer(PlayerSide scoredInto) {
  // The argument is the goal that was hit, so the scorer is the opposite side.
  const bool bottomScored = scoredInto == PlayerSide::Top;
  const bool twoPlayers = GameFlow::Current().gameType != GameType::PlayerVsAI;
  const Scorer& scorer = twoPlayers ? (bottomScored ? playerBottom : playerTop) : (bottomScored ? you : computer);
  if (engine::TextLabel* label = scorerText.Get()) {
    label->text = scorer.text;
    label->color = scorer.colour;
  }
  if (engine::Image* glow = flare.Get()) glow->color = {scorer.colour.r, scorer.colour.g, scorer.colour.b, flareAlpha};
  if (engine::SceneObject* turned = face.Get()) {
    // Negating both x and y is a half turn, which lets a second player at the top read the banner.
    const bool facesTop = twoPlayers && !bottomScored;
    turned->transform().SetLocalScale(facesTop ? engine::Vec3{-1, -1, 1} : engine::Vec3{1, 1, 1});
  }
}

}  // namespace Quillon::Glidepuck
