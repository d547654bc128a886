// A start of the game as the program makes it (designer data, the run, the
// desktop game service and adverts, the scenes, the boot scene), then frames
// until the main menu first takes a tap: every frame a press and release
// land on the centre of its PLAY button, and the start is over at the end of
// the frame that takes one (the screen after it opens). A daily bonus offered
// over the menu (a player's first start of a day) is taken the same way first.
// The preference file and the user's cache folder (pictures, sounds) are
// real, on disk.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "GameIdentity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/GameServices.h"
#include "engine/render/PictureStore.h"
#include "game/content/GameSounds.h"
#include "game/flow/ConfigGame.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/WindowPopup.h"

namespace bench {

struct ColdStartResult {
  double seconds = 0;      // from nothing to the end of the frame that took the tap
  double menuSeconds = 0;  // from nothing to the end of the first main-menu frame
  int frames = 0;          // frames run, that one included
  bool tapped = false;     // false: the menu took no tap within the frame limit
  int windowWidth = 0, windowHeight = 0;  // the window's size in points (0 headless)
};

// Points the user's cache folder (XDG) at `folder`.
inline void UseCacheFolder(const std::string& folder) { setenv("XDG_CACHE_HOME", folder.c_str(), 1); }

// Taps the centre of the first active object whose path ends with `path`
// (down and up in the next frame's events); false when there is none.
inline bool Tap(engine::Host& host, const char* path) {
  engine::SceneObject* target = host.engine().FindObjectByPath(path);
  engine::UiRect* rect = target ? target->GetComponent<engine::UiRect>() : nullptr;
  if (!rect) return false;
  engine::Input::Queue({engine::PointerEvent::Kind::Down, -2, rect->center()});
  engine::Input::Queue({engine::PointerEvent::Kind::Up, -2, rect->center()});
  return true;
}

// `then`, when given, goes on with the run after the tap was taken (the
// chosen screen opening), before the run ends.
inline ColdStartResult StartToTappableMenu(bool headless, const std::string& prefsPath, int frameLimit = 2000,
                                           const std::function<void(engine::Host&)>& then = {}) {
  using Clock = std::chrono::steady_clock;
  namespace G = Quillon::Glidepuck;
  const auto start = Clock::now();
  auto since = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  ColdStartResult result;
  const bool trace = getenv("GLIDEPUCK_BENCH_TRACE") != nullptr;
  auto step = [&](const char* what) {
    if (trace) std::fprintf(stderr, "%-22s at %7.2f ms\n", what, since() * 1e3);
  };
  const std::shared_ptr<const G::GameDesign> design = G::LoadGameDesign();
  step("designer data read");
  engine::HostOptions options;
  options.headless = headless;
  options.prefsPath = prefsPath;
  options.identity = G::GameIdentity();
  options.pictureFolder = engine::PictureStore::DefaultFolder(options.identity);
  engine::Host host(options);
  step("run started");
  if (engine::DesktopWindow* window = host.window()) {
    SDL_GetWindowSize(window->sdl(), &result.windowWidth, &result.windowHeight);
  }
  engine::DesktopGameServices::Options services;
  services.catalog = G::GameServiceCatalog(*design);
  engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(services));
  engine::InstallAds(std::make_unique<engine::DesktopAds>(engine::DesktopAds::Options{}));
  G::GameOptions game;
  game.soundFolder = G::GameSounds::DefaultKeptFolder(options.identity);
  G::RegisterGameScenes(host.engine(), design, game);
  host.engine().LoadSceneNow(G::kBootSceneIndex);
  step("boot scene built");
  double last = since();
  double paced = 0;  // the wait before this frame
  while (result.frames < frameLimit) {
    auto gm = G::GameplayManager::Instance();
    const bool inMenu = gm && gm->hudState == G::HudState::MainMenu;
    if (inMenu) {
      engine::SceneObject* bonus = host.engine().FindObjectByPath("DailyBonusWindow");
      G::WindowPopup* offer = bonus ? bonus->GetComponent<G::WindowPopup>() : nullptr;
      const char* target = offer && offer->IsOpened() ? "DailyBonusWindow/Button_GetBonus" : "MainMenuWindow/Button_Play";
      if (engine::SceneObject* button = host.engine().FindObjectByPath(target)) {
        if (engine::UiRect* rect = button->GetComponent<engine::UiRect>()) {
          const engine::Vec2 p = rect->center();
          engine::Input::Queue({engine::PointerEvent::Kind::Down, -2, p});
          engine::Input::Queue({engine::PointerEvent::Kind::Up, -2, p});
        }
      }
    }
    host.RunFrame();
    ++result.frames;
    if (trace) {
      const double now = since();
      const engine::FrameSplit& split = host.lastFrame();
      std::fprintf(stderr,
                   "frame %3d  %7.2f ms  at %7.2f ms  %-10s (events %.1f, update %.1f, draw %.1f, present %.1f, "
                   "pace %.1f before it; cpu %.1f, preempted %ld, waited %ld)\n",
                   result.frames, (now - last) * 1e3, now * 1e3, gm ? G::ToString(gm->hudState).c_str() : "boot",
                   split.events * 1e3, split.update * 1e3, split.draw * 1e3, split.present * 1e3, paced * 1e3,
                   split.cpu * 1e3, split.preempted, split.waited);
      last = now;
    }
    gm = G::GameplayManager::Instance();
    if (gm && gm->hudState == G::HudState::MainMenu && result.menuSeconds == 0) result.menuSeconds = since();
    if (inMenu && gm && gm->hudState != G::HudState::MainMenu) {
      result.tapped = true;
      break;
    }
    host.PaceFrame(G::ConfigGame::TargetFrameRate());
    paced = host.lastFrame().pace;
  }
  result.seconds = since();
  if (then && result.tapped) then(host);
  return result;
}

}  // namespace bench
