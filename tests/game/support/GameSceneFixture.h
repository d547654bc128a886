// GameSceneFixture: the real game scene, headless - in-memory preferences (or
// a file, for a relaunch), the virtual clock (1/60 s frames, 0.02 s physics
// steps), a fixed seed - with helpers to act as a player's fingers and to read
// the match.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "GameIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/host/Host.h"
#include "engine/core/UiRect.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/render/Camera.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "game/scenes/GameScenes.h"

namespace Quillon::Glidepuck::testing {

class GameSceneFixture : public ::testing::Test {
 protected:
  // Loads the game scene; the first frame (which starts the managers) has not run.
  void LoadGame(bool render = false) {
    StartHost(render);
    LoadGameScene();
  }
  // A fresh run with no scene yet: where a test installs the stand-ins the run uses.
  void StartHost(bool render = false) {
    engine::HostOptions options;
    options.identity = GameIdentity();
    options.memoryPrefs = prefsPath.empty();
    options.prefsPath = prefsPath;
    options.render = render;
    if (pictureSize) {
      options.width = pictureSize->first;
      options.height = pictureSize->second;
      options.sizeGiven = true;
    }
    host = std::make_unique<engine::Host>(options);
    if (adsOptions) engine::InstallAds(std::make_unique<engine::DesktopAds>(*adsOptions));
    if (beforeScene) beforeScene();
  }
  void LoadGameScene() {
    RegisterGameScenes(host->engine());
    host->engine().LoadSceneNow(kGameSceneIndex);
  }
  // Loads the game scene and starts a match of `type` at `difficulty` to `goals`.
  void StartMatch(GameType type, DifficultyAI difficulty = DifficultyAI::Normal, int goals = 7) {
    LoadGame();
    GameplayManager& gm = Manager();
    gm.m_DebugMode = true;
    gm.gameType = type;
    gm.difficulty = difficulty;
    gm.countGoals = goals;
    Frames(1);
  }
  void TearDown() override { host.reset(); }

  engine::Engine& engine() { return host->engine(); }
  GameplayManager& Manager() { return *GameplayManager::Instance(); }
  Gamefield& Field() { return *Gamefield::Instance(); }
  PuckScript& Puck() { return *Field().puckScript; }
  engine::RigidBody2D& PuckBody() { return *Puck().cachedRigidbody2D; }
  BasePlayer& Bottom() { return *Field().playerBottom; }
  BasePlayer& Top() { return *Field().playerTop; }
  engine::Vec2 Position(engine::Component& c) { return c.transform().position().xy(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) host->RunFrame();
  }
  // Runs frames until `done` holds or `maxFrames` have run; true if it held.
  template <class Pred>
  bool RunUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      host->RunFrame();
    }
    return done();
  }

  // Canvas point of a world point, through the main camera.
  static engine::Vec2 Screen(engine::Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
  // One pointer event at a world point, delivered at the next frame.
  static void Pointer(engine::PointerEvent::Kind kind, int id, engine::Vec2 world) {
    engine::Input::Queue({kind, id, Screen(world)});
  }
  static void Down(int id, engine::Vec2 world) { Pointer(engine::PointerEvent::Kind::Down, id, world); }
  static void Move(int id, engine::Vec2 world) { Pointer(engine::PointerEvent::Kind::Move, id, world); }
  static void Up(int id, engine::Vec2 world) { Pointer(engine::PointerEvent::Kind::Up, id, world); }

  // The desktop ad network the scene's adverts come from.
  static engine::DesktopAds& Ads() { return dynamic_cast<engine::DesktopAds&>(engine::Ads()); }
  // The ad network the next run's scene gets its adverts from: installed as
  // the host starts, dropped with it.
  void UseAds(engine::DesktopAds::Options options) { adsOptions = std::move(options); }
  // Taps the middle of the first active object whose path ends with `path`, as a script's `tap` does.
  void TapObject(const std::string& path) {
    engine::SceneObject* object = engine().FindObjectByPath(path);
    ASSERT_NE(object, nullptr) << "nothing at " << path;
    const engine::Vec2 at = object->GetComponent<engine::UiRect>()->center();
    engine::Input::Queue({engine::PointerEvent::Kind::Down, 11, at});
    Frames(1);
    engine::Input::Queue({engine::PointerEvent::Kind::Up, 11, at});
    Frames(1);
  }

  // Puts the puck at `position` moving at `velocity`.
  void ThrowPuck(engine::Vec2 position, engine::Vec2 velocity) {
    PuckBody().SetPosition(position);
    PuckBody().SetVelocity(velocity);
  }

  // A preference file that outlives the host (a relaunch); empty: in memory.
  std::string prefsPath;
  std::optional<engine::DesktopAds::Options> adsOptions;
  // The drawn picture's width and height in pixels; none: the host's own 540 x 960.
  std::optional<std::pair<int, int>> pictureSize;
  std::unique_ptr<engine::Host> host;
  // Runs once the host exists and before the scene is built (saved values, the device's answers).
  std::function<void()> beforeScene;
};

}  // namespace Quillon::Glidepuck::testing
