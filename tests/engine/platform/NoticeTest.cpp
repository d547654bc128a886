// A notice line: drawn over the top of the game while it shows, gone after
// its seconds, one at a time, and it takes no presses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/host/Host.h"
#include "engine/platform/Notice.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The sum of the pixels over the strip's band (near the top of a 540 x 960 picture).
long StripInk(Host& host) {
  long sum = 0;
  for (int x = 40; x < 500; x += 4) {
    for (int y = 135, end = 155; y < end; y += 2) {
      const Color32 c = host.renderer().PixelAt(x, y);
      sum += c.r + c.g + c.b;
    }
  }
  return sum;
}

TEST(Notice, ShowsALineOverTheTopForItsSecondsThenGoes) {
  HostOptions options;
  options.memoryPrefs = true;
  Host host(options);
  host.RunFrame();
  const long before = StripInk(host);
  Notice::Show("Progress can't be saved in this browser");
  Notice::Show("Your progress is not being saved");  // replaces the first
  const int frames = static_cast<int>(std::lround(Notice::kSeconds * 60));
  for (int i = 0; i < 60; ++i) host.RunFrame();
  EXPECT_EQ(Notice::Showing(), "Your progress is not being saved");
  EXPECT_GT(StripInk(host), before + 1000) << "the strip and its text are drawn";
  for (int i = 60; i < frames + 30; ++i) host.RunFrame();
  EXPECT_EQ(Notice::Showing(), "");
  EXPECT_EQ(StripInk(host), before) << "nothing of it is left";
}

}  // namespace
}  // namespace engine
