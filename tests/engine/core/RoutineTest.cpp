// Routines against the virtual clock (1/60 s frames, 0.02 s physics steps):
// when each wait resumes, what stops a routine, delayed calls, and errors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/core/EngineTest.h"
#include "tests/engine/core/Recorder.h"

namespace coretest {
namespace {

using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;

// Runs routines and delayed calls frame by frame and compares the frame in which something
// happened with one worked out by hand. The small coroutines do one thing each (wait once, tick
// without end, throw, start a child) and report through a callback, a counter or a Guard flag
// owned by the test. Table tests build a new engine per row, so their frame numbers start again;
// the fixture tests use the fixture's engine and log. StartRoutine runs a body up to its first
// wait before it returns, and several expectations rest on that.
struct Host : engine::Component {};

// Sets *gone when destroyed: a routine's locals die when the routine stops.
struct Guard {
  explicit Guard(bool* gone) : gone_(gone) {}
  ~Guard() { *gone_ = true; }
  // A copy would set the flag when it died, while the routine's own guard was still alive, so
  // copying is ruled out.
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  // Not owned: the flag must outlive the coroutine frame that holds this guard.
  bool* gone_;
};

// Reads the frame counter at the moment of the call, so call it when the event happens: "Go" in
// frame 90 gives "Go@90".
std::string AtFrame(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }

enum class Wait { GameSeconds, RealSeconds, NextFrame, PhysicsStep, EndOfFrame };

// Waits once, then calls `then`.
Routine ResumeOnce(Wait wait, float seconds, std::function<void()> then) {
  // The parameters are taken by value and so live in the coroutine frame; the caller's temporaries
  // may go while the routine waits. The last three cases ignore `seconds`.
  switch (wait) {
    case Wait::GameSeconds: co_await engine::WaitForSeconds(seconds); break;
    case Wait::RealSeconds: co_await engine::WaitForRealSeconds(seconds); break;
    case Wait::NextFrame: co_await engine::NextFrame(); break;
    case Wait::PhysicsStep: co_await engine::WaitForPhysicsStep(); break;
    case Wait::EndOfFrame: co_await engine::WaitForEndOfFrame(); break;
  }
  then();
}

// expectedFrame counts from the engine's start, not from the routine's: 0.5 s started after frame
// 30 takes 30 more frames, which gives 60.
struct TimingCase {
  std::string what;
  int startAfterFrames;  // started between frames, after this many (at time scale 1)
  float timeScale;       // from then on
  Wait wait;
  float seconds;
  int64_t expectedFrame;  // -1: never within 400 frames
};

TEST(RoutineTimingTest, WaitsResumeInTheExpectedFrame) {
  // A game-time wait takes seconds / timeScale * 60 frames: 2.45 s at 0.7 is 3.5 real seconds, 210
  // frames; 1.95 s at 1.3 is 1.5 real seconds, 90 frames, so frame 100 when started after frame
  // 10. For physics steps, frame 1 reaches 0.0167 s, short of the first step at 0.02. Frame 6
  // reaches 0.1 and the fifth step, frame 7 reaches 0.1167 and no new one, frame 8 reaches 0.1333
  // and passes the sixth at 0.12.
  const std::vector<TimingCase> cases = {
      {"1 s from the start: frame 60, the first whose game time is 1", 0, 1, Wait::GameSeconds, 1.0f, 60},
      {"0.5 s from frame 30", 30, 1, Wait::GameSeconds, 0.5f, 60},
      {"0.1 s from frame 7", 7, 1, Wait::GameSeconds, 0.1f, 13},
      {"2.5 s from frame 1", 1, 1, Wait::GameSeconds, 2.5f, 151},
      {"0.35 s from frame 100", 100, 1, Wait::GameSeconds, 0.35f, 121},
      {"0 s still waits for the next frame", 5, 1, Wait::GameSeconds, 0.0f, 6},
      {"half speed: 1 s of game time takes 120 frames", 0, 0.5f, Wait::GameSeconds, 1.0f, 120},
      {"double speed: 1 s takes 30 frames", 0, 2.0f, Wait::GameSeconds, 1.0f, 30},
      {"slow motion 0.1: 0.3 s takes 180 frames", 0, 0.1f, Wait::GameSeconds, 0.3f, 180},
      {"time scale 0.7: 2.45 s takes 210 frames", 0, 0.7f, Wait::GameSeconds, 2.45f, 210},
      {"time scale 1.3: 1.95 s from frame 10 takes 90 frames", 10, 1.3f, Wait::GameSeconds, 1.95f, 100},
      {"time scale 0 freezes game seconds", 0, 0.0f, Wait::GameSeconds, 0.5f, -1},
      {"real seconds ignore time scale 0", 0, 0.0f, Wait::RealSeconds, 1.0f, 60},
      {"real seconds at half speed", 10, 0.5f, Wait::RealSeconds, 0.5f, 40},
      {"NextFrame", 3, 1, Wait::NextFrame, 0, 4},
      {"NextFrame at time scale 0", 3, 0.0f, Wait::NextFrame, 0, 4},
      {"physics step: after frame 1 the next one is in frame 2", 1, 1, Wait::PhysicsStep, 0, 2},
      {"physics step: frame 7 has none, so after frame 6 it is frame 8", 6, 1, Wait::PhysicsStep, 0, 8},
      {"time scale 0 freezes physics-step waits", 0, 0.0f, Wait::PhysicsStep, 0, -1},
      {"end of frame, started between frames: the next frame's end", 3, 1, Wait::EndOfFrame, 0, 4},
  };
  for (const TimingCase& row : cases) {
    SCOPED_TRACE(row.what);
    // Declared before the engine and so destroyed after it: in rows that never resume, a waiting
    // routine still refers to this variable when the engine goes.
    int64_t resumedAt = -1;
    engine::Engine engine;
    Host& host = SceneObject::Create("Host").AddComponent<Host>();
    engine.RunFrames(row.startAfterFrames);
    // Set after the lead-in frames, so those run at scale 1 and the row's scale applies to the
    // wait alone.
    Time::SetTimeScale(row.timeScale);
    host.StartRoutine(ResumeOnce(row.wait, row.seconds, [&resumedAt] { resumedAt = Time::frameCount(); }));
    EXPECT_EQ(resumedAt, -1) << "a wait never completes while it is being started";
    // Stops at the first resume; a row that expects -1 uses up all 400 frames.
    for (int i = 0; i < 400 && resumedAt < 0; ++i) engine.RunFrame();
    EXPECT_EQ(resumedAt, row.expectedFrame);
  }
}

class RoutineTest : public EngineTest {
 protected:
  // The returned callback copies `what` but builds the entry when it is called, so the number
  // after "@" is the frame of the resume, not of the call to Note.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { log.push_back(AtFrame(what)); };
  }
};

TEST_F(RoutineTest, EachWaitResumesInItsPhaseOfTheFrame) {
  Recorder& h = Record(Root("H"), "h");
  // Started before any frame has run, so its next frame is frame 1. The waits started inside
  // OnFrame below are already in frame 1 and have to look further ahead.
  h.StartRoutine(ResumeOnce(Wait::NextFrame, 0, Note("early.next")));
  h.Once("OnFrame", [&] {
    h.StartRoutine(ResumeOnce(Wait::EndOfFrame, 0, Note("end")));
    h.StartRoutine(ResumeOnce(Wait::NextFrame, 0, Note("next")));
    h.StartRoutine(ResumeOnce(Wait::PhysicsStep, 0, Note("step")));
  });
  // Drops the entries made while the object was created, so the first comparison holds frame 1
  // alone.
  Take();

  engine.RunFrame();
  // Frame 1 has no physics step (0.0167 s is less than 0.02), so "step" stays pending. The routine
  // from before the frame resumes after OnFrame, and the end-of-frame wait comes last.
  EXPECT_EQ(Take(), (HookLog{"h.OnStart", "h.OnFrame", "early.next@1", "end@1"}))
      << "end of frame: the same frame; NextFrame: never the frame it was started in";
  engine.RunFrame();
  // Frame 2 shows the phase order: the physics hook, then routines waiting for the step, then
  // OnFrame, then routines waiting for the frame.
  EXPECT_EQ(Take(), (HookLog{"h.OnPhysicsStep", "step@2", "h.OnFrame", "next@2"}));
}

Routine ReadsTheStepClock(std::vector<double>* seen) {
  for (int i = 0; i < 2; ++i) {
    co_await engine::WaitForPhysicsStep();
    // Both values are read inside the step. On the frame clock they would be about 0.033 and 0.017
    // in frame 2, not 0.02 and 0.02.
    seen->push_back(Time::time());
    seen->push_back(Time::deltaTime());
  }
}

TEST_F(RoutineTest, ARoutineResumedByAPhysicsStepSeesTheStepsClock) {
  std::vector<double> seen;
  Root("Host").AddComponent<Host>().StartRoutine(ReadsTheStepClock(&seen));
  // The first two steps fall in frame 2 (0.0333 s) and frame 3 (0.05 s), so three frames finish
  // the routine, and it no longer holds the pointer to `seen` when the test returns.
  engine.RunFrames(3);
  ASSERT_EQ(seen.size(), 4u);
  const double step = Time::fixedDeltaTime();
  EXPECT_NEAR(seen[0], step, 1e-6);
  EXPECT_NEAR(seen[1], step, 1e-6);
  EXPECT_NEAR(seen[2], 2 * step, 1e-6);
  EXPECT_NEAR(seen[3], step, 1e-6);
}

// Both branches wait for the same thing, since WaitWhile gets the negated condition. The lambdas
// copy the pointer, not the value, so they see the test change `open` later.
Routine WaitsFor(bool* open, bool whileClosed, std::function<void()> then) {
  if (whileClosed) {
    co_await engine::WaitWhile([open] { return !*open; });
  } else {
    co_await engine::WaitUntil([open] { return *open; });
  }
  then();
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileResumeInTheFirstFrameTheConditionHolds) {
  Host& host = Root("Host").AddComponent<Host>();
  bool open = false;
  host.StartRoutine(WaitsFor(&open, false, Note("until")));
  host.StartRoutine(WaitsFor(&open, true, Note("while")));
  engine.RunFrames(5);
  EXPECT_TRUE(log.empty());
  // Changed between frames 5 and 6, so frame 6 is the first that can see it.
  open = true;
  // Two frames more than needed: a routine that resumed twice would leave extra entries.
  engine.RunFrames(3);
  EXPECT_EQ(Take(), (HookLog{"until@6", "while@6"}));

  host.StartRoutine(WaitsFor(&open, false, Note("already")));
  EXPECT_TRUE(log.empty()) << "a condition that already holds still waits for the next frame";
  engine.RunFrame();
  EXPECT_EQ(Take(), (HookLog{"already@9"}));
}

// Adds one per frame and never returns by itself, so the counter tells how many frames it lived
// and `localsGone` turns true when its frame is destroyed from outside.
Routine Ticker(int* ticks, bool* localsGone) {
  Guard guard(localsGone);
  for (;;) {
    co_await engine::NextFrame();
    ++*ticks;
  }
}

// stopsAtOnce means the routine's locals are gone when `act` returns; stops means they are gone
// after the frames that follow. Destroy is the row where the two differ: false, then true.
struct StopCase {
  std::string what;
  std::function<void(engine::Engine&, SceneObject& parent, Host& host, RoutineHandle)> act;
  bool stopsAtOnce;
  bool stops;
};

TEST(RoutineStopTest, RoutinesStopWithTheirOwnersObject) {
  const std::vector<StopCase> cases = {
      {"SetActive(false) on the owner's object",
       [](engine::Engine&, SceneObject&, Host& host, RoutineHandle) { host.gameObject().SetActive(false); }, true,
       true},
      {"SetActive(false) on a parent", [](engine::Engine&, SceneObject& parent, Host&, RoutineHandle) {
         parent.SetActive(false);
       },
       true, true},
      {"moving the object under an inactive parent",
       [](engine::Engine&, SceneObject&, Host& host, RoutineHandle) {
         // The object's own active flag is not touched. It becomes inactive through its new
         // parent, and that alone must stop the routine.
         SceneObject& shelf = SceneObject::Create("Shelf");
         shelf.SetActive(false);
         host.gameObject().SetParent(&shelf);
       },
       true, true},
      {"DestroyImmediate of the object",
       [](engine::Engine& e, SceneObject&, Host& host, RoutineHandle) { e.DestroyImmediate(host.gameObject()); },
       true, true},
      {"DestroyImmediate of the component",
       [](engine::Engine& e, SceneObject&, Host& host, RoutineHandle) { e.DestroyImmediate(host); }, true, true},
      {"Destroy of the object: it runs to the end of that frame",
       [](engine::Engine& e, SceneObject&, Host& host, RoutineHandle) { e.Destroy(host.gameObject()); }, false,
       true},
      {"StopRoutine", [](engine::Engine&, SceneObject&, Host& host, RoutineHandle h) { host.StopRoutine(h); }, true,
       true},
      {"StopAllRoutines",
       [](engine::Engine&, SceneObject&, Host& host, RoutineHandle) { host.StopAllRoutines(); }, true, true},
      {"disabling the component does not stop it",
       [](engine::Engine&, SceneObject&, Host& host, RoutineHandle) { host.SetEnabled(false); }, false, false},
  };
  for (const StopCase& row : cases) {
    SCOPED_TRACE(row.what);
    int ticks = 0;
    bool localsGone = false;
    engine::Engine engine;
    SceneObject& parent = SceneObject::Create("Parent");
    Host& host = SceneObject::Create("Owner", &parent).AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(Ticker(&ticks, &localsGone));
    engine.RunFrames(3);
    ASSERT_EQ(ticks, 3);

    // After this call `host` and its object may no longer exist, so the checks below use the
    // handle, the counters and the engine, never `host`.
    row.act(engine, parent, host, handle);
    EXPECT_EQ(localsGone, row.stopsAtOnce);
    EXPECT_EQ(engine.routines().IsRunning(handle), !row.stopsAtOnce);
    engine.RunFrame();
    const int ticksAfter = ticks;
    // Destroy and disabling let frame 4 run, so the count goes from 3 to 4; a routine stopped at
    // once stays at 3.
    EXPECT_EQ(ticksAfter, row.stopsAtOnce ? 3 : 4);
    engine.RunFrames(5);
    // Only the disabled component's routine goes on, from 4 to 9. After Destroy the count stays at
    // 4.
    EXPECT_EQ(ticks, row.stops ? ticksAfter : ticksAfter + 5);
    EXPECT_EQ(localsGone, row.stops);
    // A stopped routine must also leave the engine's list, not just cease to tick.
    EXPECT_EQ(engine.routines().Count(), row.stops ? 0u : 1u);
  }
}

// On destruction, starts a routine on `next` (a "finally" step of a routine).
struct StartsOnExit {
  Host* next;
  int* ticks;
  bool* gone;
  // Runs while the old routine's frame is being destroyed, so `next` must still exist and be able
  // to start routines at that moment.
  ~StartsOnExit() { next->StartRoutine(Ticker(ticks, gone)); }
};

Routine HandsOverWhenStopped(Host* next, int* ticks, bool* gone) {
  // The loop never ends, so this local is destroyed when the routine is stopped from outside, and
  // that triggers the hand-over.
  StartsOnExit exit{next, ticks, gone};
  for (;;) co_await engine::NextFrame();
}

TEST_F(RoutineTest, ARoutineStartedWhileAnotherIsBeingStoppedRuns) {
  int ticks = 0;
  bool gone = false, unused = false;
  Host& first = Root("First").AddComponent<Host>();
  Host& next = Root("Next").AddComponent<Host>();
  // Started first, so a walk in start order meets it while the 40 tickers are still to be stopped,
  // and the new routine is added in the middle of that walk.
  first.StartRoutine(HandsOverWhenStopped(&next, &ticks, &gone));
  int idle = 0;
  for (int i = 0; i < 40; ++i) first.StartRoutine(Ticker(&idle, &unused));  // the list grows as it is walked
  engine.RunFrame();

  first.gameObject().SetActive(false);
  // All 41 routines of `first` are gone; the one left was started during the stop and belongs to
  // `next`.
  EXPECT_EQ(engine.routines().Count(), 1u);
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 2);
  // Each of the 40 ticked once, in the frame before the stop. A survivor would have pushed the sum
  // past 40 in the two frames since.
  EXPECT_EQ(idle, 40);
  // The routines point at this test's locals: end them before the locals go.
  engine.DestroyImmediate(next.gameObject());
  engine.DestroyImmediate(first.gameObject());
}

