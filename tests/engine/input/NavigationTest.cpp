// Keys and controllers reaching buttons through the host: SDL events pushed
// onto SDL's queue, the menu focus moving between what a finger could reach,
// Enter and A pressing, Esc and B pressing the screen's back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/host/Host.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/Toggle.h"
#include "tests/support/SdlInput.h"

namespace {

using engine::Button;
using engine::SceneObject;
using engine::Vec2;
using testsupport::PushKey;

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(false); }
  // A fresh run; `render`: drawn into a 540 x 960 picture.
  void Start(bool render) {
    host.reset();
    engine::HostOptions options;
    options.memoryPrefs = true;
    options.render = render;
    host = std::make_unique<engine::Host>(options);
    host->engine().RegisterScene(0, "Menu", [](engine::Scene&) {});
    host->engine().LoadSceneNow(0);
  }
  void TearDown() override { host.reset(); }

  // A button taking presses, centred on a canvas point, that records its clicks.
  Button& MakeButton(const std::string& name, Vec2 centre, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.Place({0, 0}, centre, {300, 120});
    rect.raycastTarget = true;
    auto& button = object.AddComponent<Button>();
    // The name is captured by value: the parameter is a reference that may not outlive this call,
    // while the listener runs in later frames.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  // Adds a new component on each call, so a test that sets two options on one button keeps the
  // returned reference.
  engine::KeyNavigation& Nav(Button& b) { return b.gameObject().AddComponent<engine::KeyNavigation>(); }

  void Frame() { host->RunFrame(); }
  // Press and release get a frame each, so the key is seen down for a whole frame and is up again
  // before the next call. A second Key() with the same key is then a fresh press, not a held one.
  void Key(SDL_Keycode key) {
    PushKey(key, true);
    Frame();
    PushKey(key, false);
    Frame();
  }
  // An empty result means no focus, so buttons in these tests need a name.
  std::string Focused() {
    engine::Component* c = host->navigation().focused();
    return c ? c->gameObject().name : "";
  }

  std::unique_ptr<engine::Host> host;
  std::vector<std::string> clicks;
};

