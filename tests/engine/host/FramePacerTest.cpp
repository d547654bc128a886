// The frame pacer on a clock of its own: frames due on an even grid at the
// target rate, a fresh grid after a stall, no waiting when the display paces.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/FramePacer.h"

namespace {

struct FakeClock {
  double now = 10.0;
  std::vector<double> frames;  // when each Wait returned
};

TEST(FramePacer, KeepsAnEvenGridAndStartsAfreshAfterAStall) {
  FakeClock clock;
  engine::FramePacer pacer([&] { return clock.now += 0.0001; }, [&](double s) { clock.now += s; });
  for (int i = 0; i < 5; ++i) {
    clock.now += 0.004;  // the frame's own work
    pacer.Wait(60);
    clock.frames.push_back(clock.now);
  }
  for (size_t i = 1; i < clock.frames.size(); ++i) {
    EXPECT_NEAR(clock.frames[i] - clock.frames[i - 1], 1.0 / 60, 0.0003) << "frame " << i;
  }
  clock.now += 0.5;  // a stall: no burst of frames to catch up
  double stallEnd = clock.now;
  pacer.Wait(60);
  double afterStall = clock.now;
  EXPECT_LT(afterStall - stallEnd, 0.001) << "the frame after a stall is late already: it is not held";
  pacer.Wait(60);
  EXPECT_NEAR(clock.now - afterStall, 1.0 / 60, 0.0003);
}

TEST(FramePacer, HoldsNoFrameLateAlready) {
  // The first frame, and the one after a frame longer than a period (a scene
  // being built), start at once; the grid goes on from there.
  FakeClock clock;
  engine::FramePacer pacer([&] { return clock.now += 0.0001; }, [&](double s) { clock.now += s; });
  std::vector<double> meant;  // the wait each Wait says it meant
  for (double work : {0.004, 0.030, 0.004, 0.004}) {
    const double before = clock.now;
    clock.now += work;
    meant.push_back(pacer.Wait(60));
    clock.frames.push_back(clock.now - before);
  }
  EXPECT_LT(clock.frames[0], 0.0045) << "first frame";
  EXPECT_LT(clock.frames[1], 0.0305) << "a 30 ms frame";
  EXPECT_NEAR(clock.frames[2], 1.0 / 60, 0.0003);
  EXPECT_NEAR(clock.frames[3], 1.0 / 60, 0.0003);
  EXPECT_EQ(meant[0], 0) << "a frame let through meant no wait";
  EXPECT_EQ(meant[1], 0);
  EXPECT_NEAR(meant[2], 1.0 / 60 - 0.004, 0.0003) << "the rest of the period";
  EXPECT_NEAR(meant[3], 1.0 / 60 - 0.004, 0.0003);
}

TEST(FramePacer, LetsFramesThroughWhenTheDisplayPacesThem) {
  FakeClock clock;
  int sleeps = 0;
  engine::FramePacer pacer([&] { return clock.now; }, [&](double) { ++sleeps; });
  pacer.SetDisplayPaced(true);
  for (int i = 0; i < 3; ++i) pacer.Wait(60);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(clock.now, 10.0);
}

}  // namespace
