#include "engine/debug/DebugOverlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>  // ErrorCheckEndFrameRecover

#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Where a component left ImGui unbalanced (a missing End(), TreePop(), ...).
void LogRecovery(void* /*userData*/, const char* format, ...) {
  // Longer messages are cut at 511 characters, since vsnprintf keeps the terminator inside the
  // buffer.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Error(std::string("Debug overlay: ") + text);
}

// Closes whatever a component left open, then ends the ImGui frame.
void EndImGuiFrame(bool render) {
  // Recovery has to come first: ImGui checks that its stacks are balanced when a frame ends, and
  // one missing End() in a component would trip that check.
  ImGui::ErrorCheckEndFrameRecover(LogRecovery);
  if (render) {
    ImGui::Render();
  } else {
    ImGui::EndFrame();
  }
}

}  // namespace

// ImGui works on one global current context, so a second overlay would share or replace the first
// one's state; the constructor refuses instead.
DebugOverlay::DebugOverlay() {
  if (ImGui::GetCurrentContext()) throw std::logic_error("A debug overlay exists already; there can be only one.");
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // window placement is not kept between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
}

DebugOverlay::~DebugOverlay() {
  // Teardown runs from the inside out. An open frame is ended without drawing, the pass that
  // captures this object is taken off the renderer, and the backends shut down before the context
  // that holds their data. The renderer must therefore still be alive here.
  if (frameOpen_) EndImGuiFrame(false);
  if (renderer_) {
    renderer_->SetOverlayPass(nullptr);
    ImGui_ImplSDLRenderer_Shutdown();
  }
  if (window_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void DebugOverlay::Attach(Renderer& renderer) {
  if (renderer_) throw std::logic_error("The debug overlay is attached to a renderer already.");
  if (!ImGui_ImplSDLRenderer_Init(renderer.sdl())) throw std::runtime_error("Cannot start the debug overlay's drawing.");
  // Set as soon as the drawing backend runs, so that if a later step throws, the destructor still
  // shuts that backend down. window_ follows the same rule for the input backend.
  renderer_ = &renderer;
  if (!ImGui_ImplSDLRenderer_CreateDeviceObjects()) {
    throw std::runtime_error(std::string("Cannot make the debug overlay's font texture: ") + SDL_GetError());
  }
  // The platform backend asks the video driver for the mouse: only with a window.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer.sdl())) {
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) throw std::runtime_error("Cannot start the debug overlay's input.");
    window_ = window;
  }
  renderer.SetOverlayPass([this](RenderContext& context) { DrawPass(context); });
}

// Maps through a temporary RenderContext with the renderer's output size, so pointer positions use
// the context's own canvas-to-pixel conversion. Needs an attached renderer.
Vec2 DebugOverlay::CanvasToOutput(Vec2 canvasPoint) const {
  RenderContext context(renderer_->sdl(), renderer_->outputWidth(), renderer_->outputHeight(), nullptr);
  return context.CanvasToPixels(canvasPoint);
}

// Mouse buttons, motion and fingers are refused here because BeginFrame reads them from the Input
// queue; handling them twice would give ImGui two sources for one press. For wheel and keys the
// result is ImGui's capture flag, which reflects the latest ImGui frame, not this event.
bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return false;  // these arrive as pointer events
    default:
      break;
  }
  ImGuiIO& io = ImGui::GetIO();
  // Without a window the platform backend was not started, so wheel steps are added to ImGui by
  // hand.
  if (window_) {
    ImGui_ImplSDL2_ProcessEvent(&event);
  } else if (event.type == SDL_MOUSEWHEEL) {
    io.MouseWheel += static_cast<float>(event.wheel.y);
    io.MouseWheelH += static_cast<float>(event.wheel.x);
  }
  switch (event.type) {
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
  }
}

void DebugOverlay::BeginFrame() {
  if (!renderer_) return;
  if (frameOpen_) {  // the last frame was never drawn
    EndImGuiFrame(false);
    frameOpen_ = false;
  }
  ImGuiIO& io = ImGui::GetIO();
  ImGui_ImplSDLRenderer_NewFrame();
  if (window_) ImGui_ImplSDL2_NewFrame();  // keyboard state, cursor shape; the pointer is set below
  io.DisplaySize = ImVec2(static_cast<float>(renderer_->outputWidth()), static_cast<float>(renderer_->outputHeight()));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  float dt = Time::unscaledDeltaTime();
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;

  // ImGui 1.86 reads one button state per frame, so it follows a single
  // pointer: the first to go down, until it comes up. A press and release in
  // the same frame reach ImGui as down now, up next frame.
  std::vector<PointerEvent> events = Input::TakeQueued();
  std::vector<bool> ofFollowedPress(events.size(), false);
  bool canFollow = !releaseNextFrame_;
  releasedThisFrame_ = false;
  if (releaseNextFrame_) {
    imguiDown_ = false;
    releaseNextFrame_ = false;
    releasedThisFrame_ = true;
  }
  bool pressedNow = false, pressEnded = false;
  for (size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& e = events[i];
    if (e.kind == PointerEvent::Kind::Scroll) continue;  // no press of the overlay's
    if (!followed_ && canFollow && e.kind == PointerEvent::Kind::Down) {
      followed_ = e.id;
      pressOwned_ = false;
      pressedNow = true;
      imguiDown_ = true;
    }
    if (!followed_ || e.id != *followed_ || pressEnded) continue;
    ofFollowedPress[i] = true;
    pointer_ = CanvasToOutput(e.position);
    if (e.kind == PointerEvent::Kind::Up) {
      pressEnded = true;
      if (pressedNow) {
        releaseNextFrame_ = true;
      } else {
        imguiDown_ = false;
        releasedThisFrame_ = true;
      }
    }
  }

  io.MouseDown[0] = imguiDown_;
  if (followed_ || imguiDown_ || releasedThisFrame_) {
    io.MousePos = ImVec2(pointer_.x, pointer_.y);
  } else if (std::optional<Vec2> hover = WindowMouse()) {
    io.MousePos = ImVec2(hover->x, hover->y);
  } else {
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);  // a lifted finger hovers nothing
  }

  ImGui::NewFrame();
  frameOpen_ = true;
  // ImGui decides here, from last frame's windows, whether the press is on one.
  if (pressedNow) pressOwned_ = io.WantCaptureMouse;

  for (size_t i = 0; i < events.size(); ++i) {
    if (ofFollowedPress[i] && pressOwned_) continue;  // the overlay's press: the game never sees it
    Input::Queue(events[i]);
  }
  if (pressEnded) followed_.reset();
}

