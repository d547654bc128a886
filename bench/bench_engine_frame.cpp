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

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "BenchFigure.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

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

namespace {

// Seconds of CPU time this thread has used: a batch preempted on a busy
// machine does not count the time it waited.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The middle value (of a copy).
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}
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
  double engineSeconds = 0, plainSeconds = 0;
  std::vector<double> ratios;
  int64_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const int64_t before = g_allocations.load();
    const double t0 = ThreadSeconds();
    for (int i = 0; i < kFramesPerBatch; ++i) engine.RunFrame(dt);
    const double t1 = ThreadSeconds();
    allocations += g_allocations.load() - before;
    for (int i = 0; i < kFramesPerBatch; ++i) {
      plain.Frame(dt);
      benchmark::ClobberMemory();
    }
    const double t2 = ThreadSeconds();
    engineSeconds += t1 - t0;
    plainSeconds += t2 - t1;
    ratios.push_back((t1 - t0) / (t2 - t1));
    frames += kFramesPerBatch;
  }
  const double n = static_cast<double>(frames);
  state.counters["engine_us"] = engineSeconds / n * 1e6;
  state.counters["plain_loop_us"] = plainSeconds / n * 1e6;
  state.counters["ratio"] = Median(ratios);
  state.counters["floor"] = kFloor;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  bench::ReportFigure(figure, Median(ratios), "x", kFloor,
                      bench::Detail("engine %.3f us, plain loop %.3f us a frame, %.2f allocations a frame",
                                    engineSeconds / n * 1e6, plainSeconds / n * 1e6, static_cast<double>(allocations) / n));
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
