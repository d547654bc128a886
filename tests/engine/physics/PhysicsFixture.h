// PhysicsFixture: an engine on the virtual clock with a physics world, and
// helpers that build table pieces and run an exact number of physics steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace physicstest {

using engine::Vec2;

// Counts physics steps; `onStep` runs in each step before the world moves
// (this object is the first root, so it comes before every other component).
class StepCounter : public engine::Component {
 public:
  int steps = 0;
  std::function<void()> onStep;
  void OnPhysicsStep() override {
    ++steps;
    if (onStep) onStep();
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    engine.AddSystem(&world);
    counter = &engine::SceneObject::Create("Steps").AddComponent<StepCounter>();
  }

  // Runs frames (1/60 s each, so at most one step per frame) until `n` more
  // physics steps have run.
  void Steps(int n) {
    int target = counter->steps + n;
    while (counter->steps < target) engine.RunFrame();
  }

  // A circle on a rigid body, set up the way a template would: fields after AddComponent.
  engine::SceneObject& Disc(const std::string& name, Vec2 at, float radius,
                            engine::RigidBodyType type = engine::RigidBodyType::Dynamic, float mass = 1.0f) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.tag = name;
    o.transform().SetPosition({at.x, at.y, 0});
    auto& body = o.AddComponent<engine::RigidBody2D>();
    body.bodyType = type;
    body.mass = mass;
    auto& circle = o.AddComponent<engine::CircleCollider>();
    circle.radius = radius;
    circle.material.friction = 0;
    return o;
  }

  // A static box without a rigid body (a table border or a goal trigger).
  engine::SceneObject& Box(const std::string& name, Vec2 centre, Vec2 size, bool trigger = false) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.tag = name;
    o.transform().SetPosition({centre.x, centre.y, 0});
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.material.friction = 0;
    return o;
  }

  static engine::RigidBody2D& Body(engine::SceneObject& o) { return *o.GetComponent<engine::RigidBody2D>(); }

  engine::Engine engine;
  engine::PhysicsWorld world;
  StepCounter* counter = nullptr;
};

}  // namespace physicstest
