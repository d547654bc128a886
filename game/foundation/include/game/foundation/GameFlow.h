// GameFlow: the screen state machine as the match and the managers see it —
// the current state, the menu choices, and the one way to ask for another
// state. GameplayManager is its only implementation. It sits in the module at
// the top of the game, so the pieces below it reach it through this class and
// never through its own header.
#pragma once

#include <cstdint>
#include <functional>

#include "game/foundation/HudState.h"

namespace Quillon::Glidepuck {

class GameFlow {
 public:
  // Read freely; written only through ChangeHudState or WriteHudState, so the
  // effects level always follows the state.
  HudState hudState = HudState::None;
  HudState prevHudState = HudState::None;
  bool fromGameExit = false;
  DifficultyAI difficulty = DifficultyAI::None;
  int32_t countGoals = 0;
  GameType gameType = GameType::None;

  virtual ~GameFlow() = default;

  // Moves to `state`, doing its work (screens, match, counter).
  virtual void ChangeHudState(HudState state) = 0;
  // Writes `state` directly - no screen or match work, prevHudState untouched -
  // and re-applies the effects level for it, as every write of the state must.
  virtual void WriteHudState(HudState state) = 0;
  // Shows the score of the match on the in-game screen, if the scene has one.
  virtual void ShowScore(int scorePlayerBottom, int scorePlayerTop) = 0;
  // Opens the continue offer; `seeAd` runs when the video was watched, `cancel`
  // when the offer was declined. Nothing happens when the scene has no offer.
  virtual void OfferContinue(std::function<void()> seeAd, std::function<void()> cancel) = 0;
  // A match is being played.
  bool InGame() const { return hudState == HudState::Play; }

  // The scene's state machine, or nullptr when the scene has none.
  static GameFlow* Instance();
  // The scene's state machine; throws engine::MissingObjectError when there is none.
  static GameFlow& Current();
};

}  // namespace Quillon::Glidepuck
