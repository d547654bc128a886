// Animation clips and the Animator: track sampling and writes, event crossings,
// triggers and bools, game time against unscaled time, callbacks that end the
// animator, and the interface alpha that Alpha tracks drive.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/core/UiRect.h"

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimProperty;
using engine::Interpolation;
using engine::Keyframe;
using engine::SceneObject;

// Game time that one engine frame adds in these tests, so 30 frames make half a second.
constexpr float kFrame = 1.0f / 60.0f;

// Writes every event it receives into a shared list, as "<label>:<event>".
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
 public:
  // The list is borrowed and must outlive this component.
  EventLog(std::vector<std::string>* out, std::string label) : out_(out), label_(std::move(label)) {}
  void OnAnimationEvent(const std::string& name) override {
    // Recorded before the hook runs, because no member may be touched once the hook has destroyed
    // this component.
    out_->push_back(label_ + ":" + name);
    if (!onEvent) return;
    auto call = onEvent;  // a copy: the call may destroy this component
    call(name);
  }
  // Optional hook called after an event is recorded; the destruction cases use it to act from
  // inside the delivery.
  std::function<void(const std::string&)> onEvent;

 private:
  std::vector<std::string>* out_;
  std::string label_;
};

// Gives each test a fresh engine with an animation system attached, and one list that collects
// events in the order they arrive.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { engine.AddSystem(&animation); }

  SceneObject& Root(const std::string& name) { return SceneObject::Create(name); }
  // Listens for `names` on `animator`, writing "<name>" into `fired`.
  void Listen(Animator& animator, const std::vector<std::string>& names) {
    // Each listener captures its own copy of the name, since the loop variable refers into a list
    // that is often a temporary.
    for (const std::string& n : names) animator.AddEventListener(n, [this, n] { fired.push_back(n); });
  }
  // A clip without tracks or events; with length 0 it serves as a resting state.
  static AnimationClip Clip(const std::string& name, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    return clip;
  }

  // Declared before the engine and so destroyed after it, which keeps the list alive for as long
  // as components and listeners can write to it.
  std::vector<std::string> fired;
  // The animation system is built from the engine, so the engine has to be declared first.
  engine::Engine engine;
  engine::AnimationSystem animation{engine};
};

TEST(AnimationTrackTest, SamplesBetweenAndBeyondKeys) {
  struct Case {
    Interpolation interpolation;
    AnimProperty property;
    float time;
    float expected;
  };
  // Keys: 0 at t=1, 10 at t=2, 4 at t=4.
  const std::vector<Case> cases = {
      {Interpolation::Linear, AnimProperty::Alpha, 0.0f, 0.0f},    // before the first key: first value
      {Interpolation::Linear, AnimProperty::Alpha, 1.0f, 0.0f},
      {Interpolation::Linear, AnimProperty::Alpha, 1.25f, 2.5f},
      {Interpolation::Linear, AnimProperty::Alpha, 2.0f, 10.0f},   // exactly on a key
      {Interpolation::Linear, AnimProperty::Alpha, 3.0f, 7.0f},
      {Interpolation::Linear, AnimProperty::Alpha, 9.0f, 4.0f},    // after the last key: last value
      {Interpolation::Smooth, AnimProperty::Alpha, 1.25f, 1.5625f},  // 10 * smoothstep(0.25)
      {Interpolation::Smooth, AnimProperty::Alpha, 1.5f, 5.0f},
      {Interpolation::Smooth, AnimProperty::Alpha, 3.5f, 4.9375f},   // 10 - 6 * smoothstep(0.75)
      {Interpolation::Step, AnimProperty::Alpha, 1.99f, 0.0f},
      {Interpolation::Step, AnimProperty::Alpha, 3.9f, 10.0f},
      {Interpolation::Linear, AnimProperty::Active, 1.99f, 0.0f},  // Active is always stepped
      {Interpolation::Linear, AnimProperty::Active, 2.0f, 10.0f},
  };
  for (const Case& c : cases) {
    engine::AnimationTrack track;
    track.property = c.property;
    track.interpolation = c.interpolation;
    // The segments last one and two seconds, so the fraction must be taken over the segment's own
    // length: at t = 3 it is 0.5, giving 10 - 6 * 0.5 = 7.
    track.keys = {{1, 0}, {2, 10}, {4, 4}};
    EXPECT_NEAR(track.Sample(c.time), c.expected, 1e-4f)
        << "interpolation " << static_cast<int>(c.interpolation) << ", property " << static_cast<int>(c.property)
        << ", t = " << c.time;
  }
}

