// FinishWindow: the result of a two-player match - each side's score and a
// "Win" / "Lose" title, the top one upside down for the player at the top.
// The diamond counter, which belongs to neither player, stands between the
// two halves with the shared buttons while the result is open.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/WindowPopup.h"
#include "game/match/PlayerSide.h"

namespace Quillon::Glidepuck {

class FinishWindow : public WindowPopup {
 public:
  engine::Ref<engine::TextLabel> playerBottom_Score;
  engine::Ref<engine::TextLabel> playerTop_Score;
  engine::Ref<engine::SceneObject> playerTopTitle;
  engine::Ref<engine::TextLabel> playerTopTitleText;
  engine::Ref<engine::TextLabel> playerBottom_TitleText;
  // Designer data: where the diamond counter stands in a two-player result.
  engine::Ref<engine::UiRect> counterPlace;

  void OpenWindow(WinnerType winnerType, int bottomPlayerScore, int topPlayerScore);
  using WindowPopup::OpenWindow;
  // Closes, puts the diamond counter back in its corner, then darkens the table.
  void CloseWindow() override;
  void Button_GoHome();
  void Button_Restart();
};

}  // namespace Quillon::Glidepuck
