// Host: everything one run of the game stands on, set up in one place - the
// engine context (the run's services, see EngineContext.h), SDL, the engine,
// the preference store, the event system and the renderer (a window, or an
// off-screen surface when headless). The program and the tests both start the
// game through a Host.
//
// Teardown, in this order: the engine (every object, while the systems still
// exist), the debug overlay, the renderer, the other systems, then the engine
// context (the sound device, controllers, fonts, textures, game services, ad
// network, purchase service, preference store and every other service of the
// run, newest first), then the window and SDL itself.
//
// Input of every kind arrives through SDL's event queue, headless too: the
// window's mouse, fingers, keys and focus, the controllers, and whatever an
// automation script or a test pushes there (SDL_PushEvent, virtual
// controllers). Only the script's `tap` and `pointer` queue pointer events
// on Input directly. Headless, the mouse and fingers of pushed events are in
// the picture's pixels (HostOptions' size).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/AppIdentity.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/host/DesktopWindow.h"
#include "engine/host/FramePacer.h"
#include "engine/host/FrameSplit.h"
#include "engine/host/ThreadUsage.h"
#include "engine/input/EventSystem.h"
#include "engine/input/UiNavigation.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AdsPump.h"
#include "engine/platform/PurchasePump.h"
#include "engine/platform/GameServicesPump.h"
#include "engine/prefs/PrefsLock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

struct HostOptions {
  // Who the program is: its folders, window title, web requests and store
  // identity (AppIdentity::Current() during the run).
  AppIdentity identity;
  // No window and no audio device; the virtual clock drives time.
  bool headless = true;
  // Every frame lasts exactly 1/60 s of game time however long it took, as
  // headless; with a window, frames still come at the display's pace.
  bool virtualClock = false;
  // Preference file; empty: the user's data folder. Ignored when memoryPrefs.
  std::string prefsPath;
  // Keep preferences in memory only (tests).
  bool memoryPrefs = false;
  // Folder keeping the painted pictures between runs
  // (PictureStore::DefaultFolder(identity) for the program); empty: painted every run.
  std::string pictureFolder;
  uint32_t seed = 12345;
  // Window size in points (headless: the picture's size in pixels).
  int width = 540;
  int height = 960;
  // The size was asked for (command line): it wins over the remembered window size.
  bool sizeGiven = false;
  // Draw every frame. Tests that only play turn it off: then there is no
  // renderer at all, no pictures are made and screenshots are not possible.
  bool render = true;
  // Draw the debug overlay over the game.
  bool debugOverlay = false;
  // Stop (as a window close would) once this many frames have run; -1: no limit.
  int64_t maxFrames = -1;
  // Worker threads for background work (pictures painted ahead, sounds made):
  // -1 the machine's share (JobPool::DefaultThreads), 0 none - the work then
  // runs on the main thread in slices between frames, as in a build without threads.
  int jobThreads = -1;
  // Paints the window's icon (the desktop shows it in its task list and
  // window switcher); none: the desktop's default icon.
  std::function<SurfacePtr()> windowIcon;
};

class Host {
 public:
  // Throws PrefsInUse, before SDL starts, when another running copy holds the
  // preference file (one copy per file: see PrefsLock).
  explicit Host(const HostOptions& options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Engine& engine() { return *engine_; }
  // The run's services.
  EngineContext& context() { return *context_; }
  // The renderer; only when rendering (HostOptions::render).
  Renderer& renderer();
  EventSystem& events() { return *events_; }
  UiNavigation& navigation() { return *navigation_; }
  // The window, or nullptr when headless.
  DesktopWindow* window() { return window_.get(); }
  PhysicsWorld& physics() { return *physics_; }
  // The run's web request facility.
  HttpClient& http() { return *http_; }
  // The debug overlay, when it was asked for.
  DebugOverlay* overlay() { return overlay_.get(); }
  bool headless() const { return options_.headless; }
  // Windowed frames are held to their rate by the display's vsync (a display
  // that tells its refresh rate), else by the frame pacer; never by both.
  bool pacedByDisplay() const { return pacer_.displayPaced(); }

  // Reads SDL's event queue - the window's events, and those an automation
  // script pushed - into pointer events, keys, controllers and application
  // moments; returns false once the window was closed (the quit moment has
  // then been sent).
  bool PumpEvents();
  // One frame: SDL's events, then the engine's frame.
  void RunFrame();
  // Windowed: waits until the next frame is due - at once with vsync on a
  // display that paces presentation, else at `framesPerSecond`.
  void PaceFrame(int framesPerSecond);
  // Where the last frame's time went: its RunFrame, and its PaceFrame once that has returned.
  const FrameSplit& lastFrame() const { return lastFrame_; }
  // Sends the quit moment once (the window closed unasked or after the game's
  // question, the system's quit, `quit`, end of the run).
  void Quit();
  bool quitSent() const { return quitSent_; }
  // A canvas point in the window's own coordinates, those its mouse and
  // fingers report (headless: the picture's pixels; in a browser: the
  // canvas element's CSS pixels).
  Vec2 CanvasToWindow(Vec2 canvasPoint) const;
  Rect CanvasToWindow(const Rect& canvasRect) const;
  // The window's size in those coordinates.
  Vec2 windowSize() const;

 private:
  // Holds the preference file, or throws PrefsInUse.
  void TakePrefsLock(const std::string& prefsPath);
  void HandleWindowEvent(const SDL_Event& event);
  // The focus moment (gained or lost).
  void SendFocus(bool gained);
#ifdef __EMSCRIPTEN__
  // Tells the player once when the browser keeps no saves (Notice).
  void TellSavesProblem();
#endif
  Vec2 WindowToCanvas(float x, float y) const;
  // The thread's usage since the frame began, into lastFrame_.
  void NoteUsage();

  HostOptions options_;
  // Holds the preference file for this process; let go after the store closes.
  std::unique_ptr<PrefsLock> prefsLock_;
  std::unique_ptr<EngineContext> context_;  // first made, last dropped
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<UiNavigation> navigation_;
  std::unique_ptr<GameServicesPump> services_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AdsPump> ads_;
  std::unique_ptr<PurchasePump> purchases_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DebugOverlay> overlay_;
  FramePacer pacer_;
  FrameSplit lastFrame_;
  ThreadUsage frameStart_;
  bool quitSent_ = false;
  bool mouseDown_ = false;
  bool focused_ = true;  // as the window last told
};

}  // namespace engine
