// glidepuck: the desktop program. Opens the 540 x 960 window (or runs
// headless), starts the boot scene and runs the main loop; see --help.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "GameIdentity.h"
#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/core/WholeNumber.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/Host.h"
#include "engine/script/PageBridge.h"
#include "engine/script/ScriptRunner.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PrefsLock.h"
#include "engine/platform/GameServices.h"
#include "engine/render/PictureStore.h"
#include "game/content/GameArt.h"
#include "game/content/GameSounds.h"
#include "game/flow/ConfigGame.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr const char* kUsage =
    "Usage: glidepuck [options]\n"
    "  --headless          no window and no sound device; every frame lasts 1/60 s\n"
    "  --prefs PATH        preference file (default: the user's data folder)\n"
    "  --assets DIR        the game's assets folder (default: assets/ next to the\n"
    "                      program, else the installed data folder)\n"
    "  --seed N            seed of the random source (default 12345)\n"
    "  --frames N          stop after N frames (also in the middle of a script)\n"
    "  --screenshot PATH   write the last frame as PNG when the run ends\n"
    "  --script FILE       run an automation script (docs/automation.md)\n"
    "  --debug-overlay     draw the debug overlay over the game\n"
    "  --clock ISO-DATE-TIME  start the wall clock at this local moment (or with a\n"
    "                      zone, e.g. 2026-03-14T09:30Z); it runs on from there\n"
    "  --online-clock URL  take the daily bonus's date from this online clock\n"
    "  --ads MODE          how the stand-in ad network behaves: normal (default), unsupported,\n"
    "                      never-ready, fail-at-show, error-while-pending\n"
    "  --store MODE        how the stand-in store behaves: normal (default), decline-payments\n"
    "                      (every Buy is declined), no-init (the store never initialises)\n"
    "  --developer-mode    the device answers that developer mode is on (no adverts shown,\n"
    "                      rewarded videos pay at once)\n"
    "  --no-threads        make pictures and sounds on the main thread between frames, as a\n"
    "                      build without threads does, instead of on worker threads\n"
    "  --size WxH          window size in points (headless: picture size in pixels), e.g. 1920x1080\n"
    "  --version           print the version\n"
    "  --help              show this text\n"
    "Headless runs need --frames or --script.\n";

// What the command line asked for. The optional fields tell "not given" apart from a real value,
// so --frames 0 still counts as a frame limit. main passes host to the engine and game to the
// scenes, and uses the rest itself.
struct Options {
  engine::HostOptions host;
  std::optional<int64_t> frames;
  std::string screenshot;
  std::string script;
  std::optional<engine::WallClock::TimePoint> clock;
  Quillon::Glidepuck::GameOptions game;
  engine::DesktopAds::Mode adsMode = engine::DesktopAds::Mode::Normal;
  bool developerMode = false;
  engine::DesktopPurchaseService::Options store;
};

