#include "GameScene.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibroManager.h"
#include "game/content/GameSounds.h"
#include "game/effects/PulsatorContainer.h"
#include "game/effects/PulsatorManager.h"
#include "game/content/GameArt.h"
#include "game/effects/ParticlePoolManager.h"
#include "game/screens/ContinueWindow.h"
#include "game/flow/GameplayManager.h"
#include "game/screens/InGameWindow.h"
#include "game/interface/OnCustomCallback.h"
#include "game/screens/PauseWindow.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameTags.h"
#include "game/match/Gamefield.h"
#include "game/match/GoalCollider.h"
#include "game/match/GoalPanel.h"
#include "game/match/Player.h"
#include "game/match/PuckScript.h"
#include "game/match/TouchZone.h"
#include "MatchDesign.h"
#include "MenuScreens.h"
#include "ResultScreens.h"
#include "game/economy/DiamondManager.h"
#include "game/effects/EffectManager.h"
#include "game/services/AchievementTables.h"
#include "game/services/AchievmentManager.h"
#include "game/services/GpGamesInit.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimatorCondition;
using engine::AnimProperty;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kCentre;

constexpr float kHalfHeight = 5.0f;                // camera orthographic size
constexpr float kHalfWidth = kHalfHeight * 9 / 16;  // 2.8125

// Sorting orders of the world layers.
constexpr int kTableLayer = -100;
constexpr int kGoalGlowLayer = -80;
constexpr int kPieceHaloLayer = 5;
constexpr int kPuckLayer = 10;
constexpr int kStrikerLayer = 20;
constexpr int kSparkLayer = 30;
// How far (reference pixels) a flying reward's path may bend off the straight line.
constexpr float kFlightSpread = 160.0f;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A static box of the table.
engine::BoxCollider& Wall(SceneObject& parent, const std::string& name, const char* tag, Vec2 centre, Vec2 size,
                          const MatchDesign& d) {
  SceneObject& wall = SceneObject::Create(name, &parent);
  wall.tag = tag;
  wall.transform().SetLocalPosition({centre.x, centre.y, 0});
  auto& box = wall.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.material.bounciness = d.borderBounciness;
  box.material.friction = d.borderFriction;
  return box;
}

// "Glow" on a piece brightens its halo for a moment.
void AddGlowReaction(SceneObject& piece, engine::SpriteRenderer& halo, float restAlpha) {
  Ref<engine::SpriteRenderer> haloRef(halo);
  auto& animator = piece.AddComponent<engine::Animator>();
  auto setAlpha = [haloRef](float a) {
    if (engine::SpriteRenderer* h = haloRef.Get()) h->color.a = a;
  };
  auto setScale = [haloRef](float s) {
    if (engine::SpriteRenderer* h = haloRef.Get()) h->gameObject().transform().SetLocalScale({s, s, 1});
  };
  AnimationClip rest = kit::Ramp("Rest", 0.01f, restAlpha, restAlpha, setAlpha);
  AnimationClip glow = kit::Ramp("Glow", 0.35f, 1.0f, restAlpha, setAlpha);
  AnimationTrack grow;
  grow.property = AnimProperty::Custom;
  grow.keys = {{0, 1.35f}, {0.35f, 1.0f}};
  grow.setter = setScale;
  glow.tracks.push_back(grow);
  animator.AddState("Rest", rest);
  animator.AddState("Glow", glow);
  animator.SetDefaultState("Rest");
  animator.AddTransition(engine::Animator::kAnyState, "Glow", AnimatorCondition::Trigger("Glow"));
  animator.AddTransition("Glow", "Rest", AnimatorCondition::None(), true);

  auto& callbacks = piece.AddComponent<OnCustomCallback>();
  MyCallbackItem item;
  item.name = "Glow";
  Ref<engine::Animator> animatorRef(animator);
  item.callback.AddListener([animatorRef] {
    if (engine::Animator* a = animatorRef.Get()) {
      a->ResetTrigger("Glow");
      a->Play("Glow");
    }
  });
  callbacks.callbacks.push_back(std::move(item));
}

