#include "engine/host/Host.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "HeapTuning.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/JobPool.h"
#include "engine/platform/Notice.h"
#include "engine/prefs/BrowserSaves.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/LastInput.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

Host::Host(const HostOptions& options) : options_(options) {
  // Before anything starts: a second copy on the same file only says so and goes.
  std::string prefsPath;
  if (!options.memoryPrefs) {
    prefsPath = options.prefsPath.empty() ? DefaultPrefsPath(options.identity) : options.prefsPath;
    if (!prefsPath.empty()) TakePrefsLock(prefsPath);
  }
  TuneHeap();  // before the first picture, and before any worker thread starts
  context_ = std::make_unique<EngineContext>();
  AppIdentity::Current() = options.identity;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The close button is the game's to answer (it may ask first); SDL_QUIT then
  // only comes from the system (a signal, the session ending) and quits at once.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Crisp on high-density screens: the window works in real pixels.
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  JobPool::SetThreadsForRun(options.jobThreads);
  Uint32 flags = options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(flags) != 0) throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("No game controllers this run: ") + SDL_GetError());
  }
  if (TTF_Init() != 0) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());

  if (prefsPath.empty()) {
    InstallPrefs(std::make_unique<MemoryPreferenceStore>());
  } else {
    OpenPrefsFile(prefsPath);
  }

  EngineConfig config;
  config.virtualClock = options.headless || options.virtualClock;
  config.seed = options.seed;
  engine_ = std::make_unique<Engine>(config);
  Controllers::SetVirtualOnly(options.headless);
  // Ahead of the event system, so presses on its windows never reach the game.
  if (options.debugOverlay && options.render) {
    overlay_ = std::make_unique<DebugOverlay>();
    engine_->AddSystem(overlay_.get());
  }
  events_ = std::make_unique<EventSystem>();
  engine_->AddSystem(events_.get());
  navigation_ = std::make_unique<UiNavigation>();
  engine_->AddSystem(navigation_.get());
  services_ = std::make_unique<GameServicesPump>();
  engine_->AddSystem(services_.get());
  // Polled at the start of every frame, so a routine waiting on a request resumes in the same frame.
  http_ = std::make_unique<HttpClient>();
  engine_->AddSystem(http_.get());
  ads_ = std::make_unique<AdsPump>();
  engine_->AddSystem(ads_.get());
  purchases_ = std::make_unique<PurchasePump>();
  engine_->AddSystem(purchases_.get());
  physics_ = std::make_unique<PhysicsWorld>();
  engine_->AddSystem(physics_.get());
  animation_ = std::make_unique<AnimationSystem>(*engine_);
  engine_->AddSystem(animation_.get());
  tweens_ = std::make_unique<TweenSystem>();
  engine_->AddSystem(tweens_.get());
  // Opened before any scene is built, so the sounds are made at start-up.
  if (!options.headless) AudioDevice::Open();
  audio_ = std::make_unique<AudioSystem>();
  engine_->AddSystem(audio_.get());

  if (options.headless) {
    if (options.render) renderer_ = std::make_unique<Renderer>(options.width, options.height);
  } else {
    window_ = std::make_unique<DesktopWindow>(options.identity.title.c_str(), options.width, options.height, options.sizeGiven);
    if (options.windowIcon) {
      if (SurfacePtr icon = options.windowIcon()) window_->SetIcon(*icon);
    }
    renderer_ = std::make_unique<Renderer>(window_->sdl());
#ifdef __EMSCRIPTEN__
    // The page runs one frame per animation frame: waiting here would only block it.
    pacer_.SetDisplayPaced(true);
    Log::Info("Frames: paced by the browser's animation frames");
#else
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_->sdl());
    bool refreshKnown = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0;
    // A display that does not tell its rate (a virtual one) may still hold
    // each present to a clock of its own: frames paced by that and by the
    // pacer too would beat between the two clocks, and a present waits a
    // whole period at the start. One clock paces: the display at a known
    // rate, else the pacer alone.
    if (renderer_->vsync() && !refreshKnown && !renderer_->SetVSync(false)) {
      Log::Warning(std::string("Cannot turn off vsync for the frame pacer: ") + SDL_GetError());
    }
    pacer_.SetDisplayPaced(renderer_->vsync() && refreshKnown);
    Log::Info(pacer_.displayPaced() ? "Frames: paced by the display at " + std::to_string(mode.refresh_rate) + " Hz"
                                    : std::string("Frames: paced by the frame-rate target (no vsync at a refresh rate the display tells)"));
