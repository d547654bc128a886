/*
 * Steps a host frame by frame with game time frozen and then running, and compares the ages of
 * single particles. Two nested systems sit under one UnscaledTimeParticle and a third has none, so
 * the third shows what the engine's own clock does.
 */
#include "game/effects/UnscaledTimeParticle.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;

// One long-lived particle in a system, optionally kept going by UnscaledTimeParticle.
ParticleSystem& Sparks(const std::string& name, SceneObject* parent = nullptr) {
  SceneObject& object = SceneObject::Create(name, parent);
  auto& system = object.AddComponent<ParticleSystem>();
  // A lifetime of 100 s keeps the particle alive throughout, so particles().at(0) stays valid.
  system.startLifetime = {100, 100};
  system.Emit(1);
  return system;
}

TEST(UnscaledTimeParticleTest, AdvancesTheEffectAndItsChildrenOnlyWhileGameTimeIsFrozen) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);
  ParticleSystem& kept = Sparks("PauseSparks");
  ParticleSystem& child = Sparks("Glints", &kept.gameObject());
  kept.gameObject().AddComponent<Quillon::Glidepuck::UnscaledTimeParticle>();
  ParticleSystem& plain = Sparks("TableSparks");
  auto age = [](const ParticleSystem& s) { return s.particles().at(0).age; };

  engine::Time::SetTimeScale(0);
  // Thirty frames at 60 a second make 0.5 s of real time.
  for (int i = 0; i < 30; ++i) host.RunFrame();
  EXPECT_NEAR(age(kept), 0.5f, 1e-3f);
  EXPECT_NEAR(age(child), 0.5f, 1e-3f);
  EXPECT_EQ(age(plain), 0.0f);

  // At normal speed the system runs on its own clock only: no double advance.
  engine::Time::SetTimeScale(1);
  // Another 0.5 s brings the kept particles to 1.0; advancing them by both clocks would give 1.5.
  for (int i = 0; i < 30; ++i) host.RunFrame();
  EXPECT_NEAR(age(kept), 1.0f, 1e-3f);
  EXPECT_NEAR(age(child), 1.0f, 1e-3f);
  EXPECT_NEAR(age(plain), 0.5f, 1e-3f);
}

}  // namespace