// A body that draws where physics last put it, between its last two states.
void DrawInterpolated(SceneObject& piece, engine::SpriteRenderer& sprite) {
  Ref<engine::RigidBody2D> body(piece.GetComponent<engine::RigidBody2D>());
  Ref<SceneObject> pieceRef(piece);
  sprite.positionSource = [body, pieceRef] {
    if (engine::RigidBody2D* b = body.Get()) return Vec3(b->InterpolatedPosition());
    return pieceRef ? pieceRef->transform().position() : Vec3{};
  };
}

void BuildPiece(SceneObject& root, const char* tag, const BodyDesign& design, bool bullet,
                const engine::Texture* face, Color glow, int layer) {
  root.tag = tag;
  auto& body = root.AddComponent<engine::RigidBody2D>();
  body.mass = design.mass;
  body.linearDrag = design.linearDrag;
  body.bullet = bullet;
  body.freezeRotation = true;
  auto& circle = root.AddComponent<engine::CircleCollider>();
  circle.radius = design.radius;
  circle.material.bounciness = design.bounciness;
  circle.material.friction = design.friction;

  float d = design.radius * 2;
  auto& halo = kit::Sprite(root, "Halo", GameArt::Halo(), {d * 2.2f, d * 2.2f}, WithAlpha(glow, 0.35f),
                           kPieceHaloLayer, true);
  auto& faceSprite = kit::Sprite(root, "Face", face, {d * 1.45f, d * 1.45f}, {1, 1, 1, 1}, layer, false);
  DrawInterpolated(root, halo);
  DrawInterpolated(root, faceSprite);
  AddGlowReaction(root, halo, 0.35f);
}

void RegisterTemplates(engine::Engine& engine, const MatchDesign& d) {
  engine.templates().Register("Puck", [d](SceneObject& root) {
    BuildPiece(root, GameTags::Puck, d.puck, true, GameArt::Puck(), SidePalette::Puck, kPuckLayer);
    auto& puck = root.AddComponent<PuckScript>();
    puck.maxSpeed = d.puckMaxSpeed;
    puck.minVelocityOnEdge = d.puckMinVelocityOnEdge;
  });
  auto striker = [d](SceneObject& root, Color colour) {
    BuildPiece(root, GameTags::Player, d.striker, false, GameArt::Striker(colour), colour, kStrikerLayer);
  };
  engine.templates().Register("PlayerBottom", [striker](SceneObject& root) {
    striker(root, SidePalette::Bottom);
    root.AddComponent<Player>();
  });
  engine.templates().Register("PlayerTop", [striker](SceneObject& root) {
    striker(root, SidePalette::Top);
    root.AddComponent<Player>();
  });
  engine.templates().Register("PlayerAI", [striker](SceneObject& root) {
    striker(root, SidePalette::Computer);
    root.AddComponent<AIPlayer>();
  });
  engine.templates().Register("HitSparks", [](SceneObject& root) {
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    if (const engine::Texture* spark = GameArt::Spark()) sparks.texture = spark;
    sparks.sortingOrder = kSparkLayer;
    sparks.duration = 0.4f;
    sparks.burstCount = 14;
    sparks.startLifetime = {0.25f, 0.55f};
    sparks.velocityStretch = 0.05f;
    sparks.startSpeed = {1.5f, 4.5f};
    sparks.startSize = {0.12f, 0.28f};
    sparks.endSizeScale = 0.2f;
    sparks.startColor = {0.85f, 0.95f, 1.0f, 1};
    sparks.endColor = {0.3f, 0.6f, 1.0f, 0};
    sparks.drag = 3.5f;
  });
}

void BuildTable(const MatchDesign& d, Gamefield& field) {
  SceneObject& table = SceneObject::Create("Table");
  kit::Sprite(table, "Surface", GameArt::Table(), {kHalfWidth * 2, kHalfHeight * 2}, {1, 1, 1, 1}, kTableLayer,
              false);

  SceneObject& borders = SceneObject::Create("Borders", &table);
  const float t = d.borderThickness, m = d.goalMouthHalfWidth, W = kHalfWidth, H = kHalfHeight;
  const float endWidth = W + t - m;
  const float endCentre = (W + t + m) / 2;
  field.borderLeft = &Wall(borders, "BorderLeft", GameTags::Border, {-W - t / 2, 0}, {t, 2 * (H + t)}, d);
  field.borderRight = &Wall(borders, "BorderRight", GameTags::Border, {W + t / 2, 0}, {t, 2 * (H + t)}, d);
  field.borderUp = &Wall(borders, "BorderUpLeft", GameTags::Border, {-endCentre, H + t / 2}, {endWidth, t}, d);
  Wall(borders, "BorderUpRight", GameTags::Border, {endCentre, H + t / 2}, {endWidth, t}, d);
  field.borderDown = &Wall(borders, "BorderDownLeft", GameTags::Border, {-endCentre, -H - t / 2}, {endWidth, t}, d);
  Wall(borders, "BorderDownRight", GameTags::Border, {endCentre, -H - t / 2}, {endWidth, t}, d);
}

