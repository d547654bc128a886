// A frame's time told apart: a wait in a component's frame shows in the
// update, one in a draw in the draws, each as a wait that took no processor
// time; the parts lie within the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/host/Host.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {

constexpr auto kWait = std::chrono::milliseconds(30);
constexpr double kWaitSeconds = 0.030;

class WaitsInItsFrame : public Component {
 public:
  void OnFrame() override { std::this_thread::sleep_for(kWait); }
};

class WaitsInItsDraw : public Renderable {
 public:
  void Draw(RenderContext&) override { std::this_thread::sleep_for(kWait); }
};

TEST(FrameSplit, AWaitShowsInThePartOfTheFrameItHappenedIn) {
  struct Case {
    const char* name;
    bool inDraw;
  };
  for (Case c : {Case{"a component's frame", false}, Case{"a draw", true}}) {
    SCOPED_TRACE(c.name);
    HostOptions options;
    options.memoryPrefs = true;
    Host host(options);
    host.RunFrame();
    SceneObject& waiter = SceneObject::Create("Waiter");
    if (c.inDraw) {
      waiter.AddComponent<WaitsInItsDraw>();
    } else {
      waiter.AddComponent<WaitsInItsFrame>();
    }
    host.RunFrame();  // its first frame starts it
    // On the clock the host times with.
    const Uint64 start = SDL_GetPerformanceCounter();
    host.RunFrame();
    host.PaceFrame(60);
    const double wall =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());

    const FrameSplit& split = host.lastFrame();
    const double waited = c.inDraw ? split.draw : split.update;
    const double other = c.inDraw ? split.update : split.draw;
    EXPECT_GE(waited, kWaitSeconds);
    EXPECT_LT(other, waited);
    EXPECT_EQ(split.present, 0) << "headless: nothing is shown";
    EXPECT_EQ(split.pace, 0) << "headless: frames are not paced";
    EXPECT_LE(split.total(), wall) << "the parts lie within the frame";
    EXPECT_GE(split.waited, 1) << "the thread gave the processor up to wait";
    EXPECT_LT(split.cpu, waited) << "a wait takes no processor time";
  }
}

}  // namespace
}  // namespace engine
