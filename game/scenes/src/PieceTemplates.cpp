/*
 * Registers the recipes from which the pieces of a match are made. Each recipe is a function that
 * receives a root object and fills it: BuildPiece adds the body, collider, halo and face, and the
 * recipe then adds the components that make it a puck, a person's striker or the computer's. A
 * "Glow" callback on the piece drives an animator that changes only the halo. The spark burst is a
 * separate recipe with no body.
 */
#include "PieceTemplates.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameArt.h"
#include "game/customization/PuckCustomizable.h"
#include "game/customization/StickCustomizable.h"
#include "game/interface/OnCustomCallback.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameTags.h"
#include "game/match/Player.h"
#include "game/match/StrikerKeys.h"
#include "game/match/PuckScript.h"
#include "SceneKit.h"
#include "WorldLayout.h"

namespace Quillon::Glidepuck::world {
namespace {

using engine::AnimatorCondition;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using kit::WithAlpha;

// The halo's alpha at rest.
constexpr float kHaloRest = 0.35f;

// "Glow" brightens and swells a piece's halo for a moment.
const kit::AnimatorTable kHaloGlow = {
    .states =
        {
            {.name = "Rest",
             .length = 0.01f,
             .tracks = {{kit::kAlpha, engine::Interpolation::Linear, {{0, kHaloRest}, {0.01f, kHaloRest}}}}},
            {.name = "Glow",
             .length = 0.35f,
             .tracks = {{kit::kAlpha, engine::Interpolation::Linear, {{0, 1}, {0.35f, kHaloRest}}},
                        {kit::kScale, engine::Interpolation::Linear, {{0, 1.35f}, {0.35f, 1}}}}},
        },
    .defaultState = "Rest",
    .transitions =
        {
            {engine::Animator::kAnyState, "Glow", AnimatorCondition::Trigger("Glow")},
            {"Glow", "Rest", AnimatorCondition::None(), true},
        },
};

// Puts the animator on the piece but lets its tracks write to the halo, then offers the effect as
// a callback named "Glow", so game code need not know the animator.
void AddGlowReaction(SceneObject& piece, engine::SpriteRenderer& halo) {
  Ref<engine::SpriteRenderer> haloRef(halo);
  engine::Animator& animator = kit::AddAnimator(piece, kHaloGlow,
                                                {.alpha =
                                                     [haloRef](float a) {
                                                       // Writes alpha alone, so the halo keeps the hue it
                                                       // was built with.
                                                       if (engine::SpriteRenderer* h = haloRef.Get()) h->color.a = a;
                                                     },
                                                 .scale =
                                                     [haloRef](float s) {
                                                       // Scales the halo's own object and not the piece, so
                                                       // the collider on the root keeps its size during the
                                                       // swell.
                                                       if (engine::SpriteRenderer* h = haloRef.Get())
                                                         h->gameObject().transform().SetLocalScale({s, s, 1});
                                                     }});

  auto& callbacks = piece.AddComponent<OnCustomCallback>();
  MyCallbackItem item;
  item.name = "Glow";
  Ref<engine::Animator> animatorRef(animator);
  item.callback.AddListener([animatorRef] {
    if (engine::Animator* a = animatorRef.Get()) {
      // Drops a trigger still pending before jumping to the state; otherwise the any-state
      // transition could start the glow a second time.
      a->ResetTrigger("Glow");
      a->Play("Glow");
    }
  });
  callbacks.callbacks.push_back(std::move(item));
}

// A body that draws where physics last put it, between its last two states.
void DrawInterpolated(SceneObject& piece, engine::SpriteRenderer& sprite) {
  // The body is looked up once, here, so it must already be on the piece when this is called.
  Ref<engine::RigidBody2D> body(piece.GetComponent<engine::RigidBody2D>());
  Ref<SceneObject> pieceRef(piece);
  sprite.positionSource = [body, pieceRef] {
    if (engine::RigidBody2D* b = body.Get()) return Vec3(b->InterpolatedPosition());
    // Without a body the sprite follows the transform, and with the piece gone too it falls back
    // to the origin.
    return pieceRef ? pieceRef->transform().position() : Vec3{};
  };
}

// Returns the piece's face, the picture its skin goes on.
engine::SpriteRenderer& BuildPiece(SceneObject& root, const char* tag, const BodyDesign& design, bool bullet,
                                   const engine::Texture* face, Color glow, int layer) {
  root.tag = tag;
  auto& body = root.AddComponent<engine::RigidBody2D>();
  body.mass = design.mass;
  body.linearDrag = design.linearDrag;
  body.bullet = bullet;
  // Friction at a contact cannot turn the piece, so its face stays upright.
  body.freezeRotation = true;
  auto& circle = root.AddComponent<engine::CircleCollider>();
  circle.radius = design.radius;
  circle.material.bounciness = design.bounciness;
  circle.material.friction = design.friction;

  // Picture sizes follow the collider: a radius of 0.5 gives a halo 2.2 wide and a face 1.45 wide,
  // both larger than the circle that collides.
  float d = design.radius * 2;
  auto& halo = kit::Sprite(root, "Halo", GameArt::Halo(),
                           {.size = {d * 2.2f, d * 2.2f},
                            .color = WithAlpha(glow, kHaloRest),
                            .sortingOrder = kPieceHaloLayer,
                            .additive = true});
  auto& faceSprite = kit::Sprite(root, "Face", face, {.size = {d * 1.45f, d * 1.45f}, .sortingOrder = layer});
  // Both sprites need the same position source, or the halo would drift apart from the face
  // between physics steps.
  DrawInterpolated(root, halo);
  DrawInterpolated(root, faceSprite);
  AddGlowReaction(root, halo);
  return faceSprite;
}

}  // namespace

// The recipes hold copies of the design and the speeds, so the caller's objects may go away, and
// later changes to them do not reach pieces made from these templates.
void RegisterPieceTemplates(engine::Engine& engine, const MatchDesign& d, const AISpeeds& computerSpeeds) {
  engine.templates().Register("Puck", [d](SceneObject& root) {
    // The right side of an assignment is evaluated first, so the body, collider and face exist
    // before PuckCustomizable is added.
    root.AddComponent<PuckCustomizable>().spriteRenderer =
        &BuildPiece(root, GameTags::Puck, d.puck, true, GameArt::Puck(), SidePalette::Puck, kPuckLayer);
    auto& puck = root.AddComponent<PuckScript>();
    puck.maxSpeed = d.puckMaxSpeed;
    puck.minVelocityOnEdge = d.puckMinVelocityOnEdge;
  });
  // The return type is spelled out because a lambda would otherwise return the renderer by value,
  // and the skin would point at a copy.
  auto striker = [d](SceneObject& root, Color colour) -> engine::SpriteRenderer& {
    return BuildPiece(root, GameTags::Player, d.striker, false, GameArt::Striker(colour), colour, kStrikerLayer);
  };
  // The people's strikers wear stick skins (the halo keeps each side's colour);
  // the computer's keeps its own look.
  auto skinned = [striker](SceneObject& root, Color colour, bool firstPlayer) {
    // One flag sets both the skin's owner and the keyboard side, so the two cannot disagree.
    engine::SpriteRenderer& face = striker(root, colour);
    auto& skin = root.AddComponent<StickCustomizable>();
    skin.firstPlayer = firstPlayer;
    skin.spriteRenderer = &face;
    root.AddComponent<Player>();
    root.AddComponent<StrikerKeys>().side = firstPlayer ? PlayerSide::Bottom : PlayerSide::Top;
  };
  engine.templates().Register("PlayerBottom", [skinned](SceneObject& root) { skinned(root, SidePalette::Bottom, true); });
  engine.templates().Register("PlayerTop", [skinned](SceneObject& root) { skinned(root, SidePalette::Top, false); });
  // The returned face is ignored, as no skin component needs it; neither Player nor StrikerKeys is
  // added, so AIPlayer alone stands in their place.
  engine.templates().Register("PlayerAI", [striker, computerSpeeds](SceneObject& root) {
    striker(root, SidePalette::Computer);
    root.AddComponent<AIPlayer>().speeds = computerSpeeds;
  });
  engine.templates().Register("HitSparks", [](SceneObject& root) {
    auto& sparks = root.AddComponent<engine::ParticleSystem>();
    // Without a spark picture the system keeps the texture it started with.
    if (const engine::Texture* spark = GameArt::Spark()) sparks.texture = spark;
    sparks.sortingOrder = kSparkLayer;
    sparks.duration = 0.4f;
    sparks.burstCount = 14;
    // Lifetimes reach 0.55, longer than the duration of 0.4, so sparks can still be in flight when
    // the duration is over.
    sparks.startLifetime = {0.25f, 0.55f};
    sparks.velocityStretch = 0.05f;
    sparks.startSpeed = {1.5f, 4.5f};
    sparks.startSize = {0.12f, 0.28f};
    // Sparks shrink to a fifth, the largest from 0.28 to 0.056, while the end colour's zero alpha
    // fades them out, so none vanishes abruptly.
    sparks.endSizeScale = 0.2f;
    sparks.startColor = {0.85f, 0.95f, 1.0f, 1};
    sparks.endColor = {0.3f, 0.6f, 1.0f, 0};
    sparks.drag = 3.5f;
  });
}

}  // namespace Quillon::Glidepuck::world
