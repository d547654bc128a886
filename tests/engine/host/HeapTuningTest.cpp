// What a run gives back to the system when pictures go: a screen's worth of
// large buffers freed while pictures made after them live on, after an
// earlier screen's had come and gone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/host/Host.h"
#include "engine/render/Texture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A w x h picture with every pixel written, as a painted one has.
engine::SurfacePtr Painted(int w, int h) {
  engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (s) std::memset(s->pixels, 0x7f, static_cast<size_t>(s->pitch) * s->h);
  return s;
}

TEST(HeapTuningTest, AClosedScreensPicturesGoBackToTheSystemWhileLaterOnesLive) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory on purpose";
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);
  // An earlier screen's large picture, made and let go.
  Painted(540, 960).reset();
  const double before = ResidentMb();
  std::vector<engine::SurfacePtr> screen;
  for (int i = 0; i < 40; ++i) screen.push_back(Painted(400 + 2 * i, 600));  // about 38 MB
  const engine::SurfacePtr later = Painted(64, 64);
  ASSERT_GT(ResidentMb() - before, 30);
  screen.clear();
  EXPECT_LT(ResidentMb() - before, 4) << "MB still held after the screen's pictures were freed";
}

}  // namespace