#endif
  }
  if (renderer_) {
    if (!options.pictureFolder.empty()) {
      TextureCache::Shared().KeepPicturesIn(std::make_unique<PictureStore>(options.pictureFolder));
    }
    engine_->AddSystem(renderer_.get());
    UiNavigation* navigation = navigation_.get();
    renderer_->AddInterfacePass([navigation](RenderContext& context) { navigation->Draw(context); });
  }
  if (overlay_) overlay_->Attach(*renderer_);
  Device::SetHaptics(!options.headless);
  Device::SetLaunchUrls(!options.headless);
  Device::SetQuitHandler([this] { Quit(); });
}

Host::~Host() {
  engine_.reset();  // destroys every object while the renderer still exists
  overlay_.reset();  // the renderer owns the overlay's font texture
  renderer_.reset();
  audio_.reset();
  tweens_.reset();
  animation_.reset();
  physics_.reset();
  http_.reset();
  ads_.reset();
  purchases_.reset();
  services_.reset();
  navigation_.reset();
  events_.reset();
  context_.reset();  // every service of the run, while SDL still runs
  prefsLock_.reset();  // the store has closed: another copy may have the file now
  window_.reset();
  TTF_Quit();
  SDL_Quit();
}

void Host::TakePrefsLock(const std::string& prefsPath) {
  PrefsLock::Result taken = PrefsLock::Take(prefsPath);
  if (taken.outcome == PrefsLock::Outcome::HeldElsewhere) throw PrefsInUse(prefsPath);
  if (taken.outcome == PrefsLock::Outcome::Unavailable && !taken.error.empty()) {
    Log::Warning("Preferences: cannot hold \"" + PrefsLock::LockPath(prefsPath) + "\" (" + taken.error +
                 "); a second copy of the program on this file would not be kept out");
  }
  prefsLock_ = std::move(taken.lock);
}

Renderer& Host::renderer() {
  if (!renderer_) throw std::logic_error("This run has no renderer (it was started without rendering).");
  return *renderer_;
}