TEST(AnimationClipTest, ClipBuildersSortAndValidateRejectsFaults) {
  AnimationClip clip;
  clip.name = "Banner";
  clip.length = 1;
  // Keys and events are added out of time order on purpose, with two events sharing time 1 to show
  // that the sort is stable.
  clip.Track("", AnimProperty::Alpha, {{1, 1}, {0, 0}}).Event(1, "End").Event(0, "Start").Event(1, "After");
  clip.Validate();
  EXPECT_EQ(clip.tracks[0].keys.front().time, 0);
  ASSERT_EQ(clip.events.size(), 3u);
  EXPECT_EQ(clip.events[0].name, "Start");
  EXPECT_EQ(clip.events[1].name, "End");  // equal times keep the order they were added
  EXPECT_EQ(clip.events[2].name, "After");

  // One planted fault: spoil puts it into a valid clip, and message is a fragment that the
  // exception's text must contain.
  struct Bad {
    std::string what;
    std::function<void(AnimationClip&)> spoil;
    std::string message;
  };
  const std::vector<Bad> bad = {
      {"event past the end", [](AnimationClip& c) { c.Event(1.5f, "Late"); }, "event \"Late\""},
      {"negative length", [](AnimationClip& c) { c.length = -1; }, "length"},
      {"track without keys", [](AnimationClip& c) { c.Track("Label", AnimProperty::Scale, {}); }, "no keys"},
      {"custom without setter", [](AnimationClip& c) { c.Custom(nullptr, {{0, 1}}); }, "no setter"},
      {"key past the end", [](AnimationClip& c) { c.Track("", AnimProperty::Rotation, {{2, 1}}); }, "outside"},
  };
  for (const Bad& b : bad) {
    // Each case starts from a new copy, so it carries exactly one fault.
    AnimationClip spoilt = clip;
    b.spoil(spoilt);
    try {
      spoilt.Validate();
      // Reached only when Validate let the fault through.
      ADD_FAILURE() << b.what << " was accepted";
    } catch (const std::invalid_argument& e) {
      // The text has to name the clip as well as the fault.
      std::string text = e.what();
      EXPECT_NE(text.find("\"Banner\""), std::string::npos) << text;
      EXPECT_NE(text.find(b.message), std::string::npos) << b.what << ": " << text;
    }
  }
}

TEST_F(AnimatorTest, TracksWriteTheirPropertiesOnTheNamedObjects) {
  SceneObject& root = Root("Screen");
  SceneObject& panel = SceneObject::Create("Panel", &root);
  SceneObject& label = SceneObject::Create("Label", &panel);
  // Only Label gets a UiRect, so the same OffsetY property is tried on an object with one and on
  // Panel, which has none.
  engine::UiRect& labelRect = label.AddComponent<engine::UiRect>();
  SceneObject& hidden = SceneObject::Create("Hidden", &root);
  // A value the track does not produce, so a setter that never ran is noticed.
  float custom = -1;

  AnimationClip clip = Clip("Pose", 1);
  // Paths are relative to the animator's object, with the empty path meaning that object itself. A
  // single key holds its value at any time, so one frame is enough, and the differing values show
  // up a write to the wrong property.
  clip.Track("", AnimProperty::Alpha, {{0, 0.25f}})
      .Track("Panel", AnimProperty::Scale, {{0, 2}})
      .Track("Panel/Label", AnimProperty::ScaleX, {{0, 3}})
      .Track("Panel/Label", AnimProperty::ScaleY, {{0, 4}})
      .Track("Panel/Label", AnimProperty::OffsetX, {{0, 120}})
      .Track("Panel/Label", AnimProperty::OffsetY, {{0, -40}})
      .Track("Panel", AnimProperty::OffsetY, {{0, 1.5f}})
      .Track("Panel", AnimProperty::Rotation, {{0, 30}})
      .Track("Hidden", AnimProperty::Active, {{0, 0}})
      .Custom([&](float v) { custom = v; }, {{0, 7}});
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Pose", clip);
  engine.RunFrame();

  ASSERT_NE(root.GetComponent<engine::CanvasGroup>(), nullptr);  // added for the Alpha track
  EXPECT_FLOAT_EQ(root.GetComponent<engine::CanvasGroup>()->alpha, 0.25f);
  EXPECT_FLOAT_EQ(panel.transform().localScale().x, 2);
  EXPECT_FLOAT_EQ(panel.transform().localScale().y, 2);
  EXPECT_FLOAT_EQ(label.transform().localScale().x, 3);
  EXPECT_FLOAT_EQ(label.transform().localScale().y, 4);
  EXPECT_EQ(labelRect.anchoredPosition, engine::Vec2(120, -40));  // interface object: anchored position
  EXPECT_EQ(label.transform().localPosition(), engine::Vec3());
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 1.5f);     // world object: local position
  EXPECT_FLOAT_EQ(panel.transform().localRotation(), 30);
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_FLOAT_EQ(custom, 7);
}

