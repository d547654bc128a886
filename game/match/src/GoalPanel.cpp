#include "game/match/GoalPanel.h"

namespace Quillon::Glidepuck {

void GoalPanel::OnGoal() {
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Goal");
}

}  // namespace Quillon::Glidepuck
