#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/ui/PointerHandler.h"
#include "engine/host/Host.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptRunner.h"
#include "engine/core/UiRect.h"
#include "engine/core/Time.h"

namespace {

using engine::ParseScript;
using engine::ScriptCommand;
using engine::ScriptError;

std::vector<ScriptCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in, "s.txt");
}

TEST(ScriptParse, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
  auto commands = Parse(
      "# start\n\nwait 0.5\nframes 3\ntap MainMenuWindow/Button_Play  # the play button\n"
      "pointer move 2 540.5 100\nscreenshot shots/a b.png\nstate\nquit\n");
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ(commands[0].seconds, 0.5);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].frames, 3);
  EXPECT_EQ(commands[2].argument, "MainMenuWindow/Button_Play");
  EXPECT_EQ(commands[3].pointer.kind, engine::PointerEvent::Kind::Move);
  EXPECT_EQ(commands[3].pointer.id, 2);
  EXPECT_FLOAT_EQ(commands[3].pointer.position.x, 540.5f);
  EXPECT_EQ(commands[4].argument, "shots/a b.png");
  EXPECT_EQ(commands[5].kind, ScriptCommand::Kind::State);
  EXPECT_EQ(commands[6].kind, ScriptCommand::Kind::Quit);
}

TEST(ScriptParse, MalformedLinesNameTheirLine) {
  const std::vector<std::string> bad = {
      "wait",          "wait -1",           "wait soon",         "frames 1.5",   "frames -2",
      "frames 3 4",    "tap",               "pointer down 1 2",  "pointer press 1 2 3",
      "pointer up x 1 2", "screenshot",     "state now",         "quit 1",       "jump 3",
      "key down",      "key press W",       "key down NoSuchKey", "controller add", "controller add 0",
      "controller add 1 2", "controller plug 1", "controller axis 1 leftx", "controller axis 1 sideways 0.5",
      "controller axis 1 leftx 2", "controller button 1 a", "controller button 1 z down",
      "controller button 1 a pressed", "focus", "focus away", "close now", "until", "until 5 screen", "until soon screen Result",
      "until -1 screen Result", "until 5 screen Result now",
  };
  for (const std::string& line : bad) {
    try {
      Parse("frames 1\n" + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 2) << line;
      EXPECT_NE(std::string(e.what()).find("s.txt:2:"), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParse, NumbersAreFiniteDecimalsInRange) {
  const std::vector<std::string> bad = {
      "wait 0x10",          "wait 1e300",            "wait 1e2",            "wait inf",
      "wait nan",           "wait 3601",             "frames 0x10",         "frames 1000001",
      "frames 99999999999", "frames +",              "pointer down 1 0x10 5", "pointer down 1 5 1e3",
      "pointer move 1 nan 5", "pointer move 1 5 -inf", "pointer up 1 20001 5", "pointer up 0x1 5 5",
      "controller add 0x1", "controller axis 1 leftx 1e-1", "controller axis 1 leftx nan", "wait 1.2.3",
  };
  for (const std::string& line : bad) {
    try {
      Parse("frames 1\n" + line + "\n");
      ADD_FAILURE() << "accepted: " << line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 2) << line;
      EXPECT_NE(std::string(e.what()).find("s.txt:2:"), std::string::npos) << e.what();
    }
  }
  // The limits themselves are accepted: 3600 seconds, 1000000 frames and 20000 either way for a
  // coordinate, against 3601, 1000001 and 20001 refused above. A leading point, as in .5, is fine,
  // whereas exponents and hexadecimal are not.
  auto ok = Parse("wait 3600\nwait .5\nframes 1000000\npointer down 1 -20000 20000.0\ncontroller axis 1 leftx -1\n");
  ASSERT_EQ(ok.size(), 5u);
  EXPECT_DOUBLE_EQ(ok[1].seconds, 0.5);
  EXPECT_FLOAT_EQ(ok[3].pointer.position.x, -20000.f);
}

TEST(ScriptParse, AnErrorQuotesAShortPrintableLine) {
  const std::string huge = "jump " + std::string(1 << 20, 'x');
  // The length is given because a plain C string would end at the embedded NUL. It covers nine
  // characters and the literal's closing NUL.
  const std::string withNul = std::string("jump a\0b\x1b", 10);
  for (const std::string& line : {huge, withNul}) {
    try {
      Parse(line + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      std::string message = e.what();
      EXPECT_LT(message.size(), 400u);
      // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; the
      // cast prints them as 128 to 255. A line break fails too, so the message stays on one line.
      for (char ch : message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << int(static_cast<unsigned char>(ch));
    }
  }
  try {
    // No failure is recorded here when nothing is thrown, because the loop above already reports
    // that case. Unprintable bytes are expected as a backslash, x and two hex digits.
    Parse(withNul + "\n");
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("jump a\\x00b\\x1b"), std::string::npos) << e.what();
  }
}

TEST(ScriptParse, NoTrailingWhitespaceStaysInAPath) {
  // Vertical tab, form feed, space and the carriage return of a Windows line ending are cut from
  // the end of the path. Left in, they would make the object or file name differ invisibly.
  auto c = Parse("tap Menu/Button_Play\v\f \r\nscreenshot a.png\v\n");
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].argument, "Menu/Button_Play");
  EXPECT_EQ(c[1].argument, "a.png");
}

TEST(ScriptParse, ReadsKeysControllersAndFocus) {
  auto c = Parse(
      "key down W\nkey up Left Alt\ncontroller add 2\ncontroller axis 2 lefty -0.5\n"
      "controller button 2 dpdown up\ncontroller remove 2\nfocus lost\nfocus gained\nclose\n");
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Key);
  EXPECT_EQ(c[0].code, SDLK_w);
  EXPECT_TRUE(c[0].down);
  EXPECT_EQ(c[1].code, SDLK_LALT) << "key names may hold spaces";
  EXPECT_FALSE(c[1].down);
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::ControllerAdd);
  EXPECT_EQ(c[2].controller, 2);
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::ControllerAxis);
  EXPECT_EQ(c[3].code, SDL_CONTROLLER_AXIS_LEFTY);
  EXPECT_DOUBLE_EQ(c[3].value, -0.5);
  EXPECT_EQ(c[4].kind, ScriptCommand::Kind::ControllerButton);
  EXPECT_EQ(c[4].code, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_FALSE(c[4].down);
  EXPECT_EQ(c[5].kind, ScriptCommand::Kind::ControllerRemove);
  EXPECT_EQ(c[6].kind, ScriptCommand::Kind::Focus);
  EXPECT_FALSE(c[6].down);
  EXPECT_TRUE(c[7].down);
  EXPECT_EQ(c[8].kind, ScriptCommand::Kind::Close);
}