TEST_F(AnimatorTest, MissingTargetIsReportedOnceAndOtherTracksStillPlay) {
  engine::LogCapture capture;
  SceneObject& root = Root("Screen");
  AnimationClip clip = Clip("Show", 1);
  clip.Track("Nope", AnimProperty::Scale, {{0, 2}}).Track("", AnimProperty::Rotation, {{0, 0}, {1, 90}});
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Show", clip);
  // The first frame enters the state at time 0 and the other 30 advance it to 0.5 s, halfway from
  // 0 to 90 degrees. A warning on each evaluation would count 31 here.
  engine.RunFrames(31);
  EXPECT_EQ(capture.CountContaining(engine::LogLevel::Warning, "\"Nope\""), 1);
  EXPECT_NEAR(root.transform().localRotation(), 45, 0.01f);
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingInTimeOrderIncludingStartAndEnd) {
  SceneObject& root = Root("Goal");
  // The receiver component gets every event of the clip, while listeners get only the names they
  // asked for. That is why "mid2" appears once, and why "receiver:" entries come before the
  // listener's own.
  root.AddComponent<EventLog>(&fired, "receiver");
  AnimationClip clip = Clip("Glow", 1);
  clip.Event(1, "end").Event(0.5f, "mid").Event(0, "start").Event(0.5f, "mid2");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Glow", clip);
  Listen(animator, {"start", "mid", "end"});

  // The first evaluation enters the default state and stays at time 0, so its 0.25 s step is not
  // played.
  animator.Evaluate(0.25f);  // entry: events at 0
  EXPECT_EQ(fired, (std::vector<std::string>{"receiver:start", "start"}));
  fired.clear();
  animator.Evaluate(0.25f);  // 0 -> 0.25: nothing
  // Landing exactly on an event's time counts as crossing it, and the next step, which starts
  // there, must not fire it again. Both events at 0.5 fire, in the order they were added.
  animator.Evaluate(0.25f);  // 0.25 -> 0.5
  EXPECT_EQ(fired, (std::vector<std::string>{"receiver:mid", "mid", "receiver:mid2"}));
  fired.clear();
  animator.Evaluate(0.5f);  // 0.5 -> 1, exactly the length
  EXPECT_EQ(fired, (std::vector<std::string>{"receiver:end", "end"}));
  fired.clear();
  for (int i = 0; i < 10; ++i) animator.Evaluate(0.25f);  // holds at the end
  EXPECT_TRUE(fired.empty());
  // The time goes on counting while the pose is held: 1 s of clip plus 10 steps of 0.25 s, over a
  // length of 1.
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 3.5f);

  // Through frames of 1/60 s the end still fires exactly once.
  animator.Play("Glow");
  // One frame enters the state and 119 advance it to about 1.98 s, well past the end, so a
  // repeated end event would show.
  engine.RunFrames(120);
  EXPECT_EQ(fired, (std::vector<std::string>{"receiver:start", "start", "receiver:mid", "mid", "receiver:mid2",
                                             "receiver:end", "end"}));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsOnEveryLoop) {
  SceneObject& root = Root("Pulse");
  AnimationClip clip = Clip("Pulse", 0.5f, true);
  clip.Event(0, "start").Event(0.25f, "mid").Event(0.5f, "end");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Pulse", clip);
  Listen(animator, {"start", "mid", "end"});

  animator.Evaluate(0);  // entry
  // 1.1 s over a length of 0.5 is 2.2 loops: ends fall at 0.5 and 1.0, and the third loop has
  // started but not reached its "mid" at 1.25.
  animator.Evaluate(1.1f);  // two whole loops and a bit, in one step
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end", "start"}));
  fired.clear();

  // Frame by frame over 1.5 s: three loops, each event three times, in order.
  animator.Play("Pulse");
  // The remaining 90 frames make 1.5 s, exactly three loops, so the last "start" belongs to a
  // fourth loop that has just begun.
  engine.RunFrames(91);  // the first frame enters the state
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "mid", "end", "start", "mid", "end", "start", "mid", "end",
                                             "start"}));
}

