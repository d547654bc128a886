/*
 * Builds the table's objects from MatchDesign's measures and hands the pieces of it that play
 * needs to Gamefield. BuildTable makes the surface and borders first, then fills in the spawn
 * points and piece templates, then builds two mirrored goals and the touch zones. It returns the
 * goals and the surface; the surface is what DressTable later takes to put the chosen background
 * on it and to tie the camera's letterbox to that choice. World y grows upwards here, while the
 * touch canvas counts from the top.
 */
#include "Table.h"

#include "engine/physics/BoxCollider.h"
#include "engine/core/UiRect.h"
#include "game/content/GameArt.h"
#include "game/customization/BackgroundCustomizable.h"
#include "game/match/GameTags.h"
#include "game/match/GoalPocket.h"
#include "game/match/TouchZone.h"
#include "SceneKit.h"
#include "TableLetterbox.h"
#include "WorldLayout.h"

namespace Quillon::Glidepuck::world {
namespace {

using engine::AnimatorCondition;
using engine::Color;
using engine::Interpolation;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using kit::WithAlpha;

// One static box of the table: its object's name and tag, its centre and size in world units.
struct WallRow {
  std::string name{};
  // Borders are the default; the pocket walls override the tag and share everything else.
  const char* tag = GameTags::Border;
  Vec2 centre{};
  Vec2 size{};
};
// The walls of a goal's pocket are not borders: a puck hitting them makes no border sound.
constexpr const char* kPocket = "Untagged";

// Makes a box collider centred on the row's centre, relative to the parent. Bounciness and
// friction come from the border settings for pocket walls too, so a change to those settings also
// alters how a scored puck rebounds.
engine::BoxCollider& Wall(SceneObject& parent, const WallRow& row, const MatchDesign& d) {
  SceneObject& wall = SceneObject::Create(row.name, &parent);
  wall.tag = row.tag;
  wall.transform().SetLocalPosition({row.centre.x, row.centre.y, 0});
  auto& box = wall.AddComponent<engine::BoxCollider>();
  box.size = row.size;
  box.material.bounciness = d.borderBounciness;
  box.material.friction = d.borderFriction;
  return box;
}

// Places the walls outside the playing area, with their inner faces on its edges, and returns the
// surface's sprite so that it can be dressed later.
engine::SpriteRenderer& BuildSurfaceAndBorders(const MatchDesign& d, Gamefield& field) {
  SceneObject& table = SceneObject::Create("Table");
  engine::SpriteRenderer& surface = kit::Sprite(
      table, "Surface", GameArt::Table(), {.size = {kHalfWidth * 2, kHalfHeight * 2}, .sortingOrder = kTableLayer});

  SceneObject& borders = SceneObject::Create("Borders", &table);
  const float t = d.borderThickness, m = d.goalMouthHalfWidth, W = kHalfWidth, H = kHalfHeight;
  // Each end is two walls either side of the goal mouth.
  const float endWidth = W + t - m;
  // An end wall runs from the mouth's edge m to the side wall's outer face W + t. With t = 0.5 and
  // m = 1, say, endWidth is 2.3125 and endCentre 2.15625, so the wall covers x from 1 to 3.3125.
  const float endCentre = (W + t + m) / 2;
  // The side walls are 2 * (H + t) tall, so they overlap the end walls in the corners and leave no
  // gap for a puck to slip through.
  field.borderLeft = &Wall(borders, {.name = "BorderLeft", .centre = {-W - t / 2, 0}, .size = {t, 2 * (H + t)}}, d);
  field.borderRight = &Wall(borders, {.name = "BorderRight", .centre = {W + t / 2, 0}, .size = {t, 2 * (H + t)}}, d);
  // The field gets one wall for each end, the left one; the right one is built with the same
  // measures but is not handed over.
  field.borderUp =
      &Wall(borders, {.name = "BorderUpLeft", .centre = {-endCentre, H + t / 2}, .size = {endWidth, t}}, d);
  Wall(borders, {.name = "BorderUpRight", .centre = {endCentre, H + t / 2}, .size = {endWidth, t}}, d);
  field.borderDown =
      &Wall(borders, {.name = "BorderDownLeft", .centre = {-endCentre, -H - t / 2}, .size = {endWidth, t}}, d);
  Wall(borders, {.name = "BorderDownRight", .centre = {endCentre, -H - t / 2}, .size = {endWidth, t}}, d);
  return surface;
}

// The goal glow's alpha at rest.
constexpr float kGoalGlowRest = 0.55f;

// "Goal" flashes the mouth's glow and stretches it; its end ("GlowEnd") starts the banner.
const kit::AnimatorTable kGoalGlow = {
    .states =
        {
            {.name = "Idle",
             .length = 0.01f,
             .tracks = {{kit::kAlpha, Interpolation::Linear, {{0, kGoalGlowRest}, {0.01f, kGoalGlowRest}}}}},
            {.name = "Flash",
             .length = 0.6f,
             .tracks = {{kit::kAlpha,
                         Interpolation::Smooth,
                         {{0, kGoalGlowRest}, {0.08f, 1}, {0.45f, 1}, {0.6f, kGoalGlowRest}}},
                        {kit::kScale, Interpolation::Smooth, {{0, 1}, {0.1f, 2.6f}, {0.6f, 1}}}},
             .events = {{0.6f, "GlowEnd"}}},
        },
    .defaultState = "Idle",
    .transitions =
        {
            {engine::Animator::kAnyState, "Flash", AnimatorCondition::Trigger("Goal")},
            {"Flash", "Idle", AnimatorCondition::None(), true},
        },
};

// One goal: the trigger behind the mouth, the walls of its pocket, its glow.
GoalCollider& BuildGoal(SceneObject& parent, const std::string& name, PlayerSide side, const MatchDesign& d,
                        Color colour) {
  // Everything in y is multiplied by this sign, so the bottom goal is the top goal mirrored and
  // the two cannot drift apart.
  const float sign = side == PlayerSide::Top ? 1.0f : -1.0f;
  const float m = d.goalMouthHalfWidth, t = d.borderThickness, H = kHalfHeight, depth = d.goalDepth;
  SceneObject& goal = SceneObject::Create(name, &parent);
  // The trigger starts 0.3 beyond the goal line, so a puck touching the line has not scored yet.
  // With a depth of 1 its centre is at 5 + 0.3 + 0.5 = 5.8 and it covers y from 5.3 to 6.3.
  goal.transform().SetLocalPosition({0, sign * (H + 0.3f + depth / 2), 0});
  auto& trigger = goal.AddComponent<engine::BoxCollider>();
  trigger.size = {2 * m, depth};
  trigger.isTrigger = true;
  auto& collider = goal.AddComponent<GoalCollider>();
  collider.playerSide = side;
  // A scored puck settles in the middle of the pocket, out of sight behind the line.
  goal.AddComponent<GoalPocket>().restPoint = goal.transform().position().xy();

  // The pocket keeps a scored puck from flying on.
  const float pocket = depth + 0.3f;
  // The back wall's inner face lies exactly where the trigger ends, and its width of 2m + 2t also
  // covers the ends of both posts, which closes the pocket's corners.
  Wall(parent,
       {.name = name + "Back",
        .tag = kPocket,
        .centre = {0, sign * (H + 0.3f + depth + t / 2)},
        .size = {2 * m + 2 * t, t}},
       d);
  // The posts run from the goal line to the back wall, a length of depth + 0.3, with their inner
  // faces at the mouth's edges.
  Wall(
      parent,
      {.name = name + "PostLeft", .tag = kPocket, .centre = {-m - t / 2, sign * (H + pocket / 2)}, .size = {t, pocket}},
      d);
  Wall(
      parent,
      {.name = name + "PostRight", .tag = kPocket, .centre = {m + t / 2, sign * (H + pocket / 2)}, .size = {t, pocket}},
      d);

  // The glow is an object of its own beside the goal, because its animation changes the scale,
  // which must not stretch the trigger. It sits 0.06 inside the goal line.
  SceneObject& glowObject = SceneObject::Create(name + "Glow", &parent);
  glowObject.transform().SetLocalPosition({0, sign * (H - 0.06f), 0});
  auto& glow = glowObject.AddComponent<engine::SpriteRenderer>();
  glow.texture = GameArt::Bar();
  glow.size = {2 * m + 0.5f, 0.42f};
  // Starts at the alpha that the Idle state holds, so there is no jump when the animator takes
  // over.
  glow.color = WithAlpha(colour, kGoalGlowRest);
  glow.additive = true;
  glow.sortingOrder = kGoalGlowLayer;
  Ref<engine::SpriteRenderer> glowRef(glow);
  // The animator's values reach the sprite through these two setters, which do nothing once the
  // sprite is gone. Scale goes to y alone: at the flash's peak of 2.6 the 0.42 high bar is about
  // 1.09 high and no wider.
  collider.goalColliderAnimator = &kit::AddAnimator(glowObject, kGoalGlow,
                                                    {.alpha =
                                                         [glowRef](float a) {
                                                           if (engine::SpriteRenderer* g = glowRef.Get())
                                                             g->color.a = a;
                                                         },
                                                     .scale =
                                                         [glowRef](float s) {
                                                           if (engine::SpriteRenderer* g = glowRef.Get())
                                                             g->gameObject().transform().SetLocalScale({1, s, 1});
                                                         }});
  return collider;
}

void BuildTouchZones(Gamefield& field) {
  SceneObject& canvas = kit::Canvas("TouchCanvas");
  // Makes a zone as wide as the canvas and half its height, starting at the fraction `top`: 0
  // covers 0 to 0.5, and 0.5 covers 0.5 to 1. The zones meet in the middle without overlapping.
  auto zone = [&](const std::string& name, float top) -> TouchZone& {
    SceneObject& z = SceneObject::Create(name, &canvas);
    auto& rect = z.AddComponent<engine::UiRect>();
    rect.anchorMin = {0, top};
    rect.anchorMax = {1, top + 0.5f};
    // With no size added to the anchors, the zone follows the canvas at any window size.
    rect.sizeDelta = {0, 0};
    rect.raycastTarget = true;
    return z.AddComponent<TouchZone>();
  };
  field.touchZoneTop = &zone("TouchZoneTop", 0);
  field.touchZoneBottom = &zone("TouchZoneBottom", 0.5f);
}

}  // namespace

TableGoals BuildTable(engine::Engine& engine, const MatchDesign& d, Gamefield& field) {
  engine::SpriteRenderer& surface = BuildSurfaceAndBorders(d, field);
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
  TableGoals built;
  built.surface = &surface;
  built.top = &BuildGoal(goals, "GoalTop", PlayerSide::Top, d, SidePalette::Top);
  built.bottom = &BuildGoal(goals, "GoalBottom", PlayerSide::Bottom, d, SidePalette::Bottom);
  BuildTouchZones(field);
  return built;
}

void DressTable(engine::SpriteRenderer& surface, engine::Camera& camera, const std::vector<SkinItemDesign>& backgrounds) {
  SceneObject& skin = SceneObject::Create("TableSkin");
  auto& applier = skin.AddComponent<BackgroundCustomizable>();
  applier.image = &surface;
  auto& letterbox = skin.AddComponent<TableLetterbox>();
  letterbox.camera = &camera;
  letterbox.table = &applier;
  // The looks keep the order of `backgrounds`, because TableLetterbox uses the shown background's
  // index to pick from this list.
  for (const SkinItemDesign& item : backgrounds) letterbox.looks.push_back(item.look);
}

}  // namespace Quillon::Glidepuck::world