// The routine ends its owner while its own body is running, so its frame, with `trace` and the
// guard, has to stay valid up to the next co_await. Destroying it inside the call would leave the
// following lines on freed memory.
Routine EndsItsOwnObject(Ref<SceneObject> owner, bool destroy, HookLog* trace, bool* localsGone) {
  Guard guard(localsGone);
  co_await engine::NextFrame();
  if (destroy) {
    engine::DestroyImmediate(*owner);
  } else {
    owner->SetActive(false);
  }
  trace->push_back("ran on to its next wait");
  // The stop takes effect at this suspension, so the entry after it must never appear.
  co_await engine::NextFrame();
  trace->push_back("resumed again");
}

TEST(RoutineSelfStopTest, ARoutineThatEndsItsOwnObjectRunsToItsNextWaitAndStops) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "DestroyImmediate" : "SetActive(false)");
    HookLog trace;
    bool localsGone = false;
    engine::Engine engine;
    SceneObject& owner = SceneObject::Create("Owner");
    // The plain reference cannot be used once the object is destroyed; the Ref can still be asked
    // and then compares equal to null.
    Ref<SceneObject> ref(owner);
    owner.AddComponent<Host>().StartRoutine(EndsItsOwnObject(ref, destroy, &trace, &localsGone));
    // Frame 1 resumes the routine and ends its owner. Frame 2 is where the second wait would have
    // resumed.
    engine.RunFrames(2);
    EXPECT_EQ(trace, HookLog{"ran on to its next wait"});
    EXPECT_TRUE(localsGone);
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_EQ(ref == nullptr, destroy);
    // Activating the object again must not revive a routine that was stopped by deactivation.
    if (!destroy) ref->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(trace, HookLog{"ran on to its next wait"}) << "a stopped routine never resumes";
  }
}