// One goal: the trigger behind the mouth, the walls of its pocket, its glow.
GoalCollider& BuildGoal(SceneObject& parent, const std::string& name, PlayerSide side, const MatchDesign& d,
                        Color colour) {
  const float sign = side == PlayerSide::Top ? 1.0f : -1.0f;
  const float m = d.goalMouthHalfWidth, t = d.borderThickness, H = kHalfHeight, depth = d.goalDepth;
  SceneObject& goal = SceneObject::Create(name, &parent);
  goal.transform().SetLocalPosition({0, sign * (H + 0.3f + depth / 2), 0});
  auto& trigger = goal.AddComponent<engine::BoxCollider>();
  trigger.size = {2 * m, depth};
  trigger.isTrigger = true;
  auto& collider = goal.AddComponent<GoalCollider>();
  collider.playerSide = side;

  // The pocket keeps a scored puck from flying on; it is not a border, so it makes no border sound.
  Wall(parent, name + "Back", "Untagged", {0, sign * (H + 0.3f + depth + t / 2)}, {2 * m + 2 * t, t}, d);
  Wall(parent, name + "PostLeft", "Untagged", {-m - t / 2, sign * (H + (depth + 0.3f) / 2)}, {t, depth + 0.3f}, d);
  Wall(parent, name + "PostRight", "Untagged", {m + t / 2, sign * (H + (depth + 0.3f) / 2)}, {t, depth + 0.3f}, d);

  SceneObject& glowObject = SceneObject::Create(name + "Glow", &parent);
  glowObject.transform().SetLocalPosition({0, sign * (H - 0.06f), 0});
  auto& glow = glowObject.AddComponent<engine::SpriteRenderer>();
  glow.texture = GameArt::Bar();
  glow.size = {2 * m + 0.5f, 0.42f};
  glow.color = WithAlpha(colour, 0.55f);
  glow.additive = true;
  glow.sortingOrder = kGoalGlowLayer;
  Ref<engine::SpriteRenderer> glowRef(glow);
  auto setAlpha = [glowRef](float a) {
    if (engine::SpriteRenderer* g = glowRef.Get()) g->color.a = a;
  };
  auto setScale = [glowRef](float s) {
    if (engine::SpriteRenderer* g = glowRef.Get()) g->gameObject().transform().SetLocalScale({1, s, 1});
  };
  auto& animator = glowObject.AddComponent<engine::Animator>();
  AnimationClip idle = kit::Ramp("Idle", 0.01f, 0.55f, 0.55f, setAlpha);
  AnimationClip flash;
  flash.name = "Flash";
  flash.length = 0.6f;
  AnimationTrack alpha{"", AnimProperty::Custom, engine::Interpolation::Smooth, {{0, 0.55f}, {0.08f, 1}, {0.45f, 1}, {0.6f, 0.55f}}, setAlpha};
  AnimationTrack grow{"", AnimProperty::Custom, engine::Interpolation::Smooth, {{0, 1}, {0.1f, 2.6f}, {0.6f, 1}}, setScale};
  flash.tracks = {alpha, grow};
  flash.events.push_back({0.6f, "GlowEnd"});
  animator.AddState("Idle", idle);
  animator.AddState("Flash", flash);
  animator.SetDefaultState("Idle");
  animator.AddTransition(engine::Animator::kAnyState, "Flash", AnimatorCondition::Trigger("Goal"));
  animator.AddTransition("Flash", "Idle", AnimatorCondition::None(), true);
  collider.goalColliderAnimator = &animator;
  return collider;
}