TEST_F(NavigationTest, ArrowsMoveAVisibleFocusThatEnterPresses) {
  // A column of three with one to the right of the middle one.
  MakeButton("Top", {540, 400});
  MakeButton("Middle", {540, 800});
  MakeButton("Right", {900, 800});
  MakeButton("Bottom", {540, 1200});
  Frame();
  EXPECT_EQ(Focused(), "") << "no focus shows before the keys are used";

  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Top") << "the first key shows the focus on the top-left stop";
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Middle");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Right");
  Key(SDLK_RIGHT);
  EXPECT_EQ(Focused(), "Right") << "no stop further right: the focus stays";
  // Nothing lies straight below Right at (900, 800), so this move is diagonal, to Bottom at (540,
  // 1200).
  Key(SDLK_s);  // WASD moves it too
  EXPECT_EQ(Focused(), "Bottom");
  EXPECT_TRUE(clicks.empty());

  Key(SDLK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom"}));
  // Up from (540, 1200) has two stops at y 800: Middle straight above and Right 360 to the side.
  // The straight one wins.
  Key(SDLK_UP);
  Key(SDLK_SPACE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom", "Middle"}));

  // A pointer press means the player is pointing: the focus hides.
  engine::Input::Queue({engine::PointerEvent::Kind::Down, 1, {100, 100}});
  // The press at (100, 100) hits no button: Top, the nearest, spans x 390 to 690 and y 340 to 460.
  // The press alone hides the focus.
  Frame();
  EXPECT_EQ(Focused(), "");
}

TEST_F(NavigationTest, AButtonPutAwayOffTheScreenIsNoStop) {
  // A page its tab put away far above the screen, with a button a tap there would otherwise reach.
  MakeButton("PutAway", {540, -4000});
  MakeButton("Top", {540, 400});
  MakeButton("Bottom", {540, 1200});
  Frame();
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Top") << "the first stop is the top-left one on the screen";
  Key(SDLK_UP);
  EXPECT_EQ(Focused(), "Top") << "nothing on the screen above it";
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Bottom");
}

TEST_F(NavigationTest, EnterPressesTheFirstFocusWhenNothingIsFocusedAndAltEnterIsNotAPress) {
  MakeButton("Settings", {540, 200});
  // Play is the lower of the two, so the top-left rule alone would pick Settings at y 200;
  // firstFocus overrides it.
  Nav(MakeButton("Play", {540, 900})).firstFocus = true;
  Frame();
  // Pushed by hand because Key() sends no modifier.
  PushKey(SDLK_RETURN, true, KMOD_LALT);
  Frame();
  PushKey(SDLK_RETURN, false, KMOD_LALT);
  Frame();
  EXPECT_TRUE(clicks.empty()) << "Alt+Enter belongs to the window";
  // A single Enter does both: it puts the focus on Play and presses it.
  Key(SDLK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(Focused(), "Play");
}

TEST_F(NavigationTest, EscPressesTheBackButtonInFrontOnly) {
  Button& menuBack = MakeButton("MenuBack", {540, 1700});
  Nav(menuBack).isBack = true;
  MakeButton("MenuPlay", {540, 900});
  Frame();
  Key(SDLK_ESCAPE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"MenuBack"}));

  // An overlay over the whole canvas: what lies under it is out of reach.
  SceneObject& overlay = SceneObject::Create("Overlay");
  auto& cover = overlay.AddComponent<engine::UiRect>();
  cover.Stretch();
  cover.raycastTarget = true;
  // Children of the cover, so they stay reachable while it blocks the menu. Two active back
  // buttons now exist, and only this one may answer Esc.
  Button& close = MakeButton("OverlayClose", {540, 1400}, &overlay);
  Nav(close).isBack = true;
  Nav(MakeButton("OverlayOk", {540, 1100}, &overlay)).firstFocus = true;
  Frame();
  Key(SDLK_ESCAPE);
  EXPECT_EQ(clicks.back(), "OverlayClose");
  // The first Down shows the focus and the second moves it, through the overlay's stops at y 1100
  // and 1400. MenuPlay at y 900 is higher than both, yet is not a stop while covered.
  Key(SDLK_DOWN);
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "OverlayClose") << "the focus never reaches the menu under the overlay";

  // Without a back button in front, Esc does nothing.
  close.gameObject().SetActive(false);
  clicks.clear();
  Key(SDLK_ESCAPE);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(NavigationTest, ABackButtonThatIsNotFocusableIsOnlyReachedByEsc) {
  Button& pause = MakeButton("Pause", {150, 150});
  engine::KeyNavigation& nav = Nav(pause);
  nav.isBack = true;
  nav.focusable = false;
  Frame();
  // Pause is the only button, so a Down that finds no stop leaves the focus empty, and Enter has
  // no first stop to press.
  Key(SDLK_DOWN);
  Key(SDLK_RETURN);
  EXPECT_EQ(Focused(), "");
  EXPECT_TRUE(clicks.empty());
  Key(SDLK_ESCAPE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Pause"}));
}

TEST_F(NavigationTest, TogglesFlipAndTheFocusMovesOnWhenItsScreenCloses) {
  SceneObject& first = SceneObject::Create("FirstScreen");
  first.AddComponent<engine::UiRect>().Stretch();
  MakeButton("Next", {540, 600}, &first);
  SceneObject& toggleObject = SceneObject::Create("Switch", &first);
  auto& rect = toggleObject.AddComponent<engine::UiRect>();
  rect.Place({0, 0}, {540, 1000}, {150, 150});
  rect.raycastTarget = true;
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  Frame();
  Key(SDLK_DOWN);
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Switch");
  Key(SDLK_RETURN);
  EXPECT_TRUE(toggle.isOn());

  SceneObject& second = SceneObject::Create("SecondScreen");
  second.AddComponent<engine::UiRect>().Stretch();
  MakeButton("Onwards", {540, 1500}, &second);
  // Takes away both stops of the first screen, including the focused Switch. No key follows: one
  // frame is enough to move the focus.
  first.SetActive(false);
  Frame();
  EXPECT_EQ(Focused(), "Onwards") << "the focus follows the player to the next screen";
}

TEST_F(NavigationTest, ControllersTakeTheLowestFreeSlotAndTheirButtonsNavigate) {
  MakeButton("Top", {540, 400});
  Nav(MakeButton("Back", {540, 1400})).isBack = true;
  // Held by pointer so that it can be unplugged in the middle of the test; being made first, it
  // gets slot 0.
  auto first = std::make_unique<testsupport::VirtualController>();
  testsupport::VirtualController second;
  Frame();
  ASSERT_EQ(engine::Controllers::ConnectedCount(), 2);

  // The raw length is sqrt(1 + 0.25), about 1.118, which must be cut to 1. SDL reports up as
  // negative y, so -0.5 has to come back positive.
  second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
  second.Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f);
  Frame();
  Vec2 stick = engine::Controllers::Stick(1);
  EXPECT_NEAR(stick.Magnitude(), 1.0f, 1e-3f) << "past full travel reads as a full push";
  EXPECT_GT(stick.y, 0) << "up on the stick is up";
  EXPECT_EQ(engine::Controllers::Stick(0).Magnitude(), 0.0f);

  // Sent from slot 1, so navigation does not depend on the first slot.
  second.Button(SDL_CONTROLLER_BUTTON_B, true);
  Frame();
  second.Button(SDL_CONTROLLER_BUTTON_B, false);
  Frame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));

  // The first one leaves: the second keeps its slot, a new one takes the free first slot.
  first.reset();
  Frame();
  EXPECT_FALSE(engine::Controllers::IsConnected(0));
  EXPECT_TRUE(engine::Controllers::IsConnected(1));
  // No new axis event was sent: the stick value stays with its slot when another controller
  // leaves.
  EXPECT_NEAR(engine::Controllers::Stick(1).Magnitude(), 1.0f, 1e-3f);
  testsupport::VirtualController third;
  Frame();
  EXPECT_TRUE(engine::Controllers::IsConnected(0));

  // Only the press is sent, so the click has to come when A goes down, not on its release.
  third.Button(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_EQ(clicks.back(), "Top") << "A presses the first stop";
}