// Exit status 2 with a message for a bad command line.
[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "glidepuck: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// 64-bit whatever `long` is: the seed's limit does not fit a 32-bit one (wasm32).
int64_t ParseCount(const std::string& flag, const std::string& text, int64_t min, int64_t max) {
  if (std::optional<int64_t> value = engine::ParseWholeNumber(text, min, max)) return *value;
  UsageError(flag + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" +
             text + "\"");
}

Options ParseArguments(int argc, char** argv) {
  Options o;
  o.host.headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) UsageError(a + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (a == "--version") {
      SDL_version sdl;
      SDL_GetVersion(&sdl);
      std::printf("glidepuck %s (SDL %d.%d.%d)\n", Quillon::Glidepuck::GameIdentity().version.c_str(), sdl.major, sdl.minor, sdl.patch);
      std::exit(0);
    } else if (a == "--size") {
      std::string text = value();
      size_t x = text.find('x');
      if (x == std::string::npos) UsageError("--size needs WIDTHxHEIGHT, such as 1920x1080, not \"" + text + "\"");
      o.host.width = static_cast<int>(ParseCount(a + " width", text.substr(0, x), 180, 16384));
      o.host.height = static_cast<int>(ParseCount(a + " height", text.substr(x + 1), 320, 16384));
      o.host.sizeGiven = true;
    } else if (a == "--headless") {
      o.host.headless = true;
    } else if (a == "--prefs") {
      o.host.prefsPath = value();
      // An empty path would quietly mean the player's real data folder.
      if (o.host.prefsPath.empty()) UsageError("--prefs needs a file path, not an empty text");
    } else if (a == "--assets") {
      try {
        engine::AssetPaths::Use(value());
      } catch (const engine::AssetError& e) {
        UsageError(e.what());
      }
    } else if (a == "--seed") {
      o.host.seed = static_cast<uint32_t>(ParseCount(a, value(), 0, 4294967295LL));
    } else if (a == "--frames") {
      o.frames = ParseCount(a, value(), 0, 100000000LL);
    } else if (a == "--screenshot") {
      o.screenshot = value();
    } else if (a == "--debug-overlay") {
      o.host.debugOverlay = true;
    } else if (a == "--no-threads") {
      o.host.jobThreads = 0;
    } else if (a == "--store") {
      const std::string mode = value();
      if (mode == "normal") {
        o.store = {};
      } else if (mode == "decline-payments") {
        o.store.declinePayments = true;
      } else if (mode == "no-init") {
        o.store.initializes = false;
      } else {
        UsageError("--store needs one of normal, decline-payments, no-init, not \"" + mode + "\"");
      }
    } else if (a == "--ads") {
      const std::string mode = value();
      auto parsed = engine::DesktopAds::ParseMode(mode);
      if (!parsed) UsageError("--ads needs one of " + std::string(engine::DesktopAds::ModeNames()) + ", not \"" + mode + "\"");
      o.adsMode = *parsed;
    } else if (a == "--developer-mode") {
      o.developerMode = true;
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--clock") {
      std::string text = value();
      o.clock = engine::WallClock::ParseIso8601(text);
      if (!o.clock) {
        UsageError("--clock needs an ISO-8601 date or date-time such as 2026-03-14T09:30:00, not \"" + text + "\"");
      }
    } else if (a == "--online-clock") {
      std::string url = value();
      if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        UsageError("--online-clock needs an http:// or https:// address, not \"" + url + "\"");
      }
      o.game.onlineClockUrl = url;
    } else {
      UsageError("unknown option \"" + a + "\"");
    }
  }
  if (o.host.headless && !o.frames && o.script.empty()) UsageError("--headless needs --frames or --script");
  return o;
}

// Another copy of the game holds the preference file: this one says so and
// leaves, so the two never write their progress over each other.
void TellAlreadyRunning(const std::string& prefsPath, bool headless, const std::string& title) {
#ifdef __EMSCRIPTEN__
  (void)prefsPath;
  std::fprintf(stderr, "glidepuck: %s is open in another tab of this browser; this tab leaves the saves to it\n",
               title.c_str());
  const std::string text = title + " is open in another tab of this browser. Play on there, or close it and reload "
                           "this page.\n\n(Two tabs on one saved game would write over each other's progress.)";
#else
  std::fprintf(stderr, "glidepuck: %s is already running on the preference file \"%s\"; this copy leaves it to that one\n",
               title.c_str(), prefsPath.c_str());
  const std::string text = title + " is already open on this computer. Switch to its window to play on.\n\n"
                           "(Two copies on one saved game would write over each other's progress; this one closes.)";
#endif
  if (headless) return;
  // Shown without a parent window; SDL needs none started for it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, (title + " is already running").c_str(), text.c_str(), nullptr);
}