// The dark cover between the table and the screens ("Black").
CameraFader& BuildFader(SceneObject& canvas) {
  SceneObject& cover = kit::Fill(canvas, "CameraFader");
  auto& image = cover.AddComponent<engine::Image>();
  image.color = {0.0f, 0.01f, 0.04f, 1};
  auto& group = cover.AddComponent<engine::CanvasGroup>();
  Ref<engine::CanvasGroup> groupRef(group);
  auto alpha = [groupRef](float a) {
    if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = a;
  };
  constexpr float kDark = 0.72f, kFade = 0.3f;
  auto& animator = cover.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::Unscaled;
  animator.AddState("Dark", kit::Ramp("Dark", 0.01f, kDark, kDark, alpha));
  animator.AddState("Clear", kit::Ramp("Clear", 0.01f, 0, 0, alpha));
  animator.AddState("ToDark", kit::Ramp("ToDark", kFade, 0, kDark, alpha));
  animator.AddState("ToClear", kit::Ramp("ToClear", kFade, kDark, 0, alpha));
  animator.SetDefaultState("Dark");
  animator.AddTransition("Dark", "ToClear", AnimatorCondition::Bool("Black", false));
  animator.AddTransition("ToDark", "ToClear", AnimatorCondition::Bool("Black", false));
  animator.AddTransition("Clear", "ToDark", AnimatorCondition::Bool("Black", true));
  animator.AddTransition("ToClear", "ToDark", AnimatorCondition::Bool("Black", true));
  animator.AddTransition("ToDark", "Dark", AnimatorCondition::None(), true);
  animator.AddTransition("ToClear", "Clear", AnimatorCondition::None(), true);
  animator.SetBool("Black", true);
  auto& fader = cover.AddComponent<CameraFader>();
  fader.animator = &animator;
  return fader;
}

// The goal banner; its clip's start and end events fade the table and end the goal pause.
GoalPanel& BuildGoalBanner(SceneObject& canvas, Ref<CameraFader> fader, Ref<Gamefield> field) {
  SceneObject& banner = kit::Node(canvas, "GoalPanel", kCentre, {0, 0}, {1080, 520});
  auto& group = banner.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  kit::Picture(banner, "Flare", kCentre, {0, 0}, {1100, 520}, GameArt::Halo(), {0.35f, 0.7f, 1.0f, 0.55f});
  kit::Label(banner, "Title", "GOAL!", kCentre, {0, 0}, {1000, 300}, 210, {1, 1, 1, 1});

  Ref<engine::CanvasGroup> groupRef(group);
  Ref<SceneObject> bannerRef(banner);
  auto alpha = [groupRef](float a) {
    if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = a;
  };
  auto scale = [bannerRef](float s) {
    if (SceneObject* b = bannerRef.Get()) b->transform().SetLocalScale({s, s, 1});
  };
  auto& animator = banner.AddComponent<engine::Animator>();
  AnimationClip show;
  show.name = "Banner";
  show.length = 1.4f;
  show.tracks.push_back({"", AnimProperty::Custom, engine::Interpolation::Smooth,
                         {{0, 0}, {0.18f, 1}, {1.1f, 1}, {1.4f, 0}}, alpha});
  show.tracks.push_back({"", AnimProperty::Custom, engine::Interpolation::Smooth,
                         {{0, 0.4f}, {0.2f, 1.12f}, {0.34f, 1}, {1.1f, 1.04f}, {1.4f, 1.3f}}, scale});
  show.events = {{0, "BannerStart"}, {1.4f, "BannerEnd"}};
  animator.AddState("Idle", kit::Ramp("Idle", 0.01f, 0, 0, alpha));
  animator.AddState("Banner", show);
  animator.SetDefaultState("Idle");
  animator.AddTransition(engine::Animator::kAnyState, "Banner", AnimatorCondition::Trigger("Goal"));
  animator.AddTransition("Banner", "Idle", AnimatorCondition::None(), true);
  animator.AddEventListener("BannerStart", [fader] {
    if (CameraFader* f = fader.Get()) f->FadeIn();
  });
  animator.AddEventListener("BannerEnd", [fader, field] {
    if (CameraFader* f = fader.Get()) f->FadeOut();
    if (Gamefield* g = field.Get()) g->OnFinishGoalsLabel();
  });
  auto& panel = banner.AddComponent<GoalPanel>();
  panel.anim = &animator;
  return panel;
}

