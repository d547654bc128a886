// The tween module on the engine's virtual clock (every frame 1/60 s).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/ScaleTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::PathTween;
using engine::PlayTween;
using engine::ScaleTween;
using engine::SceneObject;
using engine::Sequence;
using engine::Time;
using engine::Vec3;

constexpr int kFramesPerSecond = 60;

float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { engine.AddSystem(&tweens); }

  // Runs frames for `seconds` of frame time.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

  engine::TweenSystem tweens;  // outlives the engine's last frame
  engine::Engine engine;
};

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
    SCOPED_TRACE(static_cast<int>(ease));
    // Exact ends matter because a tween whose ease ends at 1 can land on its target value itself,
    // which later tests compare with EXPECT_EQ.
    EXPECT_FLOAT_EQ(engine::ApplyEase(ease, 0), 0);
    EXPECT_FLOAT_EQ(engine::ApplyEase(ease, 1), 1);
  }
  EXPECT_GT(engine::ApplyEase(engine::kDefaultEase, 0.5f), 0.5f);  // the default eases out
}

TEST(TweenPath, WalksByLengthOverUnevenSegments) {
  // A short first segment and one almost four times as long: walking by curve
  // parameter would cover the first one at a quarter of the speed.
  engine::CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {6, 0, 0}}, 10);
  constexpr int kSteps = 50;
  float shortest = std::numeric_limits<float>::max(), longest = 0;
  for (int i = 0; i < kSteps; ++i) {
    // Straight distance between points one fiftieth of the way apart. At even speed these are
    // nearly equal, so fifty times the longest also comes close to the path's length.
    float step = Distance(path.PointAt(static_cast<float>(i) / kSteps), path.PointAt(static_cast<float>(i + 1) / kSteps));
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  // Walking by curve parameter would bring this ratio nearer to that of the segments themselves,
  // about 5.1 to 1.4.
  EXPECT_LT(longest / shortest, 1.1f);
  EXPECT_NEAR(longest * kSteps, path.length(), path.length() * 0.1f);
  EXPECT_EQ(path.PointAt(0), (Vec3{0, 0, 0}));
  EXPECT_EQ(path.PointAt(1), (Vec3{6, 0, 0}));
}

TEST(TweenPath, RejectsTooFewPointsAndNoResolution) {
  EXPECT_THROW(engine::CatmullRomPath({{1, 2, 3}}, 10), std::invalid_argument);
  EXPECT_THROW(engine::CatmullRomPath({{0, 0, 0}, {1, 0, 0}}, 0), std::invalid_argument);
}

TEST_F(TweenTest, PathTweenPassesThroughTheMiddlePointAndEndsExactlyAtTheLast) {
  SceneObject& item = SceneObject::Create("Item");
  // Mirror-symmetric about x = 1, so the middle point lies at half the length.
  const Vec3 a{0, 0, 0}, b{1, 2, 0.5f}, c{2, 0, 0};
  auto path = std::make_unique<PathTween>(item.transform(), std::vector<Vec3>{a, b, c}, 1.0f, 10);
  path->SetEase(Ease::Linear);
  bool arrived = false;
  path->OnComplete([&] { arrived = true; });
  auto handle = PlayTween(std::move(path));

  engine.RunFrame();  // first update: at the start
  EXPECT_EQ(item.transform().position(), a);
  float closestToMiddle = std::numeric_limits<float>::max();
  // The first update counts as time 0, so these are frames 1 to 59, and frame 30, at half a
  // second, is the one that meets b. Frame 60 is left for the arrival below.
  for (int frame = 1; frame < kFramesPerSecond; ++frame) {
    engine.RunFrame();
    closestToMiddle = std::min(closestToMiddle, Distance(item.transform().position(), b));
  }
  EXPECT_LT(closestToMiddle, 1e-3f);
  EXPECT_FALSE(arrived);
  EXPECT_NE(item.transform().position(), c);

  engine.RunFrame();  // one second after the first update
  EXPECT_TRUE(arrived);
  EXPECT_EQ(item.transform().position(), c);
  EXPECT_FALSE(handle.IsPlaying());
  engine.RunFrames(5);
  EXPECT_EQ(item.transform().position(), c);
}