// The brightest pixel of the focus frame's top edge over a button 300 x 120
// centred at canvas (540, 960), in the 540 x 960 picture (half the canvas).
int FrameEdgeBrightness(engine::Host& host) {
  host.renderer().Render();
  int brightest = 0;
  for (int y = 435; y <= 460; ++y) {
    for (int x = 255; x <= 285; ++x) {
      engine::Color32 c = host.renderer().PixelAt(x, y);
      brightest = std::max({brightest, int{c.r}, int{c.g}, int{c.b}});
    }
  }
  return brightest;
}

TEST_F(NavigationTest, TheFocusFrameHidesForThePointerAndNeverShowsOverAWindowCoveringItsButton) {
  Start(true);
  MakeButton("Exit", {540, 960});
  Frame();
  Key(SDLK_DOWN);
  ASSERT_EQ(Focused(), "Exit");
  EXPECT_GT(FrameEdgeBrightness(*host), 150) << "the frame is drawn round the focused button";

  // The mouse moved, no button held: the player is pointing.
  testsupport::PushMouseMotion(100, 100);
  Frame();
  EXPECT_EQ(Focused(), "");
  EXPECT_LT(FrameEdgeBrightness(*host), 40);
  // A wheel turn hides it likewise; the next navigation key shows it again.
  Key(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Exit");
  testsupport::PushWheel(100, 100, -1);
  Frame();
  EXPECT_EQ(Focused(), "");
  Key(SDLK_UP);
  EXPECT_EQ(Focused(), "Exit");

  // A window comes up over the whole screen (an advert's card) with no stop
  // of its own yet: the frame is not drawn over it.
  SceneObject& advert = SceneObject::Create("Advert");
  auto& cover = advert.AddComponent<engine::UiRect>();
  cover.Stretch();
  cover.raycastTarget = true;
  advert.AddComponent<engine::Image>().color = {0, 0, 0, 1};
  Frame();
  EXPECT_LT(FrameEdgeBrightness(*host), 40) << "no focus frame over the covering window";
  // Gone again: the focus shows where it was.
  advert.SetActive(false);
  Frame();
  EXPECT_GT(FrameEdgeBrightness(*host), 150);
}

TEST_F(NavigationTest, KeysHeldWhenTheFocusGoesAreReleased) {
  PushKey(SDLK_w, true);
  Frame();
  EXPECT_TRUE(engine::Keyboard::IsDown(SDLK_w));
  // No key-up for W is pushed; losing the focus alone has to clear it.
  testsupport::PushFocus(false);
  Frame();
  EXPECT_FALSE(engine::Keyboard::IsDown(SDLK_w)) << "its release goes to another window";
}

}  // namespace
