#include "MatchScreens.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/content/GameArt.h"
#include "game/effects/NicerOutline.h"
#include "game/effects/UnscaledTimeParticle.h"
#include "game/screens/FirstMatchHint.h"
#include "SceneKit.h"

namespace Quillon::Glidepuck::inmatch {
namespace {

using engine::Animator;
using engine::AnimatorCondition;
using engine::Interpolation;
using engine::Ref;
using engine::SceneObject;
using kit::Bind;
using kit::kAlpha;
using kit::kScale;
using kit::WithAlpha;

// The shade under the score digits and the pause button.
constexpr engine::Color kShade{0.0f, 0.005f, 0.02f, 0.92f};

// How dark the cover makes the table, and how long it takes to get there.
constexpr float kDark = 0.72f, kFade = 0.3f;

// The cover follows the bool "Black": dark while it is set, clear while it is not.
const kit::AnimatorTable kCover = {
    .updateMode = engine::AnimatorUpdateMode::Unscaled,
    .states =
        {
            {.name = "Dark",
             .length = 0.01f,
             .tracks = {{kAlpha, Interpolation::Linear, {{0, kDark}, {0.01f, kDark}}}}},
            {.name = "Clear", .length = 0.01f, .tracks = {{kAlpha, Interpolation::Linear, {{0, 0}, {0.01f, 0}}}}},
            {.name = "ToDark", .length = kFade, .tracks = {{kAlpha, Interpolation::Linear, {{0, 0}, {kFade, kDark}}}}},
            {.name = "ToClear", .length = kFade, .tracks = {{kAlpha, Interpolation::Linear, {{0, kDark}, {kFade, 0}}}}},
        },
    .defaultState = "Dark",
    .transitions =
        {
            {"Dark", "ToClear", AnimatorCondition::Bool("Black", false)},
            {"ToDark", "ToClear", AnimatorCondition::Bool("Black", false)},
            {"Clear", "ToDark", AnimatorCondition::Bool("Black", true)},
            {"ToClear", "ToDark", AnimatorCondition::Bool("Black", true)},
            {"ToDark", "Dark", AnimatorCondition::None(), true},
            {"ToClear", "Clear", AnimatorCondition::None(), true},
        },
};

// "Goal" pops the banner in and out; "BannerStart" and "BannerEnd" bracket it.
const kit::AnimatorTable kBanner = {
    .states =
        {
            {.name = "Idle", .length = 0.01f, .tracks = {{kAlpha, Interpolation::Linear, {{0, 0}, {0.01f, 0}}}}},
            {.name = "Banner",
             .length = 1.4f,
             .tracks =
                 {{kAlpha, Interpolation::Smooth, {{0, 0}, {0.18f, 1}, {1.1f, 1}, {1.4f, 0}}},
                  {kScale, Interpolation::Smooth, {{0, 0.4f}, {0.2f, 1.12f}, {0.34f, 1}, {1.1f, 1.04f}, {1.4f, 1.3f}}}},
             .events = {{0, "BannerStart"}, {1.4f, "BannerEnd"}}},
        },
    .defaultState = "Idle",
    .transitions =
        {
            {Animator::kAnyState, "Banner", AnimatorCondition::Trigger("Goal")},
            {"Banner", "Idle", AnimatorCondition::None(), true},
        },
};

// A side's colour a fifth of the way to white: the top player's magenta
// digits bright enough to stand out from a magenta striker beneath them.
engine::Color Lit(engine::Color side) {
  return {side.r + (1 - side.r) * 0.2f, side.g + (1 - side.g) * 0.2f, side.b + (1 - side.b) * 0.2f, 1};
}

// The match's score digits' outline, broad enough to part them from a piece beneath.
void BroadOutline(engine::TextLabel& digits) {
  if (auto* outline = digits.gameObject().GetComponent<NicerOutline>()) outline->SetEffectDistance({12, -12});
}

// Makes the setter an animator's alpha track writes through. It holds a Ref and tests it on each
// call, so a call that comes after the group is gone does nothing.
std::function<void(float)> GroupAlpha(engine::CanvasGroup& group) {
  return [ref = Ref<engine::CanvasGroup>(group)](float a) {
    if (engine::CanvasGroup* g = ref.Get()) g->alpha = a;
  };
}

// The first-match hint of one half, under the in-game screen; its component
// sits on the canvas, which is always active, so the help entry reaches it.
void BuildFirstMatchHint(SceneObject& canvas, SceneObject& screen, PlayerSide side) {
  const engine::Color accent = side == PlayerSide::Bottom ? SidePalette::Bottom : SidePalette::Top;
  // Centred on the striker's spawn (placed when a match starts); the card towards the centre line.
  SceneObject& root = kit::Node(screen, side == PlayerSide::Bottom ? "HintBottom" : "HintTop",
                                {.anchor = kit::kTopLeft, .size = {900, 900}});
  root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  auto& ghost = kit::Picture(root, "Ghost", GameArt::Striker(accent), {.size = {200, 200}, .color = {1, 1, 1, 0.35f}});
  engine::Image& glow = kit::Glow(root, "Glow", {.offset = {0, -330}, .size = {920, 400}, .color = WithAlpha(accent, 0.22f)});
  // The top half's hint is turned to face its player; its glow, the same
  // either way up, is turned back so it is copied upright, not drawn as a turned mesh.
  if (side == PlayerSide::Top) glow.gameObject().transform().SetLocalScale({-1, -1, 1});
  SceneObject& card = kit::Card(root, "Card", accent, {.offset = {0, -330}, .size = {800, 250}}).gameObject();
  kit::Headline(kit::BestFit(kit::Label(card, "Title", "MOVE YOUR STRIKER",
                                        {.offset = {0, -48}, .size = {680, 90}, .fontSize = 70})),
                accent);
  auto& line = kit::BestFit(kit::Label(card, "Line", "Drag it with your finger",
                                       {.offset = {0, 52}, .size = {660, 64}, .fontSize = 44, .color = kit::kInk}));
  kit::Label(root, "Arrow", "\u25BC", {.offset = {0, -165}, .size = {80, 60}, .fontSize = 48, .color = accent});

  SceneObject& holder = SceneObject::Create(root.name + "Hint", &canvas);
  auto& hint = holder.AddComponent<FirstMatchHint>();
  hint.side = side;
  hint.root = &root;
  hint.line = &line;
  hint.ghost = &ghost.gameObject();
  root.SetActive(false);
}

}  // namespace

CameraFader& BuildFader(SceneObject& canvas) {
  SceneObject& cover = kit::Fill(canvas, "CameraFader");
  auto& image = cover.AddComponent<engine::Image>();
  // Opaque by itself: how dark the cover looks is left to the group's alpha, which the animator
  // moves between 0 and 0.72.
  image.color = {0.0f, 0.01f, 0.04f, 1};
  auto& group = cover.AddComponent<engine::CanvasGroup>();
  // The cover darkens the letterbox's light as much as the table's.
  auto alpha = [set = GroupAlpha(group), camera = Ref<engine::Camera>()](float a) mutable {
    set(a);
    // The reference starts empty and is kept once found, so the search is repeated only while
    // there is no camera. This lets the cover be built without one.
    if (!camera) camera = engine::Camera::main();  // the scene's camera, once it is up
    if (engine::Camera* c = camera.Get()) c->letterboxShade = a;
  };
  // The table runs on unscaled time, so the cover can still fade while the game clock stands
  // still.
  Animator& animator = kit::AddAnimator(cover, kCover, {.alpha = alpha});
  // Agrees with the default state "Dark", so the scene opens covered and stays so. Left false, the
  // first transition would start at once. When the bool is cleared, "ToClear" takes the alpha from
  // 0.72 to 0 in 0.3 seconds and then passes to "Clear".
  animator.SetBool("Black", true);
  auto& fader = cover.AddComponent<CameraFader>();
  fader.animator = &animator;
  return fader;
}

GoalPanel& BuildGoalBanner(SceneObject& canvas, Ref<CameraFader> fader, Ref<Gamefield> field) {
  SceneObject& banner = kit::Node(canvas, "GoalPanel", {.size = {1080, 520}});
  auto& group = banner.AddComponent<engine::CanvasGroup>();
  // Hidden from the start, the same value the "Idle" state holds, so the banner does not show
  // before its animator first writes.
  group.alpha = 0;
  // The banner object stays in place while invisible and covers 1080 by 520 units. If it took part
  // in raycasts, it would catch touches meant for what lies beneath it.
  group.blocksRaycasts = false;
  // The words and their glow turn as one, for the player who scored. The
  // words keep between the pause button and the score digits by the edges.
  SceneObject& face = kit::Node(banner, "Face", {.size = {1080, 520}});
  engine::Image& flare =
      kit::Picture(face, "Flare", GameArt::Halo(), {.size = {1100, 520}, .color = {0.35f, 0.7f, 1.0f, 0.55f}});
  kit::Headline(kit::BestFit(kit::Label(face, "Title", "GOAL!",
                                        {.offset = {0, -45}, .size = {640, 250}, .fontSize = 200, .color = {1, 1, 1, 1}})),
                {0.35f, 0.75f, 1.0f, 1});
  // Created empty and in neutral grey. The wording and colour depend on who scored and come from
  // the four pairs given to the panel below.
  engine::TextLabel& scorer = kit::BestFit(
      kit::Label(face, "Scorer", "", {.offset = {0, 135}, .size = {640, 100}, .fontSize = 80, .color = {1, 1, 1, 1}}));
  kit::Headline(scorer, {0.75f, 0.75f, 0.8f, 1});

  // Timeline of one goal: the banner is fully visible at 0.18 seconds, overshoots to scale 1.12 at
  // 0.2 and settles at 1 by 0.34. From 1.1 it grows to 1.3 while fading out, and at 1.4 it is gone
  // and returns to "Idle".
  Animator& animator = kit::AddAnimator(
      banner, kBanner, {.alpha = GroupAlpha(group), .scale = [ref = Ref<SceneObject>(banner)](float s) {
                          if (SceneObject* b = ref.Get()) b->transform().SetLocalScale({s, s, 1});
                        }});
  animator.AddEventListener("BannerStart", [fader] {
    if (CameraFader* f = fader.Get()) f->FadeIn();
  });
  // Fires at 1.4 seconds, when the alpha has reached 0, so the field hears of the end after the
  // words have vanished. The two references are tested separately, so a missing fader does not
  // keep the field from being told. Changing the clip's length means moving this event's time with
  // it.
  animator.AddEventListener("BannerEnd", [fader, field] {
    if (CameraFader* f = fader.Get()) f->FadeOut();
    if (Gamefield* g = field.Get()) g->OnFinishGoalsLabel();
  });
  auto& panel = banner.AddComponent<GoalPanel>();
  panel.anim = &animator;
  panel.face = &face;
  panel.scorerText = &scorer;
  panel.flare = &flare;
  // Repeats the alpha in the flare's colour above. Change both together, or the glow's strength
  // will differ between the built picture and the panel's setting.
  panel.flareAlpha = 0.55f;
  // Four pairs, because each side can be named in two ways: the bottom player is "you" or player
  // 1, and the top side is the computer or player 2. Both bottom lines share a colour, while the
  // top side's colour tells the computer from a person.
  panel.you = {"YOU SCORE!", SidePalette::Bottom};
  panel.computer = {"CPU SCORES", SidePalette::Computer};
  panel.playerBottom = {"PLAYER 1 SCORES", SidePalette::Bottom};
  panel.playerTop = {"PLAYER 2 SCORES", SidePalette::Top};
  return panel;
}

InGameWindow& BuildInGameWindow(SceneObject& canvas) {
  InGameWindow& window = kit::NewScreen<InGameWindow>(canvas, "InGameWindow");
  SceneObject& screen = window.gameObject();
  constexpr engine::Vec2 kRightEdge{1, 0.5f};
  // Any piece may slide under the digits and the pause button, which are
  // drawn over the pieces: the digits wear a broad dark outline and the
  // button a dark shade round its face, so their ink keeps its contrast.
  kit::Picture(screen, "PauseShade", GameArt::Shade(), {.anchor = {0, 0.5f}, .offset = {105, 0}, .size = {200, 200}, .color = kShade});
  window.scorePlayerTopText = &kit::Label(screen, "ScoreTop", "0",
                                          {.anchor = kRightEdge,
                                           .offset = {-110, -150},
                                           .size = {200, 180},
                                           .fontSize = 150,
                                           .color = Lit(SidePalette::Top)});
  kit::ScoreDigits(kit::BestFit(*window.scorePlayerTopText));
  BroadOutline(*window.scorePlayerTopText);
  window.scoreTopPlayerColor = Lit(SidePalette::Top);
  window.scoreTopComputerColor = SidePalette::Computer;  // ember is bright enough as it is
  window.scorePlayerBottomText = &kit::Label(screen, "ScoreBottom", "0",
                                             {.anchor = kRightEdge,
                                              .offset = {-110, 150},
                                              .size = {200, 180},
                                              .fontSize = 150,
                                              .color = SidePalette::Bottom});
  kit::ScoreDigits(kit::BestFit(*window.scorePlayerBottomText));
  BroadOutline(*window.scorePlayerBottomText);
  // On the centre line at the left edge: the one place by the wall that
  // neither striker's half reaches past its rim (their rims do reach under
  // it, and the puck may: the shade behind it keeps it in view).
  kit::RoundButton(screen, "Button_Pause", "II", {.anchor = {0, 0.5f}, .offset = {105, 0}, .diameter = 130},
                   Bind(window, &InGameWindow::Button_Pause));
  // Esc pauses; the focus stays off it, as the keys steer the strikers.
  kit::MarkBack(screen, "Button_Pause", false);
  BuildFirstMatchHint(canvas, screen, PlayerSide::Bottom);
  BuildFirstMatchHint(canvas, screen, PlayerSide::Top);
  screen.SetActive(false);
  return window;
}

// Frost motes drifting up over the frozen table behind the pause panel, over
// the table's dark cover. The game clock stands still while paused, so
// UnscaledTimeParticle moves them on real frame time.
void FrostMotes(SceneObject& screen) {
  SceneObject& object = SceneObject::Create("FrostMotes", &screen);
  auto& motes = object.AddComponent<engine::ParticleSystem>();
  // The texture is replaced only if the spark art is available; otherwise the particle system
  // keeps the one it came with.
  if (const engine::Texture* spark = GameArt::Spark()) motes.texture = spark;
  motes.overInterface = true;
  // The motes are a child of the window, so starting on enable ties them to it: they begin when
  // the window is shown and need no call from it.
  motes.playOnEnable = true;
  motes.looping = true;
  motes.duration = 4.0f;
  // The burst fills the view at once, where the steady rate would need seconds. At 14 a second and
  // at most 4.5 seconds of life, the rate alone keeps no more than 63 motes alive. With one burst
  // that makes 99, below the limit of 140.
  motes.burstCount = 36;
  motes.rateOverTime = 14;
  motes.maxParticles = 140;
  motes.shape = engine::ParticleSystem::Shape::Circle;
  motes.shapeRadius = 5.6f;  // the whole table
  motes.direction = 90;
  motes.coneAngle = 50;
  motes.startLifetime = {2.5f, 4.5f};
  motes.startSpeed = {0.15f, 0.45f};
  motes.startSize = {0.25f, 0.6f};
  // Each mote shrinks to 60 percent while its colour runs to alpha 0, so it melts away and does
  // not pop out at the end of its life.
  motes.endSizeScale = 0.6f;
  motes.startColor = {0.75f, 0.95f, 1.0f, 1.0f};
  motes.endColor = {0.35f, 0.65f, 1.0f, 0};
  object.AddComponent<UnscaledTimeParticle>();
}

PauseWindow& BuildPauseWindow(SceneObject& canvas) {
  PauseWindow& window = kit::NewScreen<PauseWindow>(canvas, "PauseWindow");
  SceneObject& screen = window.gameObject();
  FrostMotes(screen);
  kit::Panel(screen, SidePalette::Bottom, {.size = {860, 1160}});
  kit::Headline(kit::BestFit(kit::Label(screen, "Title", "PAUSED",
                                        {.offset = {0, -410}, .size = {760, 160}, .fontSize = 110, .color = kit::kTitleInk})),
                {0.45f, 0.85f, 1.0f, 1});
  kit::TextButton(screen, "Button_Resume", "Resume",
                  {.offset = {0, -180}, .size = {600, 170}, .accent = SidePalette::Bottom},
                  Bind(window, &PauseWindow::Button_Resume));
  kit::TextButton(screen, "Button_Restart", "Restart", {.offset = {0, 20}, .size = {600, 170}},
                  Bind(window, &PauseWindow::Button_Restart));
  kit::TextButton(screen, "Button_GoHome", "Home", {.offset = {0, 220}, .size = {600, 170}, .accent = SidePalette::Top},
                  Bind(window, &PauseWindow::Button_GoHome));
  kit::TextButton(screen, "Button_HowToPlay", "How to play",
                  {.offset = {0, 410}, .size = {600, 140}, .fontSize = 52, .accent = kit::kGold},
                  Bind(window, &PauseWindow::Button_HowToPlay));
  kit::MarkBack(screen, "Button_Resume");
  screen.SetActive(false);
  return window;
}

ContinueWindow& BuildContinueWindow(SceneObject& canvas) {
  ContinueWindow& window = kit::NewScreen<ContinueWindow>(canvas, "ContinueWindow", true);
  SceneObject& screen = window.gameObject();
  // Narrow enough to leave the score digits at the table's side in view.
  kit::Panel(screen, SidePalette::Computer, {.size = {760, 900}});
  kit::Headline(kit::BestFit(kit::Label(screen, "Title", "ONE MORE GOAL?",
                                        {.offset = {0, -290}, .size = {640, 140}, .fontSize = 80, .color = {1, 0.92f, 0.85f, 1}})),
                {1.0f, 0.55f, 0.3f, 1});
  window.timerText = &kit::Label(screen, "Timer", "0:08",
                                 {.offset = {0, -110}, .size = {600, 180}, .fontSize = 150, .color = {1, 1, 1, 1}});
  kit::ScoreDigits(*window.timerText);
  engine::Button& watch = kit::TextButton(screen, "Button_ShowAds", "Watch video",
                                         {.offset = {0, 110}, .size = {600, 170}, .accent = SidePalette::Computer},
                                         Bind(window, &ContinueWindow::Button_ShowAds));
  window.watchCaption = watch.gameObject().GetComponentInChildren<engine::TextLabel>(true);
  kit::TextButton(screen, "Button_Close", "No thanks", {.offset = {0, 310}, .size = {600, 150}, .fontSize = 56},
                  Bind(window, &ContinueWindow::Button_Close));
  kit::MarkBack(screen, "Button_Close");
  screen.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::inmatch