TEST(ScriptRun, AControllerMustBePluggedInBeforeItIsUsedAndOnlyOnce) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);
  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  // One runner takes the three scripts in turn, so the axis line has to come first, while
  // controller 1 is not plugged in. The second script fails on its repeated add, and the third
  // names a controller that was never added.
  for (const char* script : {"controller axis 1 leftx 1\n", "controller add 1\ncontroller add 1\n",
                             "controller remove 3\n"}) {
    try {
      runner.Run(Parse(script));
      ADD_FAILURE() << "accepted: " << script;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("controller"), std::string::npos) << e.what();
    }
  }
}

struct ClickCounter : engine::Component, engine::PointerHandler {
  int downs = 0, clicks = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++downs; }
  void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
};

// Canvas/Button_Play, a pressable rect that counts its presses and clicks.
ClickCounter& PlayButtonOnACanvas() {
  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::UiRect>().Stretch();
  engine::SceneObject& button = engine::SceneObject::Create("Button_Play", &canvas);
  auto& rect = button.AddComponent<engine::UiRect>();
  rect.Place({0.5f, 0.5f}, {0, 300}, {400, 160});
  rect.raycastTarget = true;
  return button.AddComponent<ClickCounter>();
}

TEST(ScriptRun, TapPressesTheNamedObjectAndStatePrintsOneLine) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  ClickCounter& counter = PlayButtonOnACanvas();

  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  runner.AddStateMember("clicks", [&] { return counter.clicks; });
  runner.Run(Parse("tap Canvas/Button_Play\nstate\n"));
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(out.str(), "{\"frame\":2,\"time\":" + nlohmann::json(engine::Time::time()).dump() +
                           ",\"timeScale\":1.0,\"scene\":\"Untitled\",\"dialogs\":[],\"clicks\":1}\n");

  try {
    runner.Run(Parse("frames 1\ntap Canvas/Button_Missing\n"));
    ADD_FAILURE() << "a missing object must stop the script";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
  }
}