Routine Child(std::function<void()> then) {
  co_await engine::WaitForSeconds(0.5f);
  then();
}

// The child is started in the body, before the parent's first wait, so both are running when
// StartRoutine(Parent(...)) returns. This also gives the child the next id after the parent's.
Routine Parent(Host* host, std::function<void()> childEnd, std::function<void()> then) {
  RoutineHandle child = host->StartRoutine(Child(std::move(childEnd)));
  co_await engine::WaitForRoutine(child);
  then();
}

TEST_F(RoutineTest, WaitForRoutineResumesAfterTheChildHasEnded) {
  Host& host = Root("Host").AddComponent<Host>();
  host.StartRoutine(Parent(&host, Note("child.end"), Note("parent")));
  EXPECT_EQ(engine.routines().Count(), 2u);
  // The child's 0.5 s are 30 frames, so 40 leave room for the parent to follow.
  engine.RunFrames(40);
  // The child ends in frame 30's routine phase; the parent resumes in the next one.
  EXPECT_EQ(Take(), (HookLog{"child.end@30", "parent@31"}));
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitForRoutineResumesWhenTheChildIsStopped) {
  Host& host = Root("Host").AddComponent<Host>();
  RoutineHandle parent = host.StartRoutine(Parent(&host, Note("child.end"), Note("parent")));
  engine.RunFrames(2);
  // The child is the routine started after the parent.
  host.StopRoutine(RoutineHandle{parent.id + 1});
  engine.RunFrame();
  // No "child.end": stopping destroys the child without running its remaining code, yet the
  // parent's wait still completes, in the next frame.
  EXPECT_EQ(Take(), (HookLog{"parent@3"}));
}

