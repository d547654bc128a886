// Cost of one frame of the engine loop (every phase, no drawing) with 100 empty
// components on 100 objects, beside the same frame with none, so the per-component
// cost of the loop shows as the difference.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Empty : engine::Component {
  void OnFrame() override {}
  void OnPhysicsStep() override {}
};

void RunFrames(benchmark::State& state, int components) {
  engine::Engine engine;
  for (int i = 0; i < components; ++i) {
    engine::SceneObject::Create("Object" + std::to_string(i)).AddComponent<Empty>();
  }
  engine.RunFrame();  // OnStart of everything
  for (auto _ : state) engine.RunFrame();
  state.counters["components"] = components;
}

void BM_EngineFrame_Empty(benchmark::State& state) { RunFrames(state, 0); }
void BM_EngineFrame_100Components(benchmark::State& state) { RunFrames(state, 100); }
void BM_EngineFrame_100ComponentsNested(benchmark::State& state) {
  // The same hundred components in ten trees of ten levels.
  engine::Engine engine;
  for (int tree = 0; tree < 10; ++tree) {
    engine::SceneObject* parent = nullptr;
    for (int depth = 0; depth < 10; ++depth) {
      engine::SceneObject& o = engine::SceneObject::Create("Node", parent);
      o.AddComponent<Empty>();
      parent = &o;
    }
  }
  engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
}

BENCHMARK(BM_EngineFrame_Empty);
BENCHMARK(BM_EngineFrame_100Components);
BENCHMARK(BM_EngineFrame_100ComponentsNested);

}  // namespace

BENCHMARK_MAIN();