namespace {
double SecondsBetween(Uint64 from, Uint64 to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

void Host::PaceFrame(int framesPerSecond) {
  if (options_.headless) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  lastFrame_.paceMeant = pacer_.Wait(framesPerSecond);
  lastFrame_.pace = SecondsBetween(start, SDL_GetPerformanceCounter());
  NoteUsage();
}

void Host::NoteUsage() {
  const ThreadUsage now = ThreadUsage::Now();
  lastFrame_.cpu = now.cpu - frameStart_.cpu;
  lastFrame_.preempted = now.preempted - frameStart_.preempted;
  lastFrame_.waited = now.waited - frameStart_.waited;
  lastFrame_.diskFaults = now.diskFaults - frameStart_.diskFaults;
}

void Host::Quit() {
  if (quitSent_) return;
  // Set before anything is sent, so a quit requested from inside the quit handling returns at once
  // instead of sending it twice.
  quitSent_ = true;
  if (window_) window_->Save();
  engine_->SendApplicationQuit();
  engine_->RequestQuit();
}

Vec2 Host::WindowToCanvas(float x, float y) const {
  // Headless, the window is the picture: its points are its pixels.
  if (!window_) return RenderContext(nullptr, options_.width, options_.height, nullptr).PixelsToCanvas({x, y});
  // Window coordinates may differ from output pixels on high-density screens.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  float sx = static_cast<float>(renderer_->outputWidth()) / static_cast<float>(ww);
  float sy = static_cast<float>(renderer_->outputHeight()) / static_cast<float>(wh);
  return renderer_->PixelsToCanvas({x * sx, y * sy});
}

Vec2 Host::windowSize() const {
  int ww = options_.width, wh = options_.height;
  if (window_) SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  return {static_cast<float>(ww), static_cast<float>(wh)};
}

Vec2 Host::CanvasToWindow(Vec2 p) const {
  if (!window_) return RenderContext(nullptr, options_.width, options_.height, nullptr).CanvasToPixels(p);
  const Vec2 size = windowSize();
  const int ow = renderer_->outputWidth(), oh = renderer_->outputHeight();
  Vec2 pixel = RenderContext(nullptr, ow, oh, nullptr).CanvasToPixels(p);
  return {pixel.x * size.x / static_cast<float>(ow), pixel.y * size.y / static_cast<float>(oh)};
}

Rect Host::CanvasToWindow(const Rect& r) const {
  const Vec2 topLeft = CanvasToWindow(Vec2{r.x, r.y});
  const Vec2 bottomRight = CanvasToWindow(Vec2{r.x + r.width, r.y + r.height});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

void Host::SendFocus(bool gained) {
#ifdef __EMSCRIPTEN__
  // A hidden tab is also a blurred page: the moment is sent once.
  if (gained == focused_) return;
#endif
  focused_ = gained;
  engine_->SendApplicationFocus(gained);
}

void Host::HandleWindowEvent(const SDL_Event& e) {
  if (window_) window_->HandleWindowEvent(e.window);
  switch (e.window.event) {
#ifdef __EMSCRIPTEN__
    // A page's tab hidden or shown is its focus lost or gained.
    case SDL_WINDOWEVENT_SHOWN:
#endif
    case SDL_WINDOWEVENT_FOCUS_GAINED: SendFocus(true); break;
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_HIDDEN:
#endif
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys held now are released in another window: nothing stays pressed here.
      Keyboard::ReleaseAll();
      mouseDown_ = false;
      SendFocus(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (!Device::TakeOverClose()) Quit();
      break;
    case SDL_WINDOWEVENT_MINIMIZED: engine_->SendApplicationPause(true); break;
    case SDL_WINDOWEVENT_RESTORED: engine_->SendApplicationPause(false); break;
    default: break;
  }
}

bool Host::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (overlay_) overlay_->ProcessEvent(e);
    switch (e.type) {
      case SDL_QUIT: Quit(); break;
      case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.type == SDL_KEYDOWN) LastInput::Note(LastInput::Kind::Keys);
        if (window_ && window_->HandleKey(e.key)) break;
        Keyboard::Apply(e.key);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        LastInput::Note(LastInput::Kind::Controller);
        Controllers::Apply(e);
        break;
      case SDL_CONTROLLERAXISMOTION:
        // A stick pushed well over, not one resting off-centre.
        if (std::abs(e.caxis.value) > 16000) LastInput::Note(LastInput::Kind::Controller);
        Controllers::Apply(e);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONUP: Controllers::Apply(e); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        Input::Queue({PointerEvent::Kind::Down, Input::kMousePointer, WindowToCanvas(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Moved without the button: no pointer event, but the player is pointing.
        if (!mouseDown_) {
          LastInput::Note(LastInput::Kind::Mouse);
          break;
        }
        Input::Queue({PointerEvent::Kind::Move, Input::kMousePointer, WindowToCanvas(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEWHEEL: {
        // A wheel, or a touchpad's two-finger scroll (in fractions of a step).
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        PointerEvent scroll{PointerEvent::Kind::Scroll, Input::kMousePointer,
                            WindowToCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY))};
        scroll.scroll = {e.wheel.preciseX, e.wheel.preciseY};
        Input::Queue(scroll);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = false;
        Input::Queue({PointerEvent::Kind::Up, Input::kMousePointer, WindowToCanvas(e.button.x, e.button.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger coordinates are fractions of the window.
        int ww = options_.width, wh = options_.height;
        if (window_) SDL_GetWindowSize(window_->sdl(), &ww, &wh);
        Vec2 p = WindowToCanvas(e.tfinger.x * ww, e.tfinger.y * wh);
        auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                             : PointerEvent::Kind::Move;
        // Finger ids are 64-bit and arbitrary; the low bits are stable per finger.
        Input::Queue({kind, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), p});
        break;
      }
      default: break;
    }
  }
  return !quitSent_;
}

void Host::RunFrame() {
  if (options_.maxFrames >= 0 && Time::frameCount() >= options_.maxFrames) {
    Quit();
    return;
  }
  lastFrame_ = FrameSplit{};
  frameStart_ = ThreadUsage::Now();
  const Uint64 start = SDL_GetPerformanceCounter();
  Keyboard::BeginFrame();
  Controllers::BeginFrame();
  PumpEvents();
#ifdef __EMSCRIPTEN__
  TellSavesProblem();
#endif
  const Uint64 pumped = SDL_GetPerformanceCounter();
  lastFrame_.events = SecondsBetween(start, pumped);
  if (quitSent_) {
    NoteUsage();
    return;
  }
  const int64_t rendered = renderer_ ? renderer_->framesRendered() : 0;
  engine_->RunFrame();
  if (renderer_ && renderer_->framesRendered() != rendered) {
    lastFrame_.draw = renderer_->lastDrawSeconds();
    lastFrame_.present = renderer_->lastPresentSeconds();
  }
  lastFrame_.update =
      std::max(0.0, SecondsBetween(pumped, SDL_GetPerformanceCounter()) - lastFrame_.draw - lastFrame_.present);
  NoteUsage();
}

#ifdef __EMSCRIPTEN__
void Host::TellSavesProblem() {
  std::optional<BrowserSaves::Problem> problem = BrowserSaves::TakeProblem();
  if (!problem) return;
  Log::Warning("Preferences: the browser does not keep them (" + problem->text + "); play goes on without saving");
  Notice::Show(problem->full ? "Browser storage full: progress isn't saved" : "Progress isn't saved in this browser");
}
#endif

}  // namespace engine
