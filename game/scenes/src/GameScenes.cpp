#include "game/scenes/GameScenes.h"

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "game/content/SkinArtPreloader.h"
#include "engine/script/ScriptRunner.h"
#include "game/flow/ConfigGame.h"
#include "game/flow/LoadingBar.h"
#include "game/content/GameArt.h"
#include "game/content/GameSounds.h"
#include "engine/ui/Image.h"
#include "game/economy/DailyManager.h"
#include "DailyDesign.h"
#include "game/theme/GameConstructorTemplate.h"
#include "GameDesign.h"
#include "GameScene.h"
#include "SceneKit.h"
#include "SkinStateMembers.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/Ads.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/PurchaseService.h"
#include "game/ads/AdManager.h"
#include "game/services/Godmode.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/economy/DiamondManager.h"
#include "game/flow/GameplayManager.h"
#include "game/match/Gamefield.h"
#include "game/screens/WindowPopup.h"
#include "game/interface/DiamondCounter.h"
#include "engine/core/WholeNumber.h"
#include "engine/ui/TextLabel.h"

namespace Quillon::Glidepuck {
namespace {

void BuildBootScene(engine::Scene&) {
  kit::MainCamera({0.02f, 0.03f, 0.08f, 1});
  engine::SceneObject& canvas = kit::Canvas("Canvas");
  kit::Logo(canvas, -120, "GLIDEPUCK");
  auto& loading =
      kit::Label(canvas, "LoadingLabel", "Loading.",
                 {.offset = {0, 700}, .size = {1000, 102}, .fontSize = 64, .color = {0.75f, 0.8f, 0.9f, 1}});
  engine::SceneObject& boot = engine::SceneObject::Create("ConfigGame");
  auto& config = boot.AddComponent<ConfigGame>();
  config.loadingText = &loading;
  // The progress bar over the label: a dim track and a lit fill growing from its left end.
  constexpr float kBarWidth = 640, kBarHeight = 60;
  // Makes one bar whose left end stays put: the pivot is on the left edge and the offset is -320,
  // half of the 640 width. The full track therefore runs from -320 to 320, and a wider fill grows
  // to the right only.
  auto bar = [&](const std::string& name, engine::Color color, float width) -> engine::Image& {
    engine::Image& image = kit::Picture(canvas, name, GameArt::Bar(),
                                        {.offset = {-kBarWidth / 2, 600}, .size = {width, kBarHeight}, .color = color});
    image.type = engine::Image::Type::Sliced;
    // Sliced drawing keeps the two 30-unit ends in shape and stretches just the middle.
    image.sliceBorder = {.left = 30, .right = 30};
    auto* rect = image.gameObject().GetComponent<engine::UiRect>();
    rect->pivot = {0, 0.5f};
    return image;
  };
  bar("LoadingTrack", {0.3f, 0.4f, 0.6f, 0.45f}, kBarWidth);
  auto& progress = boot.AddComponent<LoadingBar>();
  progress.boot = &config;
  // The fill is created with width 0. LoadingBar gets its rectangle, along with the two widths
  // below, to size it by.
  progress.fill = bar("LoadingFill", {0.55f, 0.95f, 1.0f, 1}, 0).gameObject().GetComponent<engine::UiRect>();
  progress.fullWidth = kBarWidth;
  // The smallest width is 60, which is exactly the two 30-unit ends side by side. Anything
  // narrower would have no room for both rounded ends, so kBarHeight and the slice borders should
  // change together.
  progress.emptyWidth = kBarHeight;
  // The skins are painted while the boot scene waits, not when the store is built.
  engine::SceneObject::Create("SkinArtPreloader").AddComponent<SkinArtPreloader>();
}

}  // namespace

// Loads the design before anything is registered, so a damaged data file throws while the engine
// still has none of these scenes or templates.
void RegisterGameScenes(engine::Engine& engine, const GameOptions& options) {
  RegisterGameScenes(engine, LoadGameDesign(), options);
}

void RegisterGameScenes(engine::Engine& engine, std::shared_ptr<const GameDesign> design, const GameOptions& options) {
  // With a sound device the sounds are made while the boot screen shows, not
  // while the game scene is built.
  if (engine::AudioDevice::isOpen()) GameSounds::PrepareSoon(options.soundFolder);
  RegisterGameConstructorTemplate(engine, design->theme);
  DailyDesign daily = design->daily;
  if (options.onlineClockUrl) {
    daily.checkOnline = true;
    daily.onlineTimeUrl = *options.onlineClockUrl;
  }
  // The daily bonus manager is made in the boot scene, from this template, and lives on.
  engine.templates().Register("DailyManager", [daily](engine::SceneObject& root) {
    auto& manager = root.AddComponent<DailyManager>();
    manager.CheckOnline = daily.checkOnline;
    manager.OnlineTimeUrl = daily.onlineTimeUrl;
    manager.configuredRewardDays = static_cast<int32_t>(daily.dailyRewards.size());
  });
  engine.RegisterScene(kBootSceneIndex, "Boot", BuildBootScene);
  engine.RegisterScene(kGameSceneIndex, "Game", [design](engine::Scene& scene) { BuildGameScene(scene, *design); });
}

void RegisterStateMembers(engine::ScriptRunner& runner) {
  using json = nlohmann::ordered_json;
  // Members of parts that do not exist in the loaded scene are left out.
  auto gameplay = [](auto read) {
    return [read]() -> json {
      auto gm = GameplayManager::Instance();
      return gm ? json(read(*gm)) : json(json::value_t::discarded);
    };
  };
  auto field = [](auto read) {
    return [read]() -> json {
      auto f = Gamefield::Instance();
      return f ? json(read(*f)) : json(json::value_t::discarded);
    };
  };
  auto piece = [](auto select) {
    return [select]() -> json {
      auto f = Gamefield::Instance();
      if (!f) return json(json::value_t::discarded);
      engine::Component* c = select(*f);
      if (!c) return nullptr;
      engine::Vec3 p = c->transform().position();
      engine::Vec2 v;
      if (auto* body = c->gameObject().GetComponent<engine::RigidBody2D>()) v = body->velocity();
      return json{{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}};
    };
  };
  runner.AddStateMember("hudState", gameplay([](GameplayManager& g) { return ToString(g.hudState); }));
  runner.AddStateMember("prevHudState", gameplay([](GameplayManager& g) { return ToString(g.prevHudState); }));
  runner.AddStateMember("gameType", gameplay([](GameplayManager& g) { return ToString(g.gameType); }));
  runner.AddStateMember("difficulty", gameplay([](GameplayManager& g) { return ToString(g.difficulty); }));
  runner.AddStateMember("countGoals", gameplay([](GameplayManager& g) { return g.countGoals; }));
  runner.AddStateMember("scoreBottom", field([](Gamefield& f) { return f.ScorePlayerBottom(); }));
  runner.AddStateMember("scoreTop", field([](Gamefield& f) { return f.ScorePlayerTop(); }));
  runner.AddStateMember("winner", field([](Gamefield& f) { return ToString(f.Winner()); }));
  runner.AddStateMember("lastResult", gameplay([](GameplayManager& g) -> json {
    const auto& last = g.lastResult();
    if (!last) return nullptr;
    return json{{"winner", ToString(last->winner)}, {"scoreBottom", last->scoreBottom}, {"scoreTop", last->scoreTop}};
  }));
  runner.AddStateMember("diamonds", []() -> json {
    auto wallet = DiamondManager::Instance();
    return wallet ? json(wallet->Diamonds()) : json(json::value_t::discarded);
  });
  // The balance the counter on screen shows (behind `diamonds` while it counts up), or null without one.
  runner.AddStateMember("diamondsShown", []() -> json {
    if (!DiamondManager::Instance()) return json(json::value_t::discarded);
    DiamondCounter* counter = engine::Engine::Current().FirstActive<DiamondCounter>();
    auto* label = counter ? counter->gameObject().GetComponent<engine::TextLabel>() : nullptr;
    if (!label || !counter->isActiveAndEnabled()) return nullptr;
    std::optional<int64_t> shown = engine::ParseWholeNumber(label->text, 0, std::numeric_limits<int32_t>::max());
    return shown ? json(*shown) : json(nullptr);
  });
  runner.AddStateMember("openWindows", []() -> json {
    if (!GameplayManager::Instance()) return json(json::value_t::discarded);
    json open = json::array();
    for (WindowPopup* w : engine::Engine::Current().FindAll<WindowPopup>()) {
      if (w->IsOpened()) open.push_back(w->gameObject().name);
    }
    return open;
  });
  runner.AddStateMember("mixer", []() -> json {
    auto music = MusicManager::Instance();
    auto sound = SoundManager::Instance();
    if (!music || !sound || !music->musicMixer || !sound->soundMixer) return json(json::value_t::discarded);
    auto musicOwner = music->musicMixer->audioMixer();
    auto soundOwner = sound->soundMixer->audioMixer();
    if (!musicOwner || !soundOwner) return json(json::value_t::discarded);
    float musicDb = 0, soundDb = 0;
    musicOwner->GetFloat("musicVolume", musicDb);
    soundOwner->GetFloat("soundVolume", soundDb);
    return json{{"musicVolume", musicDb},
                {"soundVolume", soundDb},
                {"listenerVolume", engine::AudioListener::volume()},
                {"musicPlaying", music->IsPlayingNow()}};
  });
  runner.AddStateMember("daily", []() -> json {
    // Read only: the state line never makes the manager.
    if (!DailyManager::Instantiated()) return json(json::value_t::discarded);
    auto daily = DailyManager::Instance();
    if (!daily) return json(json::value_t::discarded);
    return json{{"canGetGift", daily->CanUserGetGift()}, {"day", daily->CurrentRewardDay() + 1}};
  });
  runner.AddStateMember("ad", []() -> json {
    auto ads = Quillon::Ads::AdManager::Instance();
    if (!ads) return json(json::value_t::discarded);
    json showing = nullptr;
    if (auto* desktop = dynamic_cast<engine::DesktopAds*>(&engine::Ads())) {
      if (auto kind = desktop->showing()) showing = *kind == engine::DesktopAds::Kind::Rewarded ? "rewarded" : "interstitial";
    }
    return json{{"showing", showing}, {"nextAdTime", ads->nextAdTime}, {"developerMode", Godmode::AmIGod()}};
  });
  runner.AddStateMember("puck", piece([](Gamefield& f) -> engine::Component* { return f.puckScript.Get(); }));
  runner.AddStateMember("bottom", piece([](Gamefield& f) -> engine::Component* { return f.playerBottom.Get(); }));
  runner.AddStateMember("top", piece([](Gamefield& f) -> engine::Component* { return f.playerTop.Get(); }));
  RegisterSkinStateMembers(runner);
  // Store purchases paid and not yet confirmed (delivered again at the next launch).
  runner.AddStateMember("purchases", []() -> json {
    if (!engine::PurchaseService::Exists()) return json(json::value_t::discarded);
    return json{{"pending", engine::PurchaseService::Instance().PendingCount()}};
  });
}

}  // namespace Quillon::Glidepuck
