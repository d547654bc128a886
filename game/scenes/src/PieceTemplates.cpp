#include "PieceTemplates.h"

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/GameArt.h"
#include "game/interface/OnCustomCallback.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameTags.h"
#include "game/match/Player.h"
#include "game/match/PuckScript.h"
#include "SceneKit.h"
#include "WorldLayout.h"

namespace Quillon::Glidepuck::world {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimatorCondition;
using engine::AnimProperty;
using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using kit::WithAlpha;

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

}  // namespace

void RegisterPieceTemplates(engine::Engine& engine, const MatchDesign& d, const AISpeeds& computerSpeeds) {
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
  engine.templates().Register("PlayerAI", [striker, computerSpeeds](SceneObject& root) {
    striker(root, SidePalette::Computer);
    root.AddComponent<AIPlayer>().speeds = computerSpeeds;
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

}  // namespace Quillon::Glidepuck::world