TEST_F(AnimatorTest, ShowTriggerPlaysTheClipAndItsEndEventFiresAfterItsLengthOfGameTime) {
  SceneObject& root = Root("MainMenuWindow");
  AnimationClip show = Clip("Show", 0.5f);
  show.Track("", AnimProperty::Alpha, {{0, 0}, {0.5f, 1}}).Event(0.5f, "Shown");
  Animator& animator = root.AddComponent<Animator>();
  // The first state added is the default one, so the animator rests here until the trigger is set.
  animator.AddState("Idle", Clip("Idle", 0));
  animator.AddState("Show", show);
  animator.AddTransition(Animator::kAnyState, "Show", AnimatorCondition::Trigger("Show"));
  // Negative means the event has not fired yet.
  double shownAt = -1;
  animator.AddEventListener("Shown", [&] { shownAt = engine::Time::time(); });

  engine.RunFrame();
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.SetTrigger("Show");
  // This frame takes the transition and enters Show at time 0, so alpha is still the first key's 0
  // and the clip's length is measured from here.
  engine.RunFrame();
  double triggeredAt = engine::Time::time();
  EXPECT_EQ(animator.currentState(), "Show");
  EXPECT_FALSE(animator.IsTriggerSet("Show"));  // consumed
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(root), 0);
  // 15 frames are 0.25 s, half of the clip.
  engine.RunFrames(15);
  EXPECT_NEAR(engine::EffectiveAlpha(root), 0.5f, 1e-4f);
  // That makes 29 frames since the trigger, one short of the 30 that fill 0.5 s, so the event must
  // still be outstanding.
  engine.RunFrames(14);
  EXPECT_LT(shownAt, 0);
  engine.RunFrame();
  ASSERT_GE(shownAt, 0);
  EXPECT_NEAR(shownAt - triggeredAt, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(root), 1);

  // Frozen game time holds a scaled animator where it is.
  animator.Play("Show");
  // The first frame restarts the clip and five advance it: 5/60 s over a length of 0.5 s is 10/60.
  // The 30 frozen frames must add nothing to that.
  engine.RunFrames(6);
  engine::Time::SetTimeScale(0);
  engine.RunFrames(30);
  EXPECT_NEAR(animator.normalizedTime(), 10 * kFrame, 1e-4f);
}

TEST_F(AnimatorTest, UnscaledAnimatorKeepsPlayingAtTimeScaleZero) {
  AnimationClip clip = Clip("Pause", 1);
  clip.Track("", AnimProperty::Scale, {{0, 0}, {1, 1}});
  SceneObject& scaledObject = Root("Scaled");
  SceneObject& unscaledObject = Root("Unscaled");
  Animator& scaled = scaledObject.AddComponent<Animator>();
  Animator& unscaled = unscaledObject.AddComponent<Animator>();
  unscaled.updateMode = engine::AnimatorUpdateMode::Unscaled;
  scaled.AddState("Pause", clip);
  unscaled.AddState("Pause", clip);

  engine::Time::SetTimeScale(0);
  engine.RunFrames(31);  // the first frame enters the state
  // The scaled animator did enter its state, since it wrote the first key's 0 over the default
  // scale, but its time stands still.
  EXPECT_FLOAT_EQ(scaledObject.transform().localScale().x, 0);
  EXPECT_NEAR(unscaledObject.transform().localScale().x, 0.5f, 1e-4f);
  engine::Time::SetTimeScale(1);
  // The scaled animator continues from where it stood instead of catching up: 30 frames bring it
  // to 0.5 while the unscaled one reaches 1.
  engine.RunFrames(30);
  EXPECT_NEAR(scaledObject.transform().localScale().x, 0.5f, 1e-4f);
  EXPECT_NEAR(unscaledObject.transform().localScale().x, 1, 1e-4f);
}