Routine Throws(bool beforeFirstWait, bool* localsGone) {
  Guard guard(localsGone);
  // Without this wait the exception is thrown while StartRoutine is still on the stack; with it,
  // inside a later frame. The function is a coroutine either way, so the exception goes through
  // the promise first.
  if (!beforeFirstWait) co_await engine::NextFrame();
  throw std::runtime_error("the puck left the table");
}

TEST(RoutineErrorTest, AnExceptionInARoutineIsLoggedAndEndsIt) {
  for (bool beforeFirstWait : {true, false}) {
    SCOPED_TRACE(beforeFirstWait ? "before its first wait" : "after a wait");
    int ticks = 0;
    bool tickerGone = false, localsGone = false;
    engine::LogCapture capture;
    engine::Engine engine;
    Host& host = SceneObject::Create("Host").AddComponent<Host>();
    host.StartRoutine(Ticker(&ticks, &tickerGone));
    RoutineHandle handle;
    // The exception must not reach the code that starts the routine, even when the body throws
    // before its first wait.
    EXPECT_NO_THROW(handle = host.StartRoutine(Throws(beforeFirstWait, &localsGone)));
    engine.RunFrames(3);
    // Exactly one entry after three frames: the error is logged when it happens and not again.
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "the puck left the table"), 1);
    EXPECT_TRUE(localsGone);
    EXPECT_FALSE(engine.routines().IsRunning(handle));
    EXPECT_EQ(ticks, 3) << "other routines go on";
  }
}

