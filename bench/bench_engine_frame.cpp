// Cost of one frame of the engine loop (every phase, no drawing) with 100
// empty components, beside a plain loop making the same virtual calls (each
// physics step's OnPhysicsStep, then OnFrame, of every component) in the same
// run, taken in turns so both meet the same machine. The components sit on
// 100 root objects, or in ten trees of ten levels.
//
// Counters: engine_us and plain_loop_us per frame (thread CPU time), ratio =
// engine / plain (the median of the batches' ratios), floor = the most the
// engine may cost (3 times the plain loop), and the allocations the engine
// makes per frame (0 in a steady scene).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BatchTiming.h"
#include "BenchFigure.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

constexpr double kFloor = 3.0;
constexpr int kFramesPerBatch = 120;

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

void Compare(benchmark::State& state, const char* figure, engine::Engine& engine, PlainLoop& plain) {
  const float dt = 1.0f / 60.0f;
  engine.RunFrame(dt);  // OnStart of everything
  bench::TurnTimer timer;
  int64_t allocations = 0;
  for (auto _ : state) {
    timer.Batch(
        kFramesPerBatch,
        [&] {
          allocations += bench::CountAllocations([&] {
            for (int i = 0; i < kFramesPerBatch; ++i) engine.RunFrame(dt);
          });
        },
        [&] {
          for (int i = 0; i < kFramesPerBatch; ++i) {
            plain.Frame(dt);
            benchmark::ClobberMemory();
          }
        });
  }
  const double perFrame = static_cast<double>(allocations) / static_cast<double>(timer.units());
  state.counters["engine_us"] = timer.FirstMicros();
  state.counters["plain_loop_us"] = timer.SecondMicros();
  state.counters["ratio"] = timer.Ratio();
  state.counters["floor"] = kFloor;
  state.counters["allocations_per_frame"] = perFrame;
  bench::ReportFigure(figure, timer.Ratio(), "x", kFloor,
                      bench::Detail("engine %.3f us, plain loop %.3f us a frame, %.2f allocations a frame",
                                    timer.FirstMicros(), timer.SecondMicros(), perFrame));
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
  Compare(state, "engine frame, 100 components / plain loop", engine, plain);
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
  Compare(state, "engine frame, 100 nested components / plain loop", engine, plain);
}

BENCHMARK(BM_EngineFrame_Empty);
BENCHMARK(BM_EngineFrame_100Components)->Iterations(500);
BENCHMARK(BM_EngineFrame_100ComponentsNested)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
