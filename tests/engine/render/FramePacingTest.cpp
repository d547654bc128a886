// Smooth motion at any display rate: a body moving at a steady speed, drawn
// at its interpolated position, advances the same number of pixels every
// frame at 60, 120 and 144 Hz, although physics steps at a fixed 50 Hz.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

class FramePacingTest : public RenderFixture, public ::testing::WithParamInterface<int> {
 protected:
  FramePacingTest() { engine.AddSystem(&world); }
  ~FramePacingTest() override { engine.RemoveSystem(&world); }

  // Centre of the drawn sprite on the output row through the world origin.
  float DrawnCentreX() const {
    int first = -1, last = -1;
    for (int x = 0; x < kWidth; ++x) {
      if (Pixel(x, kCenterY).r > 128) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return first < 0 ? -1.0f : (first + last) / 2.0f;
  }

  engine::PhysicsWorld world;
};

TEST_P(FramePacingTest, DrawnPositionsAdvanceEvenly) {
  const int hz = GetParam();
  const float speed = 6.0f;  // world units per second
  engine::SpriteRenderer& sprite = Sprite("Puck", Solid("white", {255, 255, 255, 255}), {-2, 0, 0});
  auto& body = sprite.gameObject().AddComponent<engine::RigidBody2D>();
  sprite.gameObject().AddComponent<engine::CircleCollider>().radius = 0.5f;
  engine::Ref<engine::RigidBody2D> bodyRef(body);
  sprite.positionSource = [bodyRef] { return engine::Vec3(bodyRef->InterpolatedPosition()); };

  const float dt = 1.0f / static_cast<float>(hz);
  engine.RunFrame(dt);
  body.SetVelocity({speed, 0});
  for (int i = 0; i < 10; ++i) engine.RunFrame(dt);  // under way

  std::vector<float> centres;
  for (int i = 0; i < hz / 2; ++i) {  // half a second
    engine.RunFrame(dt);
    centres.push_back(DrawnCentreX());
  }
  const float expected = speed * dt * kPixelsPerUnit;  // 9.6, 4.8, 4.0 px
  for (size_t i = 1; i < centres.size(); ++i) {
    float advance = centres[i] - centres[i - 1];
    // Output pixels are whole: each frame lands within a pixel of the even advance.
    EXPECT_NEAR(advance, expected, 1.01f) << "frame " << i << " at " << hz << " Hz";
  }
  EXPECT_NEAR(centres.back() - centres.front(), expected * static_cast<float>(centres.size() - 1), 1.01f);
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, FramePacingTest, ::testing::Values(60, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Hz"; });

}  // namespace
