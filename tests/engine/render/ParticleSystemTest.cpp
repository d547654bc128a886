// Particle systems: emission, lifetimes, the clocks they run on, manual
// advancing, world-space particles, repeatable randomness and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using engine::ParticleSystem;
using engine::SceneObject;
using engine::Time;

// Each test makes a system with System(), sets its fields, and emits by Emit, Play or a rate. It
// then moves time on, through engine frames or through Simulate, and reads back counts, positions
// or pixels. Lifetimes are random within their range, so frame counts are chosen to stay below the
// shortest or pass the longest. RunFor rounds up and adds a frame: 0.5 s becomes 31 frames.
class ParticleSystemTest : public RenderFixture {
 protected:
  // Short-lived particles (0.2 .. 0.5 s).
  ParticleSystem& System(engine::Vec3 at = {0, 0, 0}) {
    SceneObject& object = SceneObject::Create("Sparks");
    object.transform().SetPosition(at);
    auto& system = object.AddComponent<ParticleSystem>();
    system.startLifetime = {0.2f, 0.5f};
    return system;
  }
  // Runs frames of 1/60 s covering at least `seconds`.
  void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::ceil(seconds * 60)) + 1); }
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirLifetimeThenTheSystemIsDead) {
  ParticleSystem& system = System();
  EXPECT_FALSE(system.IsAlive());
  system.Emit(10);
  EXPECT_EQ(system.particleCount(), 10);
  EXPECT_TRUE(system.IsAlive());
  // Emit adds particles without starting a play cycle, so being alive and playing are separate
  // states.
  EXPECT_FALSE(system.isPlaying());
  engine.RunFrames(6);  // 0.1 s: younger than the shortest lifetime
  EXPECT_EQ(system.particleCount(), 10);
  // 31 frames after the first 6 make about 0.62 s, past the longest lifetime.
  RunFor(0.5f);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, AtTimeScaleZeroOnlyAnUnscaledSystemMoves) {
  struct Case {
    bool useUnscaledTime;
    bool aliveAfter;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.useUnscaledTime ? "unscaled" : "scaled");
    ParticleSystem& system = System();
    system.useUnscaledTime = c.useUnscaledTime;
    system.startSpeed = {1, 1};
    system.Emit(10);
    Time::SetTimeScale(0);
    // 61 frames outlast every lifetime on the unscaled clock, while at scale zero the particles
    // neither age nor move.
    RunFor(1.0f);
    EXPECT_EQ(system.IsAlive(), c.aliveAfter);
    if (c.aliveAfter) {
      EXPECT_EQ(system.particles().front().position, (engine::Vec3{0, 0, 0}));
    }
    // The time scale is shared, so it goes back to 1 before the next case, and the object goes
    // too.
    Time::SetTimeScale(1);
    engine::DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, AManualSystemMovesOnlyThroughSimulate) {
  ParticleSystem& system = System();
  system.manualUpdate = true;
  system.startSpeed = {2, 2};
  // A zero cone at angle 0 sends all particles along +x, so x alone gives the distance: 2 units/s
  // for 0.1 s is 0.2.
  system.direction = 0;
  system.coneAngle = 0;
  system.Emit(3);
  RunFor(1.0f);
  // This must stop the test on failure, because front() below needs a particle.
  ASSERT_EQ(system.particleCount(), 3);
  EXPECT_EQ(system.particles().front().position.x, 0);

  system.Simulate(0.1f);
  EXPECT_NEAR(system.particles().front().position.x, 0.2f, 1e-4f);
  // With the step before, 0.6 s in all, beyond the longest lifetime.
  system.Simulate(0.5f);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, SimulateAdvancesChildSystemsToo) {
  ParticleSystem& parent = System();
  SceneObject& childObject = SceneObject::Create("Glow", &parent.gameObject());
  auto& child = childObject.AddComponent<ParticleSystem>();
  parent.manualUpdate = child.manualUpdate = true;
  child.startLifetime = {0.3f, 0.3f};
  child.Emit(4);

  parent.Simulate(0.2f, false);
  EXPECT_EQ(child.particleCount(), 4);
  EXPECT_TRUE(parent.IsAlive());  // through its child
  // The parent has no particles of its own, so leaving out the children makes it dead.
  EXPECT_FALSE(parent.IsAlive(false));
  // By default children advance too, and 0.35 s exceeds the child's fixed 0.3 s life.
  parent.Simulate(0.35f);
  EXPECT_EQ(child.particleCount(), 0);
  EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, PlayEmitsItsBurstAndEndsAfterOneCycleUnlessLooping) {
  ParticleSystem& system = System();
  system.burstCount = 5;
  system.duration = 0.5f;
  system.Play();
  EXPECT_EQ(system.particleCount(), 5);
  EXPECT_TRUE(system.isPlaying());
  system.Play();  // already playing: no second burst
  EXPECT_EQ(system.particleCount(), 5);
  // 28 frames, about 0.47 s, stay just inside the 0.5 s cycle.
  RunFor(0.45f);
  EXPECT_TRUE(system.isPlaying());
  RunFor(0.2f);  // cycle over, every particle (0.5 s at most) dead
  EXPECT_FALSE(system.isPlaying());
  EXPECT_FALSE(system.IsAlive());

  system.looping = true;
  system.Play();
  // After 73 frames the last burst is about 0.2 s old, so its longer-lived sparks are still
  // flying.
  RunFor(1.2f);  // bursts at 0, 0.5 and 1.0 s
  EXPECT_TRUE(system.isPlaying());
  EXPECT_GT(system.particleCount(), 0);
  system.Stop();
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(system.IsAlive());  // stopped, but the sparks fly on
  RunFor(0.5f);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadilyUpToTheCap) {
  ParticleSystem& system = System();
  system.looping = true;
  system.rateOverTime = 30;
  // Five-second lives outlast the test's three seconds, so nothing dies and the count equals what
  // was emitted.
  system.startLifetime = {5, 5};
  system.Play();
  RunFor(1.0f);
  EXPECT_NEAR(system.particleCount(), 30, 2);

  system.maxParticles = 40;
  // Uncapped, the 182 frames so far would give about 91 particles.
  RunFor(2.0f);
  EXPECT_EQ(system.particleCount(), 40);
  // A direct Emit obeys the cap as well.
  system.Emit(10);
  EXPECT_EQ(system.particleCount(), 40);
}

