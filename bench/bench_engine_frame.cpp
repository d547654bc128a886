// Cost of one frame of the engine loop (every phase, no drawing) with 100
// empty components, beside a plain loop making the same virtual calls (each
// physics step's OnPhysicsStep, then OnFrame, of every component) in the same
// run, taken in turns so both meet the same machine. The components sit on
// 100 root objects, or in ten trees of ten levels.
//
// Counters: engine_us and plain_loop_us per frame, ratio = engine / plain,
// floor = the most the engine may cost (3 times the plain loop), and the
// allocations the engine makes per frame (0 in a steady scene).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFloor = 3.0;
constexpr int kFramesPerBatch = 60;

struct Empty : engine::Component {
  void OnFrame() override {}
  void OnPhysicsStep() override {}
};

// The calls the engine makes in a frame of `dt`, with its physics steps.
struct PlainLoop {
  std::vector<engine::Component*> components;
  double accumulator = 0;

  void Frame(float dt) {
    accumulator += dt;
    while (accumulator + 1e-9 >= engine::Time::fixedDeltaTime()) {
      accumulator -= engine::Time::fixedDeltaTime();
      for (engine::Component* c : components) c->OnPhysicsStep();
    }
    for (engine::Component* c : components) c->OnFrame();
  }
};

void Compare(benchmark::State& state, engine::Engine& engine, PlainLoop& plain) {
  const float dt = 1.0f / 60.0f;
  engine.RunFrame(dt);  // OnStart of everything
  double engineSeconds = 0, plainSeconds = 0;
  int64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const int64_t before = g_allocations.load();
    auto t0 = Clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) engine.RunFrame(dt);
    auto t1 = Clock::now();
    allocations += g_allocations.load() - before;
    for (int i = 0; i < kFramesPerBatch; ++i) {
      plain.Frame(dt);
      benchmark::ClobberMemory();
    }
    auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    frames += kFramesPerBatch;
  }
  const double n = static_cast<double>(frames);
  state.counters["engine_us"] = engineSeconds / n * 1e6;
  state.counters["plain_loop_us"] = plainSeconds / n * 1e6;
  state.counters["ratio"] = engineSeconds / plainSeconds;
  state.counters["floor"] = kFloor;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
}

void BM_EngineFrame_Empty(benchmark::State& state) {
  engine::Engine engine;
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
}

void BM_EngineFrame_100Components(benchmark::State& state) {
  engine::Engine engine;
  PlainLoop plain;
  for (int i = 0; i < 100; ++i) {
    plain.components.push_back(&engine::SceneObject::Create("Object" + std::to_string(i)).AddComponent<Empty>());
  }
  Compare(state, engine, plain);
}

void BM_EngineFrame_100ComponentsNested(benchmark::State& state) {
  engine::Engine engine;
  PlainLoop plain;
  for (int tree = 0; tree < 10; ++tree) {
    engine::SceneObject* parent = nullptr;
    for (int depth = 0; depth < 10; ++depth) {
      engine::SceneObject& o = engine::SceneObject::Create("Node", parent);
      plain.components.push_back(&o.AddComponent<Empty>());
      parent = &o;
    }
  }
  Compare(state, engine, plain);
}

BENCHMARK(BM_EngineFrame_Empty);
BENCHMARK(BM_EngineFrame_100Components)->Iterations(2000);
BENCHMARK(BM_EngineFrame_100ComponentsNested)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
