// ScreenTour: a headless run of the game, set up as the program sets it up,
// that goes through every screen a player can reach, tapping the buttons a
// player would tap (pointer events at their centres, through the event
// system): the daily bonus at launch, the main menu, the three match
// choices, a match with its pause screen, a goal and the result, the
// rewarded advert, the banner on the way home, the skin store's three pages,
// the shop with its purchase dialog, the stick chooser and a two-player
// match. After each tap it runs the frames of the
// screen opening and then of the screen at rest, and tells the caller how
// long each frame took (thread CPU time), so a benchmark can judge both.
// SCREEN_TOUR_SHOTS=DIR writes each screen at rest as DIR/<n>_<screen>.png;
// SCREEN_TOUR_MEMORY=1 prints the resident set and the heap after each screen.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BatchTiming.h"
#include "GameIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopGameServices.h"
#include "engine/platform/DesktopPurchaseService.h"
#include "engine/platform/GameServices.h"
#include "engine/render/PictureStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameplayManager.h"
#include "game/scenes/GameScenes.h"

namespace bench {

// One screen of the tour and how its frames went, milliseconds.
struct ScreenFrames {
  std::string screen;
  std::vector<double> opening;  // the frames from the press until it has opened
  std::vector<double> steady;   // the frames after, the screen at rest
  double Worst() const {
    double worst = 0;
    for (double ms : opening) worst = worst < ms ? ms : worst;
    return worst;
  }
  double Average() const {
    double sum = 0;
    for (double ms : steady) sum += ms;
    return steady.empty() ? 0 : sum / static_cast<double>(steady.size());
  }
};

class ScreenTour {
 public:
  // Frames of each screen's opening (half a second) and of it at rest (one second).
  static constexpr int kOpeningFrames = 30;
  static constexpr int kSteadyFrames = 60;
  static constexpr int kFinger = 1;

  // `onScreen` hears about each screen once its frames have run.
  explicit ScreenTour(std::function<void(const ScreenFrames&)> onScreen) : onScreen_(std::move(onScreen)) {}

  // Goes through every screen in a new headless run (preferences in memory,
  // so it is the first launch ever: the daily bonus comes first).
  void Run() {
    engine::HostOptions options;
    options.identity = Quillon::Glidepuck::GameIdentity();
    options.memoryPrefs = true;
    // Pictures kept in the cache folder, as the program keeps them (read back
    // once painted; a first tour on a machine paints and keeps them).
    options.pictureFolder = engine::PictureStore::DefaultFolder(options.identity);
    const std::shared_ptr<const Quillon::Glidepuck::GameDesign> design = Quillon::Glidepuck::LoadGameDesign();
    engine::Host host(options);
    host_ = &host;
    // The platform's stand-ins as the program sets them up: the shop's packs on sale, adverts, services.
    engine::DesktopGameServices::Options services;
    services.catalog = Quillon::Glidepuck::GameServiceCatalog(*design);
    engine::InstallGameServices(std::make_unique<engine::DesktopGameServices>(services));
    engine::InstallAds(std::make_unique<engine::DesktopAds>(engine::DesktopAds::Options{}));
    engine::DesktopPurchaseService::Options store;
    store.products = Quillon::Glidepuck::StoreCatalog(*design);
    engine::PurchaseService::SetFactory([store] { return std::make_unique<engine::DesktopPurchaseService>(store); });
    Quillon::Glidepuck::RegisterGameScenes(host.engine(), design);
    // From the start, as the program starts: the boot scene, which asks for the game scene.
    host.engine().LoadSceneNow(Quillon::Glidepuck::kBootSceneIndex);
    Visit("launch and daily bonus", [] {});
    Visit("main menu", [&] { Press("DailyBonusWindow/Button_GetBonus"); });
    Visit("mode", [&] { Press("MainMenuWindow/Button_Play"); });
    Visit("difficulty", [&] { Press("ChoseModeWindow/Button_Mode_Player_vs_AI"); });
    Visit("goals", [&] { Press("DifficultyWindow/Button_Easy_AI"); });
    Visit("match", [&] { Press("NumberOfGoalsWindow/Button_SetGoals_Start_3"); });
    Visit("pause", [&] { Press("InGameWindow/Button_Pause"); });
    Visit("match again", [&] { Press("PauseWindow/Button_Resume"); });
    Visit("goal", [&] { ScoreOnTheComputer(); });
    Visit("result", [&] {
      using Quillon::Glidepuck::HudState;
      for (int shot = 0; shot < 8 && State() != HudState::Finish; ++shot) {
        RunUntil([&] { return State() != HudState::Play; });   // the goal banner
        RunUntil([&] { return State() != HudState::Goal; });   // play again, or the result
        if (State() == HudState::Play) ScoreOnTheComputer();
      }
    }, 3);
    Visit("rewarded advert", [&] { Press("FinishAIWindow/Button_DoubleReward"); }, 2);
    Visit("result after advert", [] {}, 8);
    Visit("banner", [&] { Press("FinishAIWindow/Button_GoHome"); });
    Visit("main menu again", [&] { Press("VandraBannerWindow/Button_Close"); });
    Visit("skins: sticks", [&] { Press("MainMenuWindow/Button_Customization"); });
    Visit("skins: pucks", [&] { Switch("Tab_Puck"); });
    Visit("skins: tables", [&] { Switch("Tab_Background"); });
    Visit("main menu from skins", [&] { Press("CustomizationWindow/Button_Back"); });
    Visit("shop", [&] { Press("MainMenuWindow/Button_Shop"); });
    Visit("purchase dialog", [&] { Press("ShopWindow/Button_Purchase_crystal_pack1"); });
    Visit("shop after dialog", [&] { Press("PurchaseDialog/Button_Cancel"); });
    Visit("main menu from shop", [&] { Press("ShopWindow/Button_Back"); });
    Visit("mode, two players", [&] { Press("MainMenuWindow/Button_Play"); });
    Visit("stick chooser", [&] { Press("ChoseModeWindow/Button_Mode_Player_vs_Player"); });
    Visit("goals, two players", [&] { Press("ChooseStickSkinWindow/Button_Next"); });
    Visit("two-player match", [&] { Press("NumberOfGoalsWindow/Button_SetGoals_Start_3"); });
    host_ = nullptr;
  }