// A way off a screen whose own behaviour joins later: the button's name, its
// caption and the state it leads to (after the click and the screen closing).
struct Exit {
  std::string name;
  std::string caption;
  HudState next;
};

// A screen whose own content joins later: a titled panel with its exits.
WindowPopup& PlainScreen(SceneObject& canvas, const std::string& name, const std::string& title,
                         const std::vector<Exit>& exits) {
  WindowPopup& window = kit::NewScreen<WindowPopup>(canvas, name);
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {900, 760}, GameArt::Panel(SidePalette::Bottom, 450, 380));
  kit::Label(screen, "Title", title, kCentre, {0, -230}, {800, 160}, 96, {0.9f, 0.97f, 1, 1});
  kit::Label(screen, "Soon", "coming soon", kCentre, {0, -90}, {800, 80}, 48, {0.62f, 0.72f, 0.9f, 1});
  Ref<WindowPopup> ref(window);
  float x = -(static_cast<float>(exits.size()) - 1) * 200;
  for (const Exit& exit : exits) {
    HudState next = exit.next;
    kit::TextButton(screen, exit.name, exit.caption, kCentre, {x, 170}, {360, 150}, {0.6f, 0.7f, 1.0f, 1},
                    [ref, next] {
                      SoundManager::Instance()->PlayMenuClickSound();
                      if (WindowPopup* w = ref.Get()) w->CloseWindow();
                      GameplayManager::Instance()->ChangeHudState(next);
                    },
                    56);
    x += 400;
  }
  screen.SetActive(false);
  return window;
}

InGameWindow& BuildInGameWindow(SceneObject& canvas) {
  InGameWindow& window = kit::NewScreen<InGameWindow>(canvas, "InGameWindow");
  SceneObject& screen = window.gameObject();
  window.scorePlayerTopText = &kit::Label(screen, "ScoreTop", "0", {1, 0.5f}, {-110, -150}, {200, 180}, 150,
                                          WithAlpha(SidePalette::Top, 0.9f));
  window.scorePlayerBottomText = &kit::Label(screen, "ScoreBottom", "0", {1, 0.5f}, {-110, 150}, {200, 180}, 150,
                                             WithAlpha(SidePalette::Bottom, 0.9f));
  kit::RoundButton(screen, "Button_Pause", "II", kit::kTopLeft, {105, 105}, 130, kit::kNeutral,
                   kit::Bind(window, &InGameWindow::Button_Pause));
  screen.SetActive(false);
  return window;
}

PauseWindow& BuildPauseWindow(SceneObject& canvas) {
  PauseWindow& window = kit::NewScreen<PauseWindow>(canvas, "PauseWindow");
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {860, 1000}, GameArt::Panel(SidePalette::Bottom, 430, 500));
  kit::Label(screen, "Title", "PAUSED", kCentre, {0, -330}, {800, 160}, 110, {0.9f, 0.97f, 1, 1});
  kit::TextButton(screen, "Button_Resume", "Resume", kCentre, {0, -90}, {600, 170}, SidePalette::Bottom,
                  kit::Bind(window, &PauseWindow::Button_Resume));
  kit::TextButton(screen, "Button_Restart", "Restart", kCentre, {0, 120}, {600, 170}, kit::kNeutral,
                  kit::Bind(window, &PauseWindow::Button_Restart));
  kit::TextButton(screen, "Button_GoHome", "Home", kCentre, {0, 330}, {600, 170}, SidePalette::Top,
                  kit::Bind(window, &PauseWindow::Button_GoHome));
  screen.SetActive(false);
  return window;
}

ContinueWindow& BuildContinueWindow(SceneObject& canvas) {
  ContinueWindow& window = kit::NewScreen<ContinueWindow>(canvas, "ContinueWindow", true);
  SceneObject& screen = window.gameObject();
  kit::Picture(screen, "Panel", kCentre, {0, 0}, {860, 900}, GameArt::Panel(SidePalette::Computer, 430, 450));
  kit::Label(screen, "Title", "ONE MORE GOAL?", kCentre, {0, -290}, {820, 140}, 80, {1, 0.92f, 0.85f, 1});
  window.timerText = &kit::Label(screen, "Timer", "0:08", kCentre, {0, -110}, {600, 180}, 150, {1, 1, 1, 1});
  kit::TextButton(screen, "Button_ShowAds", "Watch video", kCentre, {0, 110}, {640, 170}, SidePalette::Computer,
                  kit::Bind(window, &ContinueWindow::Button_ShowAds));
  kit::TextButton(screen, "Button_Close", "No thanks", kCentre, {0, 310}, {640, 150}, kit::kNeutral,
                  kit::Bind(window, &ContinueWindow::Button_Close), 56);
  screen.SetActive(false);
  return window;
}