// Supplies the hover position while no press is followed. Empty without a window, or while the
// mouse is over something else. With a window 540 points wide and 1080 output pixels, x = 100
// becomes 200.
std::optional<Vec2> DebugOverlay::WindowMouse() const {
  if (!window_ || SDL_GetMouseFocus() != window_) return std::nullopt;
  int ww = 0, wh = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return std::nullopt;
  SDL_GetMouseState(&x, &y);
  // Window coordinates differ from output pixels on high-density screens.
  return Vec2{static_cast<float>(x * renderer_->outputWidth()) / static_cast<float>(ww),
              static_cast<float>(y * renderer_->outputHeight()) / static_cast<float>(wh)};
}

void DebugOverlay::DrawPass(RenderContext& /*context*/) {
  // The first pass after BeginFrame builds the content; the engine's overlay call has to fall
  // between NewFrame and the end of the frame, where ImGui accepts widgets.
  if (frameOpen_) {
    DrawEngineWindow();
    if (Engine::HasCurrent()) Engine::Current().SendOverlay();
    EndImGuiFrame(true);
    frameOpen_ = false;
  }
  // Outside a frame (a screenshot between frames) the last frame's overlay is drawn again.
  ImDrawData* data = ImGui::GetDrawData();
  if (data && data->Valid) ImGui_ImplSDLRenderer_RenderDrawData(data);
}

void DebugOverlay::DrawEngineWindow() {
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 360), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);  // a title bar until opened
  // Begin returns false while the window is collapsed, which skips the contents, but End has to be
  // called either way.
  if (ImGui::Begin("Engine")) {
    ImGuiIO& io = ImGui::GetIO();
    bool virtualClock = Engine::HasCurrent() && Engine::Current().virtualClock();
    ImGui::Text("Frame time %.2f ms (%.0f fps)", Time::unscaledDeltaTime() * 1000.0, static_cast<double>(io.Framerate));
    ImGui::Text("Frame %lld on the %s clock", static_cast<long long>(Time::frameCount()),
                virtualClock ? "virtual" : "real");
    ImGui::Text("Game time %.2f s, unscaled %.2f s", Time::time(), Time::unscaledTime());
    float scale = Time::timeScale();
    // The slider edits a local copy, and the engine's time scale is written only when the user
    // changes it.
    if (ImGui::SliderFloat("Time scale", &scale, 0.0f, 2.0f, "%.2f")) Time::SetTimeScale(scale);
    if (Engine::HasCurrent()) {
      Engine& engine = Engine::Current();
      DrawSceneTree("Scene", engine.activeScene(), true);
      DrawSceneTree("Persistent objects", engine.persistentScene(), false);
    }
  }
  ImGui::End();
}

void DebugOverlay::DrawSceneTree(const char* label, Scene& scene, bool openByDefault) {
  ImGui::PushID(label);
  std::string header = std::string(label) + ": " + scene.name() + " (" + std::to_string(scene.buildIndex()) + ")";
  // The header's id comes from its text, so a scene with another name or index starts again from
  // openByDefault.
  if (ImGui::CollapsingHeader(header.c_str(), openByDefault ? ImGuiTreeNodeFlags_DefaultOpen : 0)) {
    for (size_t i = 0; i < scene.rootCount(); ++i) {
      SceneObject* root = scene.root(i);
      if (root && root->activeInHierarchy()) DrawObject(*root);
    }
  }
  ImGui::PopID();
}

void DebugOverlay::DrawObject(SceneObject& object) {
  ImGui::PushID(&object);
  bool open = ImGui::TreeNodeEx("object", 0, "%s", object.name.c_str());
  if (open) {
    ImGui::TextDisabled("tag %s", object.tag.c_str());
    for (const auto& component : object.components()) {
      const Component& shown = *component;
      std::string type = DottedTypeName(typeid(shown));
      ImGui::TextDisabled("  %s%s", type.c_str(), component->enabled() ? "" : " (off)");
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
      if (SceneObject* child = object.child(i); child->activeSelf()) DrawObject(*child);
    }
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace engine
