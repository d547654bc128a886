// The debug overlay drawn headless into a 540 x 960 software surface (half the
// 1080 x 1920 canvas, so canvas point = 2 x output pixel), and its share of
// the pointer: presses on its windows stay away from the game.
#include <gtest/gtest.h>

#include <imgui.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"
#include "engine/render/Renderer.h"
#include "engine/core/UiRect.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;

constexpr int kWidth = 540, kHeight = 960;

// A tester's window at output pixels (100, 300), 200 x 100: a line of text and a button.
class ProbeWindow : public engine::Component {
 public:
  void OnOverlay() override {
    ++overlayCalls;
    ImGui::SetNextWindowPos(ImVec2(100, 300));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Probe", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::Text("Puck served");
    if (ImGui::Button("Serve", ImVec2(180, 40))) ++clicks;
    buttonMin = ImGui::GetItemRectMin();
    buttonMax = ImGui::GetItemRectMax();
    if (!forgetEnd) ImGui::End();
  }
  // The button's centre as a canvas point.
  Vec2 ButtonCanvasCentre() const { return {buttonMin.x + buttonMax.x, buttonMin.y + buttonMax.y}; }

  int overlayCalls = 0;
  int clicks = 0;
  bool forgetEnd = false;
  ImVec2 buttonMin, buttonMax;
};

// A full-canvas game element that records the pointer events reaching it.
class GameSurface : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
  void OnDrag(const engine::PointerEventData&) override { ++drags; }
  void OnPointerUp(const engine::PointerEventData&) override { ++ups; }
  void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
  int downs = 0, drags = 0, ups = 0, clicks = 0;
};

class DebugOverlayTest : public ::testing::Test {
 protected:
  DebugOverlayTest() { engine::Input::Reset(); }
  ~DebugOverlayTest() override { engine::Input::Reset(); }

  // Systems in the host's order: the overlay ahead of the event system, the renderer last.
  void StartOverlay() {
    overlay.emplace();
    overlay->Attach(renderer);
    engine.AddSystem(&*overlay);
    engine.AddSystem(&events);
    engine.AddSystem(&renderer);
  }
  ProbeWindow& AddProbe() { return engine::SceneObject::Create("Probe").AddComponent<ProbeWindow>(); }
  GameSurface& AddGameSurface() {
    engine::SceneObject& object = engine::SceneObject::Create("Table");
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.Stretch();
    rect.raycastTarget = true;
    return object.AddComponent<GameSurface>();
  }
  // Output pixels in [x0, x1) x [y0, y1) that are not the black background.
  int LitPixels(int x0, int y0, int x1, int y1, int minChannel = 1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        engine::Color32 c = renderer.PixelAt(x, y);
        if (c.r >= minChannel || c.g >= minChannel || c.b >= minChannel) ++lit;
      }
    }
    return lit;
  }

  engine::Renderer renderer{kWidth, kHeight};
  std::optional<engine::DebugOverlay> overlay;  // goes after the engine, before its renderer
  engine::EventSystem events;
  engine::Engine engine;
};

TEST_F(DebugOverlayTest, DrawsAComponentsWindowWithTextIntoTheFrame) {
  StartOverlay();
  ProbeWindow& probe = AddProbe();
  engine.RunFrame();

  EXPECT_EQ(probe.overlayCalls, 1);
  // The window's background covers its rectangle; its text is drawn bright on it.
  EXPECT_EQ(LitPixels(100, 300, 300, 400), 200 * 100);
  EXPECT_GT(LitPixels(108, 308, 200, 322, 200), 20);
  // The engine's own window starts as a title bar in the top-left corner: its name in light text.
  EXPECT_GT(LitPixels(0, 0, 100, 19, 200), 20);
  // Nothing elsewhere.
  EXPECT_EQ(LitPixels(320, 450, kWidth, kHeight), 0);

  // Drawing again between frames (a screenshot) shows the same overlay without a new pass.
  renderer.Render();
  EXPECT_EQ(probe.overlayCalls, 1);
  EXPECT_EQ(LitPixels(100, 300, 300, 400), 200 * 100);
}

TEST_F(DebugOverlayTest, WithoutTheOverlayNothingOfImGuiRuns) {
  engine.AddSystem(&events);
  engine.AddSystem(&renderer);
  ProbeWindow& probe = AddProbe();
  engine.RunFrames(3);

  EXPECT_EQ(probe.overlayCalls, 0);
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight), 0);
}

TEST_F(DebugOverlayTest, ShutsImGuiDownAndAllowsANewOverlay) {
  StartOverlay();
  AddProbe();
  engine.RunFrame();
  engine.RemoveSystem(&*overlay);
  overlay.reset();
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);

  // The renderer no longer calls the old overlay.
  engine.RunFrame();
  EXPECT_EQ(LitPixels(0, 0, kWidth, kHeight), 0);

  engine::DebugOverlay second;
  EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
  EXPECT_THROW(engine::DebugOverlay third, std::logic_error);
}

TEST_F(DebugOverlayTest, AWindowLeftOpenIsLoggedAndClosed) {
  StartOverlay();
  ProbeWindow& probe = AddProbe();
  probe.forgetEnd = true;
  engine::LogCapture log;
  engine.RunFrames(2);

  EXPECT_EQ(probe.overlayCalls, 2);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Recovered from missing End() for 'Probe'"), 2);
  EXPECT_EQ(LitPixels(100, 300, 300, 400), 200 * 100);
}