void BuildTouchZones(Gamefield& field) {
  SceneObject& canvas = kit::Canvas("TouchCanvas");
  auto zone = [&](const std::string& name, float top) -> TouchZone& {
    SceneObject& z = SceneObject::Create(name, &canvas);
    auto& rect = z.AddComponent<engine::UiRect>();
    rect.anchorMin = {0, top};
    rect.anchorMax = {1, top + 0.5f};
    rect.sizeDelta = {0, 0};
    rect.raycastTarget = true;
    return z.AddComponent<TouchZone>();
  };
  field.touchZoneTop = &zone("TouchZoneTop", 0);
  field.touchZoneBottom = &zone("TouchZoneBottom", 0.5f);
}

}  // namespace

void BuildGameScene(engine::Scene&) {
  engine::Engine& engine = engine::Engine::Current();
  const MatchDesign d = MatchDesign::Load(MatchDesign::DefaultPath());
  RegisterTemplates(engine, d);
  results::RegisterFlyingReward(engine);

  kit::MainCamera({0.02f, 0.03f, 0.07f, 1}).orthographicSize = kHalfHeight;

  SceneObject& managers = SceneObject::Create("Managers");
  auto& gameplay = SceneObject::Create("GameplayManager", &managers).AddComponent<GameplayManager>();
  // One mixer for the whole run, with the two exposed levels the audio managers set.
  static const std::shared_ptr<engine::AudioMixer> mixer = [] {
    auto m = engine::AudioMixer::Create("GameMixer");
    m->AddGroup("Music", "musicVolume");
    m->AddGroup("Sound", "soundVolume");
    return m;
  }();
  const GameSounds& sounds = GameSounds::Shared();
  auto& sound = SceneObject::Create("SoundManager", &managers).AddComponent<SoundManager>();
  sound.clickMenuClip = sounds.clickMenu;
  sound.hitBorderClip = sounds.hitBorder;
  sound.puckHitClip = sounds.puckHit;
  sound.goalClip = sounds.goal;
  sound.winClip = sounds.win;
  sound.loseClip = sounds.lose;
  sound.soundMixer = mixer->FindGroup("Sound");
  auto& music = SceneObject::Create("MusicManager", &managers).AddComponent<MusicManager>();
  music.musicMixer = mixer->FindGroup("Music");
  auto& vibro = SceneObject::Create("VibroManager", &managers).AddComponent<VibroManager>();
  auto& pulsator = SceneObject::Create("PulsatorManager", &managers).AddComponent<PulsatorManager>();
  SceneObject::Create("DiamondManager", &managers).AddComponent<DiamondManager>();
  AchievementTables::Load(AchievementTables::DefaultPath())
      .ApplyTo(SceneObject::Create("AchievmentManager", &managers).AddComponent<AchievmentManager>());
  SceneObject::Create("GpGamesInit", &managers).AddComponent<Quillon::Utils::GpGamesInit>();
  auto& field = SceneObject::Create("Gamefield", &managers).AddComponent<Gamefield>();
  auto& pool = SceneObject::Create("ParticlePoolManager", &managers).AddComponent<ParticlePoolManager>();
  pool.prefabs = {engine.templates().Load("HitSparks")};
  pool.amountPooledObj = d.particlePoolSize;
  pool.willGrow = d.particlePoolGrows;
  pool.destroyTime = d.particleDestroyTime;
  pool.parentPool = &SceneObject::Create("ParticlePool");

  BuildTable(d, field);
  field.container = &SceneObject::Create("Pieces");
  field.playerBottomPointSpawn = d.playerBottomSpawn;
  field.playerTopPointSpawn = d.playerTopSpawn;
  field.puckPointSpawnAtStart = d.puckAtStart;
  field.puckPointSpawnAtTopGoal = d.puckAtTopGoal;
  field.puckPointSpawnAtBottomGoal = d.puckAtBottomGoal;
  field.puckPrefab = engine.templates().Load("Puck");
  field.player1Prefab = engine.templates().Load("PlayerBottom");
  field.player2Prefab = engine.templates().Load("PlayerTop");
  field.playerAIPrefab = engine.templates().Load("PlayerAI");
  field.radiusPlayer = d.radiusPlayer;

  SceneObject& goals = SceneObject::Create("Goals");
  GoalCollider& goalTop = BuildGoal(goals, "GoalTop", PlayerSide::Top, d, SidePalette::Top);
  GoalCollider& goalBottom = BuildGoal(goals, "GoalBottom", PlayerSide::Bottom, d, SidePalette::Bottom);
  BuildTouchZones(field);

  SceneObject& canvas = kit::Canvas("Canvas");
  CameraFader& fader = BuildFader(canvas);
  GoalPanel& banner = BuildGoalBanner(canvas, &fader, &field);
  for (GoalCollider* goal : {&goalTop, &goalBottom}) {
    goal->goalPanel = &banner;
    Ref<GoalPanel> bannerRef(banner);
    goal->goalColliderAnimator->AddEventListener("GlowEnd", [bannerRef] {
      if (GoalPanel* b = bannerRef.Get()) b->OnGoal();
    });
  }

  GameWindows& w = gameplay.gameWindows;
  w.inGameWindow = &BuildInGameWindow(canvas);
  menus::SettingsSwitches switches;
  w.mainMenuWidow = &menus::BuildMainMenu(canvas, switches);
  sound.toggles = {switches.sound};
  music.toggleSpriteses = {switches.music};
  vibro.VibroToggles = {switches.vibro};
  auto& pulses = SceneObject::Create("MenuPulses", &managers).AddComponent<PulsatorContainer>();
  pulses.animators = {switches.playPulse};
  pulsator.pulsatorContainers = {&pulses};
  w.chooseModeWindow = &menus::BuildModeScreen(canvas);
  w.difficultyWindow = &menus::BuildDifficultyScreen(canvas);
  w.numberOfGoalsWindow = &menus::BuildGoalsScreen(canvas, d.goalCounts);
  w.chooseStickSkinWindow = &PlainScreen(canvas, "ChooseStickSkinWindow", "STICKS",
                                         {{"Button_Back", "Back", HudState::ChooseMode},
                                          {"Button_Next", "Next", HudState::NumberOfGoals}});
  w.customizationWindow =
      &PlainScreen(canvas, "CustomizationWindow", "SKINS", {{"Button_Back", "Back", HudState::MainMenu}});
  w.shopWindow = &PlainScreen(canvas, "ShopWindow", "SHOP", {{"Button_Back", "Back", HudState::MainMenu}});
  w.dailyBonusWindow = &PlainScreen(canvas, "DailyBonusWindow", "DAILY BONUS", {});
  w.notEnoughDiamondsWindow = &PlainScreen(canvas, "NotEnoughDiamondsWindow", "DIAMONDS", {});
  w.VandraBannerWindow = &menus::BuildBannerScreen(canvas, d.bannerAndroidLink, d.bannerIosLink);
  w.finishWindow = &results::BuildTwoPlayerResult(canvas);
  w.finishAiWindow = &results::BuildComputerResult(canvas);
  w.continueWindow = &BuildContinueWindow(canvas);
  w.pauseWindow = &BuildPauseWindow(canvas);
  w.diamondsCounterWindow = &results::BuildDiamondCounter(canvas);
  // Flying rewards go over everything else.
  auto& effects = SceneObject::Create("EffectManager", &managers).AddComponent<EffectManager>();
  effects.parentContainer = kit::Fill(canvas, "Effects").GetComponent<engine::UiRect>();
  effects.UiCanvas.object = &canvas;
  effects.UiCanvas.scaleFactor = kFlightSpread;
  effects.UIAniationItemPrefab = engine.templates().Load("FlyingReward");
  gameplay.cameraFader = &fader;
  gameplay.aiRewardAsset = AIRewardAsset::Load(AIRewardAsset::DefaultPath());

  gameplay.m_DebugMode = d.straightIntoMatch;
  gameplay.gameType = d.startGameType;
  gameplay.difficulty = d.startDifficulty;
  gameplay.countGoals = d.startCountGoals;
}

}  // namespace Quillon::Glidepuck
