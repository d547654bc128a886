// RenderFixture: an engine on the virtual clock drawing headless into a
// 540 x 960 software surface (half the 1080 x 1920 canvas), with a main
// camera of orthographic size 5 on a black background: the world origin is
// pixel (270, 480) and one world unit is 96 pixels. The renderer goes before
// the engine, so the shared texture cache meets a renderer that is gone.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace rendertest {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kCenterX = 270, kCenterY = 480;
constexpr float kPixelsPerUnit = 96;

// An opaque width x height picture of one colour.
inline engine::SurfacePtr SolidSurface(engine::Color32 c, int width = 16, int height = 16) {
  engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  return s;
}

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    engine.AddSystem(&renderer);
    camera = &engine::SceneObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
  }
  const engine::Texture* Solid(const std::string& name, engine::Color32 c) {
    return engine::TextureCache::Shared().Get(name, [c] { return SolidSurface(c); });
  }
  engine::SpriteRenderer& Sprite(const std::string& name, const engine::Texture* texture, engine::Vec3 at,
                                 engine::Vec2 size = {1, 1}) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.transform().SetPosition(at);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.texture = texture;
    sprite.size = size;
    return sprite;
  }
  engine::Color32 Pixel(int x, int y) const { return renderer.PixelAt(x, y); }

  engine::Engine engine;
  engine::Renderer renderer{kWidth, kHeight};
  engine::Camera* camera = nullptr;
};

}  // namespace rendertest