TEST_F(TweenTest, UnscaledSequenceRunsWhileTheGameIsFrozen) {
  SceneObject& unscaledTarget = SceneObject::Create("Unscaled");
  SceneObject& scaledTarget = SceneObject::Create("Scaled");
  bool unscaledDone = false, scaledDone = false;
  // Builds a one-second growth to double size. The callback refers to the caller's flag through
  // done, so the flag must live for as long as the sequence can complete.
  auto make = [](SceneObject& target, bool unscaled, bool& done) {
    auto sequence = std::make_unique<Sequence>();
    sequence->Append(std::make_unique<ScaleTween>(target.transform(), Vec3{2, 2, 2}, 1.0f));
    sequence->SetUpdate(unscaled);
    sequence->OnComplete([&done] { done = true; });
    return sequence;
  };
  PlayTween(make(unscaledTarget, true, unscaledDone));
  PlayTween(make(scaledTarget, false, scaledDone));

  // Set before the first frame, so the scaled sequence gets no time at all and its target keeps
  // scale 1, while 90 frames carry the unscaled one past its end.
  Time::SetTimeScale(0);
  RunSeconds(1.5);
  EXPECT_TRUE(unscaledDone);
  EXPECT_EQ(unscaledTarget.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(scaledTarget.transform().localScale(), (Vec3{1, 1, 1}));

  Time::SetTimeScale(1);
  // This is 66 frames: 60 for the tween and a few to spare for its start.
  RunSeconds(1.1);
  EXPECT_TRUE(scaledDone);
  EXPECT_EQ(scaledTarget.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, CallbacksFireOnceInTimelineOrderAtTheirPositions) {
  SceneObject& target = SceneObject::Create("Counter");
  std::vector<std::pair<std::string, double>> log;  // name, seconds since the first update
  // Negative means not started. The first callback to fire sets the zero, so the times logged do
  // not depend on the frame where play began.
  double start = -1;
  auto mark = [&](const std::string& name) {
    return [&, name] {
      if (start < 0) start = Time::time();
      log.emplace_back(name, Time::time() - start);
    };
  };
  // On the timeline, grow runs from 0 to 0.3 and shrink from 0.3 to 0.6, where "shrunk" is
  // appended, and the interval stretches the end to 1.0. "quarter" is added after "shrunk" yet
  // fires second, because position decides and not the order of building.
  auto sequence = std::make_unique<Sequence>();
  sequence->AppendCallback(mark("start"));
  auto grow = std::make_unique<ScaleTween>(target.transform(), Vec3{1.3f, 1.3f, 1.3f}, 0.3f);
  grow->OnComplete(mark("grown"));
  sequence->Append(std::move(grow));
  auto shrink = std::make_unique<ScaleTween>(target.transform(), Vec3{1, 1, 1}, 0.3f);
  shrink->SetEase(Ease::Linear);
  sequence->Append(std::move(shrink));
  sequence->AppendCallback(mark("shrunk"));
  sequence->InsertCallback(0.15f, mark("quarter"));
  sequence->AppendInterval(0.4f);
  sequence->OnComplete(mark("complete"));
  PlayTween(std::move(sequence));

  // 19 frames: the first is time 0 and the other 18 make 0.3 seconds. Nine more reach 0.45,
  // halfway through the shrink, where a linear ease gives 1.3 - 0.15 = 1.15.
  RunSeconds(0.3 + 1.0 / kFramesPerSecond);
  // Halfway back down: the second tween starts from the grown scale.
  RunSeconds(0.15);
  EXPECT_NEAR(target.transform().localScale().x, 1.15f, 0.01f);
  RunSeconds(1.5);

  const std::vector<std::pair<std::string, double>> expected = {
      {"start", 0}, {"quarter", 0.15}, {"grown", 0.3}, {"shrunk", 0.6}, {"complete", 1.0}};
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log[i].first, expected[i].first);
    // A callback can fire only on a frame, so it may come up to one frame after its position; the
    // tiny extra absorbs rounding.
    EXPECT_NEAR(log[i].second, expected[i].second, 1.0 / kFramesPerSecond + 1e-6) << log[i].first;
  }
  EXPECT_EQ(target.transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, KillStopsWithoutCompletionAlsoFromItsOwnCallback) {
  SceneObject& target = SceneObject::Create("Target");
  bool completed = false, lateCallback = false;
  auto grow = std::make_unique<ScaleTween>(target.transform(), Vec3{3, 3, 3}, 1.0f);
  grow->OnComplete([&] { completed = true; });
  auto handle = PlayTween(std::move(grow));
  RunSeconds(0.5);
  handle.Kill();
  // Read after Kill and compared again a second later, to show that the tween no longer writes to
  // its target.
  Vec3 held = target.transform().localScale();
  RunSeconds(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(handle.IsPlaying());
  EXPECT_EQ(target.transform().localScale(), held);

  engine::TweenHandle self;
  auto sequence = std::make_unique<Sequence>();
  // Captures self by reference, since the handle is filled in only when PlayTween returns; by 0.2
  // seconds it is valid. The second callback has the same position and was inserted later, so it
  // comes after the kill and must not fire.
  sequence->InsertCallback(0.2f, [&] { self.Kill(); });
  sequence->InsertCallback(0.2f, [&] { lateCallback = true; });
  sequence->OnComplete([&] { completed = true; });
  self = PlayTween(std::move(sequence));
  RunSeconds(1);
  EXPECT_FALSE(lateCallback);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenSilentlyAndTheSequenceGoesOn) {
  SceneObject& item = SceneObject::Create("Item");
  bool arrived = false, later = false, completed = false;
  auto path = std::make_unique<PathTween>(item.transform(), std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f);
  path->OnComplete([&] { arrived = true; });
  auto sequence = std::make_unique<Sequence>();
  // The path would end at 1.0. Its item is destroyed at 0.5, so it falls silent without
  // completing, but the callback at 1.5 and the sequence's own completion still follow.
  sequence->Insert(0, std::move(path));
  sequence->InsertCallback(1.5f, [&] { later = true; });
  sequence->OnComplete([&] { completed = true; });
  PlayTween(std::move(sequence));

  SceneObject& other = SceneObject::Create("Other");
  auto orphan = std::make_unique<ScaleTween>(other.transform(), Vec3{2, 2, 2}, 1.0f);
  bool orphanCompleted = false;
  orphan->OnComplete([&] { orphanCompleted = true; });
  // This tween plays on its own rather than inside a sequence, so losing its target ends it as a
  // whole and its handle stops playing.
  auto orphanHandle = PlayTween(std::move(orphan));

  RunSeconds(0.5);
  engine.Destroy(item);
  engine.DestroyImmediate(other);
  RunSeconds(2);
  EXPECT_FALSE(arrived);
  EXPECT_TRUE(later);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(orphanCompleted);
  EXPECT_FALSE(orphanHandle.IsPlaying());
  EXPECT_EQ(tweens.playingCount(), 0u);
}

TEST_F(TweenTest, LinkedSequenceStopsWithItsOwner) {
  SceneObject& owner = SceneObject::Create("EffectManager");
  bool called = false;
  auto sequence = std::make_unique<Sequence>();
  sequence->InsertCallback(0.5f, [&] { called = true; });
  // The sequence holds only a callback and has no target whose loss could stop it; the link is
  // what ties it to owner, destroyed at 0.2, before the callback's 0.5.
  sequence->SetLink(owner);
  PlayTween(std::move(sequence));
  RunSeconds(0.2);
  engine.DestroyImmediate(owner);
  RunSeconds(1);
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, BadBuildsAreRefused) {
  auto sequence = std::make_unique<Sequence>();
  // Ownership passes to PlayTween, so a plain pointer is kept. It stays valid for the check
  // because the one-second interval is far from over after one frame.
  Sequence* raw = sequence.get();
  sequence->AppendInterval(1);
  PlayTween(std::move(sequence));
  engine.RunFrame();
  // A sequence that is already playing can no longer be extended.
  EXPECT_THROW(raw->AppendCallback([] {}), std::logic_error);
  EXPECT_THROW(Sequence().Insert(-1, std::make_unique<Sequence>()), std::invalid_argument);
  EXPECT_THROW(Sequence().Append(nullptr), std::invalid_argument);
  EXPECT_THROW(ScaleTween(SceneObject::Create("x").transform(), {1, 1, 1}, -1), std::invalid_argument);
  EXPECT_THROW(PlayTween(nullptr), std::invalid_argument);
}

TEST(TweenSystemMissing, PlayWithoutASystemSaysSo) {
  // This test has no fixture and so no tween system; the tween itself is valid, which leaves the
  // missing system as the cause.
  EXPECT_THROW(PlayTween(std::make_unique<Sequence>()), std::logic_error);
}

}  // namespace
