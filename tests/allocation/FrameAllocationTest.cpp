// Steady frames make (almost) no allocations: a scene that does not change
// walks no tree and builds no lists, so a frame leaves the allocator alone.
// This program counts every allocation, malloc and operator new alike
// (bench/AllocationCounter.h), so it runs on its own;
// GLIDEPUCK_ALLOCATION_TRACE=1 prints the call stack of each allocation the
// counted frames make.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "tests/game/support/GameSceneFixture.h"

namespace Quillon::Glidepuck::testing {
namespace {

// Allocations made by `frames` calls of `run`, per call.
template <class Run>
double AllocationsPerFrame(int frames, Run run) {
  const int64_t made = bench::CountAllocations([&] {
    for (int i = 0; i < frames; ++i) run();
  });
  return static_cast<double>(made) / frames;
}

struct Busy : engine::Component {
  int frames = 0, steps = 0;
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++steps; }
};

TEST(FrameAllocationTest, SteadyEngineFramesAllocateNothing) {
  engine::Engine engine;
  // A flat scene and a deep one, each with a component on every object.
  for (int i = 0; i < 50; ++i) engine::SceneObject::Create("Flat" + std::to_string(i)).AddComponent<Busy>();
  engine::SceneObject* parent = nullptr;
  for (int depth = 0; depth < 50; ++depth) {
    parent = &engine::SceneObject::Create("Deep", parent);
    parent->AddComponent<Busy>();
  }
  engine.RunFrames(2);
  EXPECT_EQ(AllocationsPerFrame(120, [&] { engine.RunFrame(); }), 0.0);
  // The frames did run every component.
  EXPECT_EQ(engine.FindFirst<Busy>()->frames, 122);
}

TEST(FrameAllocationTest, AnimationEventsAndTriggersAllocateNothing) {
  // A glow set going by a trigger, as a goal's is, whose clip ends with an
  // event a listener answers, and a looping pulse with an event each pass.
  engine::Engine engine;
  engine::AnimationSystem animation{engine};
  engine.AddSystem(&animation);
  engine::SceneObject& goal = engine::SceneObject::Create("Goal");
  auto& animator = goal.AddComponent<engine::Animator>();
  engine::AnimationClip rest;
  rest.length = 0.1f;
  engine::AnimationClip glow;
  glow.length = 0.25f;
  glow.Event(0, "GlowStartedAtTheGoalMouth").Event(0.25f, "GlowEndedAtTheGoalMouth");
  engine::AnimationClip pulse;
  pulse.length = 0.5f;
  pulse.loop = true;
  pulse.Event(0.2f, "PulseOfTheScoreLabel");
  animator.AddState("Rest", rest);
  animator.AddState("Glow", glow);
  animator.AddState("Pulse", pulse);
  animator.SetDefaultState("Rest");
  animator.AddTransition(engine::Animator::kAnyState, "Glow", engine::AnimatorCondition::Trigger("Goal"));
  animator.AddTransition("Glow", "Pulse", engine::AnimatorCondition::None(), true);
  int ended = 0, pulses = 0;
  animator.AddEventListener("GlowEndedAtTheGoalMouth", [&ended] { ++ended; });
  animator.AddEventListener("PulseOfTheScoreLabel", [&pulses, big = std::array<double, 8>{}] { pulses += 1 + static_cast<int>(big[0]); });
  auto goalsAndPulses = [&] {
    animator.SetTrigger("Goal");
    engine.RunFrames(60);
  };
  goalsAndPulses();  // the first pass gives the lists their storage
  EXPECT_EQ(bench::CountAllocations([&] {
              for (int i = 0; i < 4; ++i) goalsAndPulses();
            }),
            0);
  EXPECT_EQ(ended, 5);
  EXPECT_GE(pulses, 5);
}

class MatchFrameAllocationTest : public GameSceneFixture {
 protected:
  // Frames of play with a finger steering the bottom striker side to side
  // and the computer playing the top one; allocations per frame.
  double SteadyPlay(int frames) {
    const engine::Vec2 home = Position(Bottom());
    Down(1, home);
    Frames(10);
    const SoundManager::Counts before = SoundManager::Instance()->counts();
    const double perFrame = AllocationsPerFrame(frames, [&] {
      const float x = 1.5f * std::sin(static_cast<float>(frame_++) * 0.05f);
      Move(1, {x, home.y});
      Frames(1);
    });
    const SoundManager::Counts after = SoundManager::Instance()->counts();
    hits_ = (after.border - before.border) + (after.puckHit - before.puckHit);
    Up(1, home);
    Frames(2);
    return perFrame;
  }
  int hits_ = 0;  // wall and striker hits in the last counted stretch
  int frame_ = 0;
};

TEST_F(MatchFrameAllocationTest, FramesOfPlayWithHitsAllocateNothing) {
  // Drawn, from launch through the menus into a match against the computer,
  // as a player gets there.
  LoadGame(/*render=*/true);
  Frames(72);
  if (engine().FindObjectByPath("DailyBonusWindow/Button_GetBonus")) {  // a first day's launch offers it
    TapObject("DailyBonusWindow/Button_GetBonus");
    Frames(90);
  }
  for (const char* button : {"MainMenuWindow/Button_Play", "ChoseModeWindow/Button_Mode_Player_vs_AI",
                             "DifficultyWindow/Button_Normal_AI", "NumberOfGoalsWindow/Button_SetGoals_Start_7"}) {
    TapObject(button);
    Frames(24);
  }
  ASSERT_EQ(Manager().hudState, HudState::Play);
  Frames(60);

  // Before the first goal (the goal banner has nothing to say yet), the puck
  // set going so it meets walls and strikers, and again after a goal.
  ThrowPuck({0.4f, 1.0f}, {2.5f, 6.0f});
  const double beforeGoal = SteadyPlay(240);
  EXPECT_GE(hits_, 2) << "the puck hardly met a wall or striker";
  ASSERT_EQ(Manager().hudState, HudState::Play) << "the counted frames were not all play";
  ASSERT_EQ(Field().ScorePlayerBottom() + Field().ScorePlayerTop(), 0) << "a goal fell in the counted frames";

  ThrowPuck({0.6f, 4.4f}, {0, 8});  // past the computer into the top goal
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Goal; }, 60));
  ASSERT_TRUE(RunUntil([&] { return Manager().hudState == HudState::Play; }, 300));
  Frames(30);
  ThrowPuck({-0.4f, 1.0f}, {-2.5f, 6.0f});
  const double afterGoal = SteadyPlay(240);
  EXPECT_GE(hits_, 2) << "the puck hardly met a wall or striker";
  ASSERT_EQ(Manager().hudState, HudState::Play) << "the counted frames were not all play";
  ASSERT_EQ(Field().ScorePlayerBottom() + Field().ScorePlayerTop(), 1) << "a goal fell in the counted frames";

  // The same play again, now that every effect of the pool has been shown once.
  ThrowPuck({-0.4f, 1.0f}, {-2.5f, 6.0f});
  const double again = SteadyPlay(240);
  EXPECT_GE(hits_, 2) << "the puck hardly met a wall or striker";
  ASSERT_EQ(Manager().hudState, HudState::Play) << "the counted frames were not all play";

  // Counting every allocator (SDL's mallocs too): the pooled effects, their
  // timers, the sounds and the contacts all have their storage by now.
  EXPECT_EQ(beforeGoal, 0.0);
  EXPECT_EQ(afterGoal, 0.0);
  EXPECT_EQ(again, 0.0);
  std::printf("allocations a frame: %.3f before the first goal, %.3f after it, %.3f again\n", beforeGoal, afterGoal, again);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