struct InvokeCase {
  std::string what;
  // Each callback keeps its own copy of `note`, because it runs long after setup has returned.
  std::function<void(Host&, std::function<void(std::string)> note)> setup;
  HookLog expected;  // "<name>@<frame>" over 150 frames
};

TEST(InvokeTest, DelayedCallsRunOnGameTime) {
  const std::vector<InvokeCase> cases = {
      {"Invoke after 1.5 s", [](Host& h, auto note) { h.Invoke("Go", 1.5f, [note] { note("Go"); }); }, {"Go@90"}},
      {"Invoke after 0 s runs in the next frame",
       [](Host& h, auto note) { h.Invoke("Go", 0, [note] { note("Go"); }); },
       {"Go@1"}},
      {"CancelInvoke by name",
       [](Host& h, auto note) {
         h.Invoke("Go", 1, [note] { note("Go"); });
         h.Invoke("Stay", 1, [note] { note("Stay"); });
         h.CancelInvoke("Go");
       },
       {"Stay@60"}},
      {"CancelInvoke of everything",
       [](Host& h, auto note) {
         h.Invoke("Go", 1, [note] { note("Go"); });
         h.InvokeRepeating("Tick", 1, 1, [note] { note("Tick"); });
         h.CancelInvoke();
       },
       {}},
      {"InvokeRepeating after 1 s every 0.5 s",
       [](Host& h, auto note) { h.InvokeRepeating("Tick", 1, 0.5f, [note] { note("Tick"); }); },
       {"Tick@60", "Tick@90", "Tick@120", "Tick@150"}},
      {"a repeating call that cancels itself on its second call",
       [](Host& h, auto note) {
         // Shared because copying a std::function copies its closure: a plain captured int could
         // be counted in separate copies. It also outlives this setup lambda.
         auto calls = std::make_shared<int>(0);
         h.InvokeRepeating("Tick", 1, 0.5f, [&h, note, calls] {
           note("Tick");
           // The second call comes at 1.5 s, frame 90, and cancels from within its own callback.
           // If that failed, "Tick@120" would show up in the 150 frames.
           if (++*calls == 2) h.CancelInvoke("Tick");
         });
       },
       {"Tick@60", "Tick@90"}},
      {"a call that cancels another one due in the same frame",
       [](Host& h, auto note) {
         // Both calls are due in frame 60 and "First" was added earlier, so it runs first. The
         // cancel has to reach a call that is already due in the pass under way.
         h.Invoke("First", 1, [&h, note] {
           note("First");
           h.CancelInvoke("Second");
         });
         h.Invoke("Second", 1, [note] { note("Second"); });
       },
       {"First@60"}},
  };
  for (const InvokeCase& row : cases) {
    SCOPED_TRACE(row.what);
    HookLog calls;
    engine::Engine engine;
    Host& host = SceneObject::Create("Host").AddComponent<Host>();
    row.setup(host, [&calls](std::string name) { calls.push_back(AtFrame(name)); });
    engine.RunFrames(150);
    EXPECT_EQ(calls, row.expected);
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsDelayedCalls) {
  Host& host = Root("Host").AddComponent<Host>();
  host.Invoke("Go", 1, Note("Go"));
  engine.RunFrames(30);
  Time::SetTimeScale(0);
  // 30 frames use up 0.5 s of the delay, frames 31 to 120 add nothing, and the other 0.5 s needs
  // 30 more frames, which gives frame 150.
  engine.RunFrames(90);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(host.IsInvoking("Go"));
  Time::SetTimeScale(1);
  engine.RunFrames(40);
  EXPECT_EQ(Take(), (HookLog{"Go@150"}));
  EXPECT_FALSE(host.IsInvoking());
}

}  // namespace
}  // namespace coretest