 private:
  // Runs `act`, then the screen's frames (`seconds` of it at rest), and reports them.
  void Visit(const std::string& screen, const std::function<void()>& act, int seconds = 1) {
    act();
    ScreenFrames frames;
    frames.screen = screen;
    for (int i = 0; i < kOpeningFrames; ++i) frames.opening.push_back(Frame());
    for (int i = 0; i < kSteadyFrames * seconds; ++i) frames.steady.push_back(Frame());
    if (const char* shots = std::getenv("SCREEN_TOUR_SHOTS")) {
      std::string name = std::to_string(++visited_) + "_" + screen;
      for (char& c : name) c = (c == ' ' || c == ':' || c == ',') ? '_' : c;
      engine::Renderer::Current()->SaveScreenshot(std::string(shots) + "/" + name + ".png");
    }
    if (std::getenv("SCREEN_TOUR_MEMORY")) PrintMemory(screen);
    onScreen_(frames);
  }
  // The resident set now and at its peak, and the heap in use (SCREEN_TOUR_MEMORY=1).
  static void PrintMemory(const std::string& screen) {
    long rssKb = 0, peakKb = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, status)) {
        std::sscanf(line, "VmRSS: %ld", &rssKb);
        std::sscanf(line, "VmHWM: %ld", &peakKb);
      }
      std::fclose(status);
    }
    // Blocks mapped on their own (pictures) count as in use and held alike.
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr, "memory %-24s resident %6.1f MB  peak %6.1f MB  heap in use %6.1f MB  held %6.1f MB\n",
                 screen.c_str(), rssKb / 1024.0, peakKb / 1024.0,
                 static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0,
                 static_cast<double>(heap.arena + heap.hblkhd) / 1048576.0);
  }
  double Frame() {
    const double start = ThreadSeconds();
    host_->RunFrame();
    return (ThreadSeconds() - start) * 1000;
  }
  template <class T>
  T& Find(const std::string& path) {
    engine::SceneObject* object = host_->engine().FindObjectByPath(path);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (!found) {
      std::fprintf(stderr, "The screen tour finds nothing to press at %s\n", path.c_str());
      std::exit(1);
    }
    return *found;
  }
  // A tap on the button at `path` as a finger makes it: down, a frame, up;
  // the frame that takes the lift (and the click) is the opening's first.
  void Press(const std::string& path) {
    const engine::Vec2 at = Find<engine::UiRect>(path).center();
    Find<engine::Button>(path);
    engine::Input::Queue({engine::PointerEvent::Kind::Down, kFinger, at});
    host_->RunFrame();
    engine::Input::Queue({engine::PointerEvent::Kind::Up, kFinger, at});
  }
  void Switch(const std::string& path) { Find<engine::Toggle>(path).SetIsOn(true); }
  static Quillon::Glidepuck::HudState State() { return Quillon::Glidepuck::GameplayManager::Instance()->hudState; }
  // Runs frames (untimed) until `done`, ten seconds at most.
  template <class Done>
  void RunUntil(Done done) {
    for (int i = 0; i < 600 && !done(); ++i) host_->RunFrame();
  }
  // The puck sent past the computer's striker into the top goal.
  void ScoreOnTheComputer() {
    auto& puck = Find<engine::RigidBody2D>("Puck(Clone)");
    puck.SetPosition({0.6f, 4.4f});
    puck.SetVelocity({0, 8});
  }

  std::function<void(const ScreenFrames&)> onScreen_;
  engine::Host* host_ = nullptr;
  int visited_ = 0;
};

}  // namespace bench