TEST_F(ParticleSystemTest, ParticlesStayInTheWorldAndDeactivationClearsThem) {
  ParticleSystem& system = System({1, 0, 0});
  system.startSpeed = {0, 0};
  system.shape = ParticleSystem::Shape::Circle;
  system.shapeRadius = 0.5f;
  system.Emit(20);
  // The circle around the old place ends at x = 1.5 and one around the new place would start at
  // 2.5, so particles that followed the system would be caught.
  system.transform().SetPosition({3, 0, 0});
  engine.RunFrames(3);
  for (const auto& p : system.particles()) {
    EXPECT_LE(engine::Vec2::Distance(p.position.xy(), {1, 0}), 0.5f + 1e-4f);
  }
  system.gameObject().SetActive(false);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](uint32_t seed) {
    engine::Random::Seed(seed);
    ParticleSystem& system = System();
    system.startSpeed = {1, 4};
    system.Emit(8);
    // Five frames are shorter than any lifetime, so all eight positions are compared.
    engine.RunFrames(5);
    std::vector<engine::Vec3> positions;
    for (const auto& p : system.particles()) positions.push_back(p.position);
    engine::DestroyImmediate(system.gameObject());
    return positions;
  };
  std::vector<engine::Vec3> first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, DrawsGlowingSparksWithTheDefaultTexture) {
  ParticleSystem& system = System();
  system.startSpeed = {0, 0};
  // Half a unit is 48 pixels, so the spark reaches 24 pixels from its centre.
  system.startSize = {0.5f, 0.5f};
  system.startColor = {1, 0.2f, 0.1f, 1};
  system.Emit(1);
  engine.RunFrame();
  engine::Color32 centre = Pixel(kCenterX, kCenterY);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.b, centre.r);
  engine::Color32 beside = Pixel(kCenterX + 60, kCenterY);  // beyond a quarter unit
  EXPECT_EQ(beside.r + beside.g + beside.b, 0);
}

}  // namespace
}  // namespace rendertest
