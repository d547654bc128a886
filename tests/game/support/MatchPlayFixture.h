// MatchPlayFixture: the game scene fixture plus what the match tests share -
// fingers that drag a striker step by step, taps on screen buttons, the
// table's edges, counts of what the puck's hits produced and what a result
// screen shows.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "game/audio/SoundManager.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/interface/OnCustomCallback.h"
#include "tests/game/support/GameSceneFixture.h"
#include "game/screens/FinishAIWindow.h"
#include "game/screens/FinishWindow.h"

namespace Quillon::Glidepuck::testing {

class MatchPlayFixture : public GameSceneFixture {
 protected:
  // The visible table: the walls at the camera's edges, the goal mouths in the end walls.
  static constexpr float kHalfWidth = 2.8125f;
  static constexpr float kHalfHeight = 5.0f;
  static constexpr float kGoalMouth = 1.15f;
  static constexpr float kPuckRadius = 0.3f;
  static constexpr float kStrikerRadius = 0.5f;
  static constexpr int kBannerFrames = 150;  // the goal glow and banner take 2 s

  // Presses finger `id` at `from` and drags it to `to`, `step` world units a
  // frame; the finger stays down. `watch` runs after every frame.
  template <class Watch>
  void DragFinger(int id, engine::Vec2 from, engine::Vec2 to, float step, Watch watch) {
    Down(id, from);
    Frames(1);
    watch();
    engine::Vec2 at = from;
    while (at != to) {
      engine::Vec2 left = to - at;
      at = left.Magnitude() <= step ? to : at + left.Normalized() * step;
      Move(id, at);
      Frames(1);
      watch();
    }
  }
  void DragFinger(int id, engine::Vec2 from, engine::Vec2 to, float step) {
    DragFinger(id, from, to, step, [] {});
  }

  // Sends `striker` to `to` with a finger that lands there and lifts once it arrived.
  void SendStriker(int id, BasePlayer& striker, engine::Vec2 to) {
    Down(id, to);
    RunUntil([&] { return (Position(striker) - to).Magnitude() < 0.25f; }, 90);
    Up(id, to);
    Frames(1);
  }

  // A press and release at a canvas point, as a tap on the screen.
  void TapCanvas(engine::Vec2 canvasPoint) {
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 9, canvasPoint});
    Frames(1);
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 9, canvasPoint});
    Frames(1);
  }
  // Taps the middle of the object named `name` below `screen`.
  void TapButton(engine::Component& screen, const std::string& name) {
    engine::SceneObject* button = FindChild(screen.gameObject(), name);
    ASSERT_NE(button, nullptr) << "no " << name << " on " << screen.gameObject().name;
    TapCanvas(button->GetComponent<engine::UiRect>()->center());
  }
  static engine::SceneObject* FindChild(engine::SceneObject& root, const std::string& name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
      engine::SceneObject* c = root.child(i);
      if (c->name == name) return c;
      if (engine::SceneObject* deeper = FindChild(*c, name)) return deeper;
    }
    return nullptr;
  }

  const SoundManager::Counts& Sounds() { return SoundManager::Instance()->counts(); }
  // Hit effects playing now.
  int ActiveParticles() {
    const auto& pool = ParticlePoolManager::Instance()->pooledObjects;
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const engine::Ref<engine::SceneObject>& o) {
      return o && o->activeSelf();
    }));
  }
  // Counts each "Glow" raised on `piece` into `counter`.
  static void CountGlows(engine::Component& piece, int& counter) {
    auto* callbacks = piece.gameObject().GetComponent<OnCustomCallback>();
    ASSERT_NE(callbacks, nullptr);
    for (MyCallbackItem& item : callbacks->callbacks) {
      if (item.name == "Glow") item.callback.AddListener([&counter] { ++counter; });
    }
  }

  // The result screen for `type` is open (the other is not) and shows `winner`
  // at `bottom` : `top`. The table behind it is cleared, so the final score
  // and winner are read from the screen's labels.
  void ExpectResultShows(GameType type, WinnerType winner, int bottom, int top) {
    const GameWindows& w = Manager().gameWindows;
    const bool bottomWon = winner == WinnerType::BottomPlayer;
    if (type == GameType::PlayerVsAI) {
      EXPECT_TRUE(w.finishAiWindow->IsOpened());
      EXPECT_FALSE(w.finishWindow->IsOpened());
      EXPECT_EQ(w.finishAiWindow->titleText->text, bottomWon ? "Win" : "Lose");
      EXPECT_EQ(w.finishAiWindow->playerScoreText->text, std::to_string(bottom));
      EXPECT_EQ(w.finishAiWindow->aiScoreText->text, std::to_string(top));
    } else {
      EXPECT_TRUE(w.finishWindow->IsOpened());
      EXPECT_FALSE(w.finishAiWindow->IsOpened());
      EXPECT_EQ(w.finishWindow->playerBottom_TitleText->text, bottomWon ? "Win" : "Lose");
      EXPECT_EQ(w.finishWindow->playerTopTitleText->text, bottomWon ? "Lose" : "Win");
      EXPECT_EQ(w.finishWindow->playerBottom_Score->text, std::to_string(bottom));
      EXPECT_EQ(w.finishWindow->playerTop_Score->text, std::to_string(top));
    }
    ExpectFieldCleared();
  }
  // No pieces left on the table, the score back at 0 : 0 and no winner.
  void ExpectFieldCleared() {
    EXPECT_FALSE(Field().puckScript);
    EXPECT_FALSE(Field().playerBottom);
    EXPECT_FALSE(Field().playerTop);
    EXPECT_EQ(Field().container->childCount(), 0u);
    EXPECT_EQ(Field().ScorePlayerBottom(), 0);
    EXPECT_EQ(Field().ScorePlayerTop(), 0);
    EXPECT_EQ(Field().Winner(), WinnerType::None);
  }

  // The puck is on the table, or inside a goal mouth; `margin` allows for contact slop.
  static bool OnTable(engine::Vec2 p, float margin = 0.05f) {
    if (std::abs(p.x) < kGoalMouth) return std::abs(p.x) <= kHalfWidth;
    return std::abs(p.x) <= kHalfWidth && std::abs(p.y) <= kHalfHeight + margin;
  }
};

}  // namespace Quillon::Glidepuck::testing
