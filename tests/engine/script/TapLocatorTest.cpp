#include "engine/script/TapLocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalDialog.h"

namespace {

using engine::SceneObject;
using engine::TapLocator;
using engine::UiRect;

// A screen (Canvas/Menu, with its fade group) holding Button_Play at the
// canvas rect 340, 1160, 400 x 160, and a dialog's full-screen backdrop,
// off until a case turns it on.
struct Screen {
  SceneObject* canvas;
  SceneObject* menu;
  engine::CanvasGroup* fade;
  SceneObject* button;
  engine::Button* play;
  SceneObject* dialog;
  int clicks = 0;

  Screen() {
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<UiRect>().Stretch();
    menu = &SceneObject::Create("Menu", canvas);
    menu->AddComponent<UiRect>().Stretch();
    fade = &menu->AddComponent<engine::CanvasGroup>();
    button = &SceneObject::Create("Button_Play", menu);
    auto& rect = button->AddComponent<UiRect>();
    rect.Place({0.5f, 0.5f}, {0, 280}, {400, 160});
    rect.raycastTarget = true;
    play = &button->AddComponent<engine::Button>();
    play->onClick.AddListener([this] { ++clicks; });
    dialog = &SceneObject::Create("Dialog");
    dialog->AddComponent<UiRect>().Stretch();
    SceneObject& backdrop = SceneObject::Create("Backdrop", dialog);
    auto& cover = backdrop.AddComponent<UiRect>();
    cover.Stretch();
    cover.raycastTarget = true;
    dialog->SetActive(false);
  }
};

// Press and release at a canvas point; the clicks it made.
int TapAt(engine::Host& host, Screen& screen, engine::Vec2 point) {
  const int before = screen.clicks;
  engine::Input::Queue({engine::PointerEvent::Kind::Down, 5, point});
  host.RunFrame();
  engine::Input::Queue({engine::PointerEvent::Kind::Up, 5, point});
  host.RunFrame();
  return screen.clicks - before;
}

TEST(TapLocator, ReportsAnObjectTappableExactlyWhenATapAtItsCentreClicksIt) {
  struct Case {
    const char* name;
    std::function<void(Screen&)> set;
    std::string blocked;  // the start of the reason; empty: tappable
  };
  const std::vector<Case> cases = {
      {"in view", [](Screen&) {}, ""},
      {"not interactable", [](Screen& s) { s.play->interactable = false; }, "it is not interactable"},
      {"its screen locked", [](Screen& s) { s.fade->interactable = false; }, "it is not interactable"},
      {"its screen closed", [](Screen& s) { s.fade->blocksRaycasts = false; }, "it lets presses through"},
      // As the game's screens fade: nothing they hold takes presses at alpha 0.
      {"faded out",
       [](Screen& s) {
         s.fade->alpha = 0;
         s.fade->blocksRaycasts = false;
       },
       "it is hidden"},
      {"under a dialog", [](Screen& s) { s.dialog->SetActive(true); }, "it is covered by Dialog/Backdrop"},
      {"moved off the screen", [](Screen& s) { s.button->GetComponent<UiRect>()->anchoredPosition = {0, 1500}; },
       "it is off the screen"},
      {"scrolled out of its window",
       [](Screen& s) {
         auto* menu = s.menu->GetComponent<UiRect>();
         menu->Place({0.5f, 0.5f}, {0, 0}, {1080, 300});  // a window around the middle, the button below it
         menu->clipsChildren = true;
       },
       "it is scrolled out of its window"},
      {"deactivated", [](Screen& s) { s.button->SetActive(false); }, "no active object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = false;
    engine::Host host(options);
    Screen screen;
    c.set(screen);
    host.RunFrame();
    const engine::TapSpot spot = TapLocator::Locate("Menu/Button_Play");
    EXPECT_EQ(spot.tappable(), c.blocked.empty()) << spot.blocked;
    EXPECT_EQ(spot.blocked.rfind(c.blocked, 0), 0u) << spot.blocked;
    if (spot.tappable()) {
      EXPECT_EQ(spot.path, "Canvas/Menu/Button_Play");
      EXPECT_EQ(spot.rect, (engine::Rect{340, 1160, 400, 160}));
      EXPECT_FLOAT_EQ(spot.alpha, 1);
    }
    // What a player's tap where the button was drawn does.
    const engine::Vec2 centre{540, 1240};
    EXPECT_EQ(TapAt(host, screen, spot.tappable() ? spot.rect.Center() : centre), spot.tappable() ? 1 : 0);
  }
}

TEST(TapLocator, GivesOnlyThePartInViewAndPrefersTheTappableOfTwoAlike) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);
  // An older screen, earlier in the order, with a button of the same name faded out.
  SceneObject& old = SceneObject::Create("Menu");
  old.AddComponent<UiRect>().Stretch();
  old.AddComponent<engine::CanvasGroup>().alpha = 0;
  SceneObject& oldButton = SceneObject::Create("Button_Play", &old);
  oldButton.AddComponent<UiRect>().raycastTarget = true;
  oldButton.AddComponent<engine::Button>();
  Screen screen;
  // Half the button below the bottom edge: only the half in view, whose centre a tap clicks.
  screen.button->GetComponent<UiRect>()->anchoredPosition = {0, 960};
  host.RunFrame();

  const engine::TapSpot spot = TapLocator::Locate("Button_Play");
  ASSERT_TRUE(spot.tappable()) << spot.blocked;
  EXPECT_EQ(spot.rect, (engine::Rect{340, 1840, 400, 80}));
  EXPECT_EQ(TapAt(host, screen, spot.rect.Center()), 1);

  // With the live one locked, the first of them answers, and says why.
  screen.play->interactable = false;
  EXPECT_EQ(TapLocator::Locate("Button_Play").blocked, "it is hidden (fully transparent)");
}

TEST(TapLocator, WhereLinesGiveTheWindowsPixelsOrTheReason) {
  engine::HostOptions options;
  options.memoryPrefs = true;
  options.render = false;
  engine::Host host(options);  // 540 x 960: half the canvas's pixels
  Screen screen;
  screen.dialog->AddComponent<engine::ModalDialog>();
  std::ostringstream out;
  engine::ScriptRunner runner(host, out, "s.txt");
  std::istringstream script(
      "frames 1\nwhere Menu/Button_Play\nwhere Button_Missing\nstate\nframes 1\nstate\nwhere Menu/Button_Play\n");
  runner.Start(engine::ParseScript(script, "s.txt"));
  ASSERT_TRUE(runner.Step());
  ASSERT_TRUE(runner.Step());
  screen.dialog->SetActive(true);
  while (runner.Step()) {
  }
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 5u) << out.str();
  EXPECT_EQ(got[0], "where Menu/Button_Play 170 580 200 80");
  EXPECT_EQ(got[1], "where Button_Missing none: no active object's path ends with it");
  EXPECT_NE(got[2].find("\"scene\":\"Untitled\",\"dialogs\":[]"), std::string::npos) << got[2];
  EXPECT_NE(got[3].find("\"dialogs\":[\"Dialog\"]"), std::string::npos) << "the dialog, once up: " << got[3];
  EXPECT_EQ(got[4], "where Menu/Button_Play none: it is covered by Dialog/Backdrop");
}

}  // namespace
