// ChooseStickSkinWindow: before a two-player match each player steps through
// the unlocked sticks with previous and next arrows.
//
// Contract: opening takes the unlocked sticks as they are then and shows both
// players' sticks; it never moves a choice, even one on a locked stick. An
// arrow moves that player to the nearest unlocked stick in its direction (no
// wrap-around) and is usable exactly when there is one. The choices are kept
// on the customization screen (Player1Stick, Player2Stick) for the run. An
// arrow that cannot move is dimmed (with its object's CanvasGroup, when it has
// one), and while fewer than two sticks are owned `ownedNote` shows, saying why
// no arrow moves and where more sticks are; player 2's preview on player 1's
// stick shows it in the top side's colour, as the table will.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck {

class CustomizationWindow;

class ChooseStickSkinWindow : public WindowPopup {
 public:
  // Designer data: each player's preview and arrows.
  engine::Ref<engine::Image> stickSkin_P1;
  engine::Ref<engine::Image> stickSkin_P2;
  engine::Ref<engine::Button> p1PrevButton, p1NextButton;
  engine::Ref<engine::Button> p2PrevButton, p2NextButton;
  // Designer data: the line shown while only one stick (or none) is owned.
  engine::Ref<engine::SceneObject> ownedNote;

  void OpenWindow() override;

  void Button_PrevSkin_P1();
  void Button_NextSkin_P1();
  void Button_PrevSkin_P2();
  void Button_NextSkin_P2();
  // Click, close, back to the mode screen.
  void Button_Back();
  // Click, close, on to the goal count.
  void Button_Next();

 private:
  enum class Player { One, Two };
  static CustomizationWindow* Store();
  int32_t CountSticks() const;
  int32_t PlayerStick(Player player) const;
  void SetPlayerStick(Player player, int32_t value);
  // The nearest unlocked stick before / after `from`, or -1.
  int32_t SearchPrevious(int32_t from) const;
  int32_t SearchNext(int32_t from) const;
  void Step(Player player, bool next);
  void UpdateView(Player player);

  std::vector<bool> unlockedIndexSkins;
};

}  // namespace Quillon::Glidepuck