// Triggers stay set until a transition consumes them or they are reset: a
// "Hide" set while the screen is still hidden waits for the Show state and
// then closes the screen one evaluation later.
TEST_F(AnimatorTest, TriggerWaitsUntilAStateOffersItsTransition) {
  SceneObject& root = Root("PauseWindow");
  AnimationClip hide = Clip("Hide", 0.25f);
  hide.Event(0.25f, "Hidden");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Hidden", Clip("Hidden", 0));
  animator.AddState("Show", Clip("Show", 0.25f));
  animator.AddState("Hide", hide);
  animator.AddTransition("Hidden", "Show", AnimatorCondition::Trigger("Show"));
  animator.AddTransition("Show", "Hide", AnimatorCondition::Trigger("Hide"));
  // With no condition and an exit time, this transition is taken once the Hide clip has played
  // out.
  animator.AddTransition("Hide", "Hidden", AnimatorCondition::None(), /*exitTime=*/true);
  Listen(animator, {"Hidden"});

  animator.SetTrigger("Hide");
  // The Hidden state offers only the "Show" transition, so ten evaluations must neither act on
  // "Hide" nor drop it.
  engine.RunFrames(10);
  EXPECT_EQ(animator.currentState(), "Hidden");
  EXPECT_TRUE(animator.IsTriggerSet("Hide"));

  animator.SetTrigger("Show");
  engine.RunFrame();
  EXPECT_EQ(animator.currentState(), "Show");
  engine.RunFrame();  // one transition per evaluation: the waiting trigger fires now
  EXPECT_EQ(animator.currentState(), "Hide");
  EXPECT_FALSE(animator.IsTriggerSet("Hide"));
  // Hide lasts 0.25 s, or 15 frames after the one that entered it; 14 leave it just short of its
  // end.
  engine.RunFrames(14);
  EXPECT_EQ(animator.currentState(), "Hide");
  engine.RunFrame();  // the end of Hide: its end event, then the exit-time transition
  EXPECT_EQ(fired, std::vector<std::string>{"Hidden"});
  EXPECT_EQ(animator.currentState(), "Hidden");

  // A reset trigger is gone for good.
  animator.SetTrigger("Hide");
  animator.ResetTrigger("Hide");
  animator.SetTrigger("Show");
  // Were "Hide" still set, the first frame would enter Show and the second would leave it again.
  engine.RunFrames(3);
  EXPECT_EQ(animator.currentState(), "Show");
}

TEST_F(AnimatorTest, BoolTransitionsAndAnyStateNeverRestartTheCurrentState) {
  SceneObject& root = Root("CameraFader");
  AnimationClip black = Clip("Black", 0.5f);
  black.Track("", AnimProperty::Alpha, {{0, 0}, {0.5f, 1}});
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Clear", Clip("Clear", 0));
  animator.AddState("Black", black);
  // "Any state" covers Black too, and the bool stays true, so this condition holds on every frame.
  // Taking it again each time would pin alpha at 0.
  animator.AddTransition(Animator::kAnyState, "Black", AnimatorCondition::Bool("Black", true));
  animator.AddTransition("Black", "Clear", AnimatorCondition::Bool("Black", false));

  animator.SetBool("Black", true);
  // The bool is set before the first frame, so that frame already enters Black; the other 30 make
  // up its 0.5 s.
  engine.RunFrames(31);
  EXPECT_EQ(animator.currentState(), "Black");
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(root), 1);  // not restarted every frame while the bool holds
  EXPECT_TRUE(animator.GetBool("Black"));
  animator.SetBool("Black", false);
  engine.RunFrame();
  EXPECT_EQ(animator.currentState(), "Clear");
}

