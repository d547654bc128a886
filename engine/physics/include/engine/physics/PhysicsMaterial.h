// PhysicsMaterial: how a collider's surface behaves in contacts. Box2D mixes
// the two surfaces of a contact: the larger bounciness wins, friction is the
// geometric mean of both.
#pragma once

namespace engine {

struct PhysicsMaterial {
  // Share of the normal speed kept after a bounce: 0 = no bounce, 1 = fully elastic.
  float bounciness = 0.0f;
  // Coulomb friction coefficient; 0 = frictionless, typical 0..1.
  float friction = 0.4f;
};

}  // namespace engine