// A browser owns the loop: each Step runs exactly one frame, and the script
// meets the game as Run does.
TEST(ScriptRun, StepCarriesTheScriptOnOneFrameAtATime) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  ClickCounter& counter = PlayButtonOnACanvas();

  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  runner.Start(Parse("frames 2\nstate\ntap Canvas/Button_Play\nwait 0.05\n"));
  std::vector<int64_t> frames;
  while (runner.Step()) {
    frames.push_back(engine::Time::frameCount());
    ASSERT_LT(frames.size(), 20u) << "the script never ended";
  }
  // 2 frames, the state line, the tap's 2, then 3 frames of 1/60 s.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_EQ(out.str().rfind("{\"frame\":2,", 0), 0u) << out.str();
  EXPECT_FALSE(runner.Step()) << "a finished script runs no more frames";
  EXPECT_EQ(engine::Time::frameCount(), 7);
}

TEST(ScriptRun, UntilRunsFramesTillAStateMemberReadsTheValueOrFailsAtItsLimit) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  // Members may return different types, here text and a number. The script's word is compared with
  // the value's text form, so 1 in a script matches the number 1.
  runner.AddStateMember("screen", [] { return engine::Time::frameCount() >= 30 ? "Result" : "Play"; });
  runner.AddStateMember("goals", [] { return engine::Time::frameCount() >= 40 ? 1 : 0; });
  // The first line runs up to frame 30, inside its one-second limit of 60 frames; the second finds
  // the value already there and adds none.
  runner.Run(Parse("until 1 screen Result\nuntil 1 screen Result\n"));
  EXPECT_EQ(runner.State()["frame"], 30) << "until stops at the frame the value shows, and runs none once it is there";
  runner.Run(Parse("until 1 goals 1\n"));
  EXPECT_EQ(runner.State()["frame"], 40) << "a number is compared as JSON writes it";

  try {
    // Both lines parse; the second fails only when run, and the error reports the line that its
    // command remembered.
    runner.Run(Parse("frames 1\nuntil 0.5 screen Menu\n"));
    ADD_FAILURE() << "a value that never shows must stop the script";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("\"screen\" did not read \"Menu\" within 0.5 s"), std::string::npos)
        << e.what();
  }
  // Frame 40, plus 1 for the frames line, plus 30 for half a second at 60 frames a second, is 71.
  EXPECT_EQ(runner.State()["frame"], 71) << "half a second of frames, then the failure";
}

// Presses, drags and releases that reached one object.
struct PressRecorder : engine::Component, engine::PointerHandler {
  int downs = 0, drags = 0, ups = 0;
  void OnPointerDown(const engine::PointerEventData& data) override {
    ++downs;
    // Lets a drag begin without waiting for a minimum distance. The handler may write this field
    // even though the data arrives const.
    data.useDragThreshold = false;
  }
  void OnDrag(const engine::PointerEventData&) override { ++drags; }
  void OnPointerUp(const engine::PointerEventData&) override { ++ups; }
};

TEST(ScriptRun, TapPressesWithAnIdNoPointerHolds) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  engine::Host host(options);
  engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
  canvas.AddComponent<engine::UiRect>().Stretch();
  auto element = [&](const char* name, float y) -> engine::SceneObject& {
    engine::SceneObject& o = engine::SceneObject::Create(name, &canvas);
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.Place({0.5f, 0.5f}, {0, y}, {400, 160});
    rect.raycastTarget = true;
    return o;
  };
  // The two elements are 900 apart and 160 high, so they do not overlap and a press on one cannot
  // land on the other.
  auto& pad = element("Pad", 600).AddComponent<PressRecorder>();
  auto& button = element("Button_Play", -300).AddComponent<ClickCounter>();

  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  // Finger 0 (and the mouse) hold the pad while a tap presses the button.
  runner.Run(Parse("pointer down 0 540 1560\npointer down -1 560 1560\nframes 1\ntap Canvas/Button_Play\n"
                   "pointer move 0 600 1580\npointer move -1 620 1580\nframes 1\n"));
  // Pointer ids are told apart: 0 and -1 keep holding the pad, while the tap presses and releases
  // under its own id.
  EXPECT_EQ(button.clicks, 1);
  EXPECT_EQ(pad.downs, 2);
  EXPECT_EQ(pad.ups, 0) << "the tap released neither held pointer";
  EXPECT_EQ(pad.drags, 2) << "both held pointers still drag the pad";
  // It takes the held ids' own release lines to bring ups to 2.
  runner.Run(Parse("pointer up 0 600 1580\npointer up -1 620 1580\nframes 1\n"));
  EXPECT_EQ(pad.ups, 2);

  try {
    runner.Run(Parse("frames 1\npointer down " + std::to_string(engine::kTapPointerId) + " 10 10\n"));
    ADD_FAILURE() << "a pointer line may not take the tap's id";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
  }
}

}  // namespace