TEST_F(AnimatorTest, PlayRestartsTheCurrentStateAndEnableRestartsTheDefault) {
  SceneObject& root = Root("Counter");
  AnimationClip pulse = Clip("Pulse", 0.5f);
  // The event at time 0 fires on each entry into the state, so counting it counts the restarts.
  pulse.Track("", AnimProperty::Scale, {{0, 1}, {0.25f, 1.2f}, {0.5f, 1}}, Interpolation::Smooth).Event(0, "Pulse");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Idle", Clip("Idle", 0));
  animator.AddState("Pulse", pulse);
  Listen(animator, {"Pulse"});

  // Played before any frame has run, this takes the place of the default Idle state.
  animator.Play("Pulse");
  engine.RunFrames(10);
  EXPECT_GT(animator.normalizedTime(), 0.2f);
  // Unlike a transition from any state, an explicit Play of the current state starts it over.
  animator.Play(animator.currentState());
  engine.RunFrame();
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"Pulse", "Pulse"}));

  {
    engine::LogCapture capture;
    // An unknown name is logged as an error and leaves the current state playing; it does not
    // throw.
    animator.Play("Missing");
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "\"Missing\""), 1);
    EXPECT_EQ(animator.currentState(), "Pulse");
  }

  // Switching the object off and on brings back the default state, not the one that was playing.
  root.SetActive(false);
  root.SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, ActiveTrackDeactivatesAChildAndReactivationRestoresIt) {
  SceneObject& root = Root("ContinueWindow");
  SceneObject& content = SceneObject::Create("Content", &root);
  SceneObject& timer = SceneObject::Create("Timer", &content);
  AnimationClip close = Clip("Close", 0.5f);
  // Active is stepped, so the child stays on until the key at 0.5 s is reached.
  close.Track("Content/Timer", AnimProperty::Active, {{0, 1}, {0.5f, 0}});
  AnimationClip open = Clip("Open", 0);
  // A clip of length 0 still writes its key at 0 on entry; nothing else in this test switches the
  // timer back on.
  open.Track("Content/Timer", AnimProperty::Active, {{0, 1}});
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Open", open);
  animator.AddState("Close", close);
  animator.AddTransition(Animator::kAnyState, "Close", AnimatorCondition::Trigger("Hide"));

  animator.SetTrigger("Hide");
  // One frame to enter and 29 to play, about 0.483 s, so the child must still be active; the next
  // frame reaches the key.
  engine.RunFrames(30);
  EXPECT_TRUE(timer.activeSelf());
  engine.RunFrame();
  EXPECT_FALSE(timer.activeSelf());
  EXPECT_FALSE(timer.activeInHierarchy());

  // The "Hide" trigger was consumed on the way into Close, so coming back through the default
  // state does not close it again.
  root.SetActive(false);
  root.SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(animator.currentState(), "Open");
  EXPECT_TRUE(timer.activeInHierarchy());
}

TEST_F(AnimatorTest, SelfDeactivatingClipStillSendsItsEndEvent) {
  SceneObject& root = Root("FinishWindow");
  AnimationClip hide = Clip("Hide", 0.25f);
  // The track switches off the animator's own object at the same moment the event is due, so the
  // event must be sent although its object has just gone inactive.
  hide.Track("", AnimProperty::Active, {{0, 1}, {0.25f, 0}}).Event(0.25f, "Hidden");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Hide", hide);
  Listen(animator, {"Hidden"});
  // The end is reached on frame 16: one to enter, then 15 for 0.25 s.
  engine.RunFrames(20);
  EXPECT_FALSE(root.activeSelf());
  EXPECT_EQ(fired, std::vector<std::string>{"Hidden"});
  engine.RunFrames(5);
  EXPECT_EQ(fired.size(), 1u);
}