// One run of the game: opened from the command line, carried on one frame at
// a time (by the desktop's loop or the browser's animation frames), closed by Finish.
class GameRun {
 public:
  GameRun(const Options& options, std::vector<engine::ScriptCommand> commands) : options_(options) {
    // Damaged designer data stops the run here, before anything is opened.
    design_ = Quillon::Glidepuck::LoadGameDesign();
    host_ = std::make_unique<engine::Host>(options.host);
    // The run's clock, set once its context exists.
    if (options.clock) engine::WallClock::StartAt(options.clock);
    engine::DesktopGameServices::Options services;
    services.catalog = Quillon::Glidepuck::GameServiceCatalog(*design_);
    engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(services));
    engine::DesktopAds::Options ads;
    ads.mode = options.adsMode;
    engine::InstallAds(std::make_unique<engine::DesktopAds>(ads));
    options_.store.products = Quillon::Glidepuck::StoreCatalog(*design_);
    engine::PurchaseService::SetFactory(
        [store = options_.store] { return std::make_unique<engine::DesktopPurchaseService>(store); });
    if (options.developerMode) {
      engine::Device::SetAndroidBridge(std::make_unique<engine::DesktopAndroidBridge>(true));
    }
    Quillon::Glidepuck::RegisterGameScenes(host_->engine(), design_, options.game);
    host_->engine().LoadSceneNow(Quillon::Glidepuck::kBootSceneIndex);
    scripted_ = !options.script.empty();
#ifdef __EMSCRIPTEN__
    // The page may read the game's state and find its buttons with a script or without one.
    const bool wantRunner = true;
#else
    const bool wantRunner = scripted_;
#endif
    if (wantRunner) {
      runner_ = std::make_unique<engine::ScriptRunner>(*host_, std::cout, options.script);
      Quillon::Glidepuck::RegisterStateMembers(*runner_);
      engine::PageBridge::Open(*host_, *runner_);
    }
    if (scripted_) runner_->Start(std::move(commands));
  }

  // One frame of the game or of its script; false once the run is over.
  bool Frame() {
    try {
      if (scripted_) {
        try {
          return runner_->Step();
        } catch (const engine::ScriptError& e) {
          std::fprintf(stderr, "glidepuck: %s\n", e.what());
          status_ = 2;
          return false;
        }
      }
      if (host_->engine().quitRequested()) return false;
      host_->RunFrame();
      // vsync where the display offers it, else the frame rate the boot asked for.
      host_->PaceFrame(Quillon::Glidepuck::ConfigGame::TargetFrameRate());
      return true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "glidepuck: %s\n", e.what());
      failed_ = true;
      return false;
    }
  }

  // The end of the run: the screenshot asked for, the quit moment, then
  // everything closed; returns the exit status.
  int Finish() {
    try {
      engine::PageBridge::Close();
      runner_.reset();
      if (!failed_) {
        if (!options_.screenshot.empty() && !host_->renderer().SaveScreenshot(options_.screenshot) && status_ == 0) {
          status_ = 1;
        }
        host_->Quit();
      }
      host_.reset();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "glidepuck: %s\n", e.what());
      return 1;
    }
    return failed_ ? 1 : status_;
  }

 private:
  Options options_;
  std::shared_ptr<const Quillon::Glidepuck::GameDesign> design_;
  std::unique_ptr<engine::Host> host_;
  std::unique_ptr<engine::ScriptRunner> runner_;
  bool scripted_ = false;  // runner_ carries a script (else it only answers the page)
  int status_ = 0;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseArguments(argc, argv);

  std::vector<engine::ScriptCommand> commands;
  if (!options.script.empty()) {
    std::ifstream in(options.script);
    if (!in) {
      std::fprintf(stderr, "glidepuck: cannot read the script \"%s\"\n", options.script.c_str());
      return 2;
    }
    try {
      commands = engine::ParseScript(in, options.script);
    } catch (const engine::ScriptError& e) {
      std::fprintf(stderr, "glidepuck: %s\n", e.what());
      return 2;
    }
  }
  if (options.host.headless) {
    // No video or sound device is touched; set the drivers for anything SDL may start.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  if (options.frames) options.host.maxFrames = *options.frames;
#ifdef __EMSCRIPTEN__
  // A script in the page keeps the headless run's clock, so its drags and
  // waits land on the same frames as on the desktop; the browser's animation
  // frames still set the pace.
  if (!options.script.empty()) options.host.virtualClock = true;
#endif
  options.host.identity = Quillon::Glidepuck::GameIdentity();
  options.host.pictureFolder = engine::PictureStore::DefaultFolder(options.host.identity);
  // The installed icon's picture; 64 px paints in a few milliseconds of the start.
  options.host.windowIcon = [] { return Quillon::Glidepuck::GameArt::Icon(64); };
  options.game.soundFolder = Quillon::Glidepuck::GameSounds::DefaultKeptFolder(options.host.identity);
  std::shared_ptr<GameRun> run;
  try {
    run = std::make_shared<GameRun>(options, std::move(commands));
  } catch (const engine::PrefsInUse& e) {
    TellAlreadyRunning(e.Path(), options.host.headless, options.host.identity.title);
    // Ended at once, as a run ends: a page learns that this game is over.
    return engine::RunFrameLoop([] { return false; }, [] { return 0; });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glidepuck: %s\n", e.what());
    return 1;
  }
  return engine::RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Finish(); });
}
