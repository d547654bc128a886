// The texture cache: lazy, made once per name and renderer, failures logged
// once, release before the renderer goes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::TextureCache;

class TextureCacheTest : public RenderFixture {};

TEST_F(TextureCacheTest, MakesEachNameOnceOnFirstUse) {
  TextureCache cache;
  int made = 0;
  auto factory = [&made] {
    ++made;
    return SolidSurface({1, 2, 3, 255}, 40, 24);
  };
  // Find only looks: it takes no factory, so asking for an unknown name makes nothing.
  EXPECT_EQ(cache.Find(renderer.sdl(), "a"), nullptr);
  const engine::Texture* a = cache.Get("a", factory);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 40);
  EXPECT_EQ(a->height(), 24);
  EXPECT_EQ(a->renderer(), renderer.sdl());
  EXPECT_EQ(cache.Get("a", factory), a);
  EXPECT_EQ(cache.Find(renderer.sdl(), "a"), a);
  EXPECT_EQ(made, 1);

  const engine::Texture* b = cache.Get("b", factory);
  EXPECT_NE(b, a);
  EXPECT_EQ(made, 2);

  // Drops the textures made for this renderer, so a and b must not be used afterwards; the next
  // Get for "a" paints again and takes made from 2 to 3.
  cache.ReleaseRenderer(renderer.sdl());
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_NE(cache.Get("a", factory), nullptr);
  EXPECT_EQ(made, 3);
  cache.Clear();
}

TEST_F(TextureCacheTest, AnEmptyPictureIsLoggedOnceAndNotRetriedUntilCleared) {
  TextureCache cache;
  LogCapture log;
  int calls = 0;
  auto broken = [&calls] {
    ++calls;
    // An empty pointer is how a factory reports failure. The cache remembers the name as failed,
    // so the second Get neither calls it nor logs again, until Clear forgets the failure and calls
    // reaches 2.
    return engine::SurfacePtr();
  };
  EXPECT_EQ(cache.Get("table/broken", broken), nullptr);
  EXPECT_EQ(cache.Get("table/broken", broken), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"table/broken\""), 1);

  cache.Clear();
  EXPECT_EQ(cache.Get("table/broken", broken), nullptr);
  EXPECT_EQ(calls, 2);
}

TEST(TextureCacheShutdown, TheSharedCacheGoesWithItsRun) {
  // Declared outside the loop so that it outlives both engines, which lets the engine's end
  // destroy textures on a living renderer.
  engine::Renderer renderer(64, 64);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto engine = std::make_unique<engine::Engine>();
    engine->AddSystem(&renderer);
    TextureCache& shared = TextureCache::Shared();
    EXPECT_EQ(shared.size(), 0u) << "a run starts with an empty cache";
    int made = 0;
    ASSERT_NE(shared.Get("sprite", [&made] {
      ++made;
      return SolidSurface({255, 0, 0, 255});
    }), nullptr);
    EXPECT_EQ(made, 1) << "painted afresh in every run";
    EXPECT_EQ(shared.size(), 1u);
    // Takes the shared cache with it, so the reference shared dangles from here. SharedIfMade is
    // asked because Shared would make a new one.
    engine.reset();  // the renderer is still there: its textures are destroyed
    EXPECT_EQ(TextureCache::SharedIfMade(), nullptr);
  }
}

// A run that draws nothing asks for pictures too; it gets none, quietly, and
// nothing is painted for it.
TEST(TextureCacheWithoutRenderer, GivesNothingAndPaintsNothing) {
  // The precondition of the test: with a current renderer, Get would call the factory.
  ASSERT_EQ(engine::Renderer::Current(), nullptr);
  TextureCache cache;
  LogCapture log;
  int calls = 0;
  auto factory = [&calls] {
    ++calls;
    return SolidSurface({255, 255, 255, 255});
  };
  EXPECT_EQ(cache.Get("puck", factory), nullptr);
  EXPECT_EQ(cache.Get("puck", factory), nullptr);
  // Get looks for a renderer before it calls the factory, and a missing one is not logged as an
  // error, unlike an empty picture.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace rendertest
