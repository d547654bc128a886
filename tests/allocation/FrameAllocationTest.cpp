// Steady frames make (almost) no allocations: a scene that does not change
// walks no tree and builds no lists, so a frame leaves the allocator alone.
// This program counts every operator new, so it runs on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/game/support/GameSceneFixture.h"

// Counting replacements of the global allocation functions (GCC cannot tell
// that this delete pairs with this new).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> g_allocations{0};

void* Counted(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace Quillon::Glidepuck::testing {
namespace {

// Allocations made by `frames` calls of `run`, per call.
template <class Run>
double AllocationsPerFrame(int frames, Run run) {
  const int64_t before = g_allocations.load();
  for (int i = 0; i < frames; ++i) run();
  return static_cast<double>(g_allocations.load() - before) / frames;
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

class MatchFrameAllocationTest : public GameSceneFixture {};

TEST_F(MatchFrameAllocationTest, ASteadyMatchFrameAllocatesFewerThanFive) {
  // A drawn match against the computer, a finger steering the bottom striker.
  LoadGame(/*render=*/true);
  Manager().m_DebugMode = true;
  Manager().gameType = GameType::PlayerVsAI;
  Frames(1);
  ASSERT_EQ(Manager().hudState, HudState::Play);
  Frames(120);
  ThrowPuck({0.4f, 1.0f}, {2.5f, 6.0f});
  const engine::Vec2 home = Position(Bottom());
  Down(1, home);
  Frames(10);
  int frame = 0;
  const double perFrame = AllocationsPerFrame(240, [&] {
    // Side to side along the bottom half, a little every frame.
    const float x = 1.5f * std::sin(static_cast<float>(frame++) * 0.05f);
    Move(1, {x, home.y});
    Frames(1);
  });
  Up(1, home);
  EXPECT_LT(perFrame, 5.0);
  EXPECT_EQ(Manager().hudState, HudState::Play) << "the match was still on while allocations were counted";
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