// --- The pointer: the overlay's presses and the game's ---------------------

enum class At { Button, Beside };

struct Step {
  PointerEvent::Kind kind;
  int pointer;
  At at;
  bool endFrame;  // run a frame after this event (else the next event joins the same frame)
};

struct PointerCase {
  const char* name;
  std::vector<Step> steps;
  int overlayClicks;
  int gameDowns, gameDrags, gameClicks;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class OverlayPointerTest : public DebugOverlayTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(OverlayPointerTest, PressesOnTheOverlayNeverReachTheGame) {
  const PointerCase& c = GetParam();
  StartOverlay();
  ProbeWindow& probe = AddProbe();
  GameSurface& game = AddGameSurface();
  engine.RunFrame();  // lays the windows out

  const Vec2 button = probe.ButtonCanvasCentre();
  const Vec2 beside{900, 1600};
  for (const Step& step : c.steps) {
    engine::Input::Queue({step.kind, step.pointer, step.at == At::Button ? button : beside});
    if (step.endFrame) engine.RunFrame();
  }
  engine.RunFrames(2);

  EXPECT_EQ(probe.clicks, c.overlayClicks);
  EXPECT_EQ(game.downs, c.gameDowns);
  EXPECT_EQ(game.ups, c.gameDowns);
  EXPECT_EQ(game.drags, c.gameDrags);
  EXPECT_EQ(game.clicks, c.gameClicks);
  EXPECT_FALSE(overlay->capturingPointer());
}

using K = PointerEvent::Kind;
INSTANTIATE_TEST_SUITE_P(
    Pointers, OverlayPointerTest,
    ::testing::Values(
        PointerCase{"TapOnTheOverlayButton", {{K::Down, 0, At::Button, true}, {K::Up, 0, At::Button, true}}, 1, 0, 0, 0},
        PointerCase{"TapBesideTheOverlay", {{K::Down, 0, At::Beside, true}, {K::Up, 0, At::Beside, true}}, 0, 1, 0, 1},
        PointerCase{"TapWithinOneFrame", {{K::Down, 0, At::Button, false}, {K::Up, 0, At::Button, true}}, 1, 0, 0, 0},
        PointerCase{"DragFromTheOverlayOntoTheGame",
                    {{K::Down, 0, At::Button, true}, {K::Move, 0, At::Beside, true}, {K::Up, 0, At::Beside, true}},
                    0, 0, 0, 0},
        PointerCase{"DragFromTheGameAcrossTheOverlay",
                    {{K::Down, 0, At::Beside, true}, {K::Move, 0, At::Button, true}, {K::Up, 0, At::Button, true}},
                    0, 1, 1, 1},
        PointerCase{"SecondFingerWhileTheOverlayHoldsTheFirst",
                    {{K::Down, 0, At::Button, true},
                     {K::Down, 1, At::Beside, true},
                     {K::Up, 1, At::Beside, true},
                     {K::Up, 0, At::Button, true}},
                    1, 1, 0, 1},
        PointerCase{"MouseOnTheButtonAfterAFingerOnTheGame",
                    {{K::Down, 3, At::Beside, true},
                     {K::Up, 3, At::Beside, true},
                     {K::Down, engine::Input::kMousePointer, At::Button, true},
                     {K::Up, engine::Input::kMousePointer, At::Button, true}},
                    1, 1, 0, 1}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

// --- With a window ------------------------------------------------------------

// A window on SDL's off-screen video driver: the overlay also runs ImGui's SDL2
// platform backend, which must not override the pointer the game's input gives.
class WindowedOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    // Software drawing only: the system's GL libraries are not what is tested here.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    window = SDL_CreateWindow("Glidepuck", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer.emplace(window);
    overlay.emplace();
    overlay->Attach(*renderer);
    engine.AddSystem(&*overlay);
    engine.AddSystem(&events);
    engine.AddSystem(&*renderer);
  }
  void TearDown() override {
    if (overlay) engine.RemoveSystem(&*overlay);
    overlay.reset();
    if (renderer) engine.RemoveSystem(&*renderer);
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    engine::Input::Reset();
  }

  SDL_Window* window = nullptr;
  std::optional<engine::Renderer> renderer;
  std::optional<engine::DebugOverlay> overlay;
  engine::EventSystem events;
  engine::Engine engine;
};

TEST_F(WindowedOverlayTest, TapOnTheOverlayButtonThroughThePlatformBackend) {
  EXPECT_STREQ(ImGui::GetIO().BackendPlatformName, "imgui_impl_sdl");
  ProbeWindow& probe = engine::SceneObject::Create("Probe").AddComponent<ProbeWindow>();
  engine.RunFrame();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  overlay->ProcessEvent(wheel);

  engine::Input::Queue({PointerEvent::Kind::Down, engine::Input::kMousePointer, probe.ButtonCanvasCentre()});
  engine.RunFrame();
  EXPECT_TRUE(overlay->capturingPointer());
  engine::Input::Queue({PointerEvent::Kind::Up, engine::Input::kMousePointer, probe.ButtonCanvasCentre()});
  engine.RunFrames(2);

  EXPECT_EQ(probe.clicks, 1);
  EXPECT_FALSE(overlay->capturingPointer());
}

}  // namespace