// Callbacks that end or switch an animator mid-evaluation: the rest of its
// evaluation is dropped, nothing freed is touched (the sanitizer build checks
// that), and the other animators of the frame still play.
TEST_F(AnimatorTest, CallbacksThatEndTheAnimatorDoNotCrashThePass) {
  // One way of interfering from inside a callback, with what must be left of the animator and of
  // its evaluation afterwards.
  struct Case {
    std::string what;
    // Arms the callback on `first`; `second` is the next animator in the engine's order.
    std::function<void(Animator* first, EventLog* receiver, SceneObject* second)> arm;
    bool animatorSurvives;
    bool restOfEvaluationRuns;  // the event after "Goal" still reaches the receiver
  };
  const std::vector<Case> cases = {
      {"listener destroys its own object",
       [](Animator* a, EventLog*, SceneObject*) {
         a->AddEventListener("Goal", [a] { engine::DestroyImmediate(a->gameObject()); });
       },
       false, false},
      {"receiver destroys the object",
       [](Animator* a, EventLog* r, SceneObject*) {
         SceneObject* object = &a->gameObject();
         // This hook runs for any event the receiver gets. The first is "Goal", and no second call
         // may follow on the destroyed component.
         r->onEvent = [object](const std::string&) { engine::DestroyImmediate(*object); };
       },
       false, false},
      {"listener destroys the animator component",
       [](Animator* a, EventLog*, SceneObject*) {
         a->AddEventListener("Goal", [a] { engine::Engine::Current().DestroyImmediate(*a); });
       },
       false, false},
      {"listener deactivates its object",
       [](Animator* a, EventLog*, SceneObject*) {
         a->AddEventListener("Goal", [a] { a->gameObject().SetActive(false); });
       },
       true, false},
      {"listener plays another state",
       [](Animator* a, EventLog*, SceneObject*) { a->AddEventListener("Goal", [a] { a->Play("Rest"); }); }, true,
       false},
      {"listener destroys the next animator's object",
       [](Animator* a, EventLog*, SceneObject* second) {
         // Here the first animator finishes its evaluation as usual; the pass has to cope with the
         // loss of an animator it has yet to reach.
         a->AddEventListener("Goal", [second] { engine::DestroyImmediate(*second); });
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> received;
    SceneObject& first = Root("Goal");
    SceneObject& second = Root("Banner");
    EventLog& receiver = first.AddComponent<EventLog>(&received, "first");
    AnimationClip glow = Clip("Glow", 0.1f);
    // Both events sit at the clip's end, so when the "Goal" callback runs, "AfterGoal" and the
    // exit-time transition to Rest are still pending in the same evaluation.
    glow.Event(0.1f, "Goal").Event(0.1f, "AfterGoal").Track("", AnimProperty::Scale, {{0, 1}, {0.1f, 3}});
    Animator& a = first.AddComponent<Animator>();
    a.AddState("Glow", glow);
    a.AddState("Rest", Clip("Rest", 0));
    a.AddTransition("Glow", "Rest", AnimatorCondition::None(), true);
    Animator& b = second.AddComponent<Animator>();
    AnimationClip spin = Clip("Spin", 1);
    // 60 degrees in one second is one degree a frame, so the rotation tells how many frames this
    // animator has played.
    spin.Track("", AnimProperty::Rotation, {{0, 0}, {1, 60}});
    b.AddState("Spin", spin);
    // These references turn null when their target is destroyed, which makes it possible to ask
    // afterwards what survived; the plain references above must not be used before that check.
    engine::Ref<SceneObject> firstRef(first), secondRef(second);
    engine::Ref<Animator> aRef(a);
    c.arm(&a, &receiver, &second);

    // One frame enters the state and six more make 0.1 s. The five frames left give a destroyed or
    // switched animator time to be touched by mistake.
    engine.RunFrames(12);  // the event fires in frame 7
    EXPECT_EQ(aRef != nullptr, c.animatorSurvives);
    if (firstRef) {
      EXPECT_EQ(std::count(received.begin(), received.end(), "first:Goal"), 1);
      EXPECT_EQ(std::count(received.begin(), received.end(), "first:AfterGoal"), c.restOfEvaluationRuns ? 1 : 0);
    }
    if (secondRef) {
      EXPECT_NEAR(second.transform().localRotation(), 11, 1e-3f);  // 11 frames of play
    }
    // All cases share one engine, so survivors would go on playing in the next case.
    if (firstRef) engine::DestroyImmediate(first);
    if (secondRef) engine::DestroyImmediate(second);
  }
}

TEST_F(AnimatorTest, RejectsStatesAndTransitionsThatCannotWork) {
  SceneObject& root = Root("Screen");
  Animator& animator = root.AddComponent<Animator>();
  animator.AddState("Idle", Clip("Idle", 0));
  // A state's name must be unique, and the any-state name is reserved.
  EXPECT_THROW(animator.AddState("Idle", Clip("Again", 0)), std::invalid_argument);
  EXPECT_THROW(animator.AddState(Animator::kAnyState, Clip("Any", 0)), std::invalid_argument);
  EXPECT_THROW(animator.AddState("Fast", Clip("Fast", 1), -1), std::invalid_argument);
  // "Show" was never added: both ends of a transition, and the default state, must exist before
  // they are named.
  EXPECT_THROW(animator.AddTransition("Idle", "Show", AnimatorCondition::Trigger("Show")), std::invalid_argument);
  // This transition has neither a condition nor an exit time and leads back to its own state.
  EXPECT_THROW(animator.AddTransition("Idle", "Idle", AnimatorCondition::None()), std::invalid_argument);
  EXPECT_THROW(animator.SetDefaultState("Show"), std::invalid_argument);
}

TEST_F(AnimatorTest, CanvasGroupAlphaMultipliesDownTheChain) {
  SceneObject& canvas = Root("Canvas");
  SceneObject& screen = SceneObject::Create("Screen", &canvas);
  SceneObject& label = SceneObject::Create("Label", &screen);
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(label), 1);  // no group anywhere
  canvas.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  engine::CanvasGroup& screenGroup = screen.AddComponent<engine::CanvasGroup>();
  screenGroup.alpha = 0.5f;
  // The groups multiply: 0.5 from Canvas times 0.5 from Screen. Canvas itself has only its own
  // group to count.
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(label), 0.25f);
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(canvas), 0.5f);
  screenGroup.alpha = 3;  // out of range counts as 1
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(label), 0.5f);
  screenGroup.alpha = 0.5f;
  screenGroup.SetEnabled(false);
  // A disabled group counts as 1, which leaves only the canvas's 0.5.
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(label), 0.5f);
  screenGroup.SetEnabled(true);
  screenGroup.interactable = false;
  // One group that is not interactable blocks everything beneath it but not its parent, and
  // blocking raycasts is a separate setting that stays on.
  EXPECT_FALSE(engine::EffectiveInteractable(label));
  EXPECT_TRUE(engine::EffectiveInteractable(canvas));
  EXPECT_TRUE(engine::EffectiveBlocksRaycasts(label));

  // An Alpha track on the label multiplies in below the groups above it.
  AnimationClip fade = Clip("Fade", 1);
  fade.Track("Screen/Label", AnimProperty::Alpha, {{0, 0.5f}});
  Animator& animator = canvas.AddComponent<Animator>();
  animator.AddState("Fade", fade);
  engine.RunFrame();
  // Three factors of 0.5: Canvas, Screen and the group the track drives on Label.
  EXPECT_FLOAT_EQ(engine::EffectiveAlpha(label), 0.125f);

  // The image draws with it: white at 1/8 over black.
  label.AddComponent<engine::UiRect>().Stretch();
  engine::Image& image = label.AddComponent<engine::Image>();
  // A software renderer draws straight into this surface, so the result can be read back without a
  // window.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  engine::RenderContext context(renderer, 108, 192, nullptr);
  image.Draw(context);
  // SDL may queue draw commands, so they are flushed before the pixels are read.
  SDL_RenderFlush(renderer);
  // The middle of the surface, row 96 and column 54. The pitch is in bytes, so it is divided by 4
  // to step in 32-bit pixels.
  Uint32 pixel = static_cast<Uint32*>(surface->pixels)[96 * (surface->pitch / 4) + 54];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
  // 255 / 8 is about 31.9; the tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(r, 32, 2);
  EXPECT_NEAR(g, 32, 2);
  // The renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace animtest
