// Buttons and toggles driven through the real event system, the way a
// player's finger reaches them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/UiRect.h"

namespace {

using engine::Button;
using engine::Color;
using engine::PointerEvent;
using engine::SceneObject;
using engine::Toggle;
using engine::Vec2;
using engine::Vec3;

// With kSize this covers x 390 to 690 and y 885 to 1035, so kOutside at y 300 misses the button by
// a wide margin.
constexpr Vec2 kCentre{540, 960};
constexpr Vec2 kSize{300, 150};
constexpr Vec2 kOutside{540, 300};  // on the canvas, off the button

// Base of the widget tests: the real event system runs as a system of a real engine, and each
// helper queues input and runs the frame that delivers it.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    // Input is static state shared by all tests in the process. It is reset before and after each
    // one, so a queued event or a pointer still held cannot leak into the next.
    engine::Input::Reset();
    engine.AddSystem(&events);
  }
  ~WidgetTest() override { engine::Input::Reset(); }

  // An element taking presses, `size` centred on canvas point `centre`.
  SceneObject& Element(const std::string& name, Vec2 centre, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.Place({0, 0}, centre, size);
    rect.raycastTarget = true;
    return object;
  }
  // Each event gets a frame of its own, so its effect can be checked as soon as the call returns,
  // and a press and its release never share a frame.
  void Pointer(PointerEvent::Kind kind, Vec2 at, int id = 0) {
    engine::Input::Queue({kind, id, at});
    engine.RunFrame();
  }
  void Press(Vec2 at, int id = 0) { Pointer(PointerEvent::Kind::Down, at, id); }
  void Release(Vec2 at, int id = 0) { Pointer(PointerEvent::Kind::Up, at, id); }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }

  engine::EventSystem events;  // outlives the engine's last frame
  engine::Engine engine;
};

// --- Button clicks ---------------------------------------------------------

struct ClickCase {
  const char* name;
  Vec2 down, up;
  bool interactable, groupInteractable;
  int clicks;  // on the button; the button behind never clicks in these cases
};

// Runs each ClickCase on a front button under a canvas group, with a second button filling the
// canvas behind it.
class ButtonClickTest : public WidgetTest, public ::testing::WithParamInterface<ClickCase> {};

// A click needs both ends of the press on the same button. In PressedElsewhereReleasedOver the
// press at y 300 lands on the back button and the release on the front one, so neither clicks;
// ReleasedElsewhere is the mirror case.
TEST_P(ButtonClickTest, ClicksOnlyOnPressAndReleaseOverAnInteractableButton) {
  const ClickCase& c = GetParam();
  // A full-screen button behind: a press the front button swallows must not reach it.
  SceneObject& back = Element("Back", {540, 960}, {1080, 1920});
  SceneObject& panel = SceneObject::Create("Panel");
  // The group sits on the parent of the front button only, so turning it off has to reach that
  // button through the hierarchy. The back button has no parent here and stays interactable.
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  SceneObject& front = Element("Button_Play", kCentre, kSize, &panel);
  auto& backButton = back.AddComponent<Button>();
  auto& button = front.AddComponent<Button>();
  int clicks = 0, backClicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  backButton.onClick.AddListener([&] { ++backClicks; });
  button.interactable = c.interactable;
  group.interactable = c.groupInteractable;

  Press(c.down);
  Release(c.up);

  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(backClicks, 0);
  // Holds for every case, including those released off the button: no pressed state may outlive
  // the pointer.
  EXPECT_FALSE(button.isPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(ClickCase{"PressAndReleaseOver", kCentre, kCentre, true, true, 1},
                      ClickCase{"ReleasedElsewhere", kCentre, kOutside, true, true, 0},
                      ClickCase{"PressedElsewhereReleasedOver", kOutside, kCentre, true, true, 0},
                      ClickCase{"NotInteractable", kCentre, kCentre, false, true, 0},
                      ClickCase{"CanvasGroupNotInteractable", kCentre, kCentre, true, false, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The button has to be interactable at the press and at the release; the two halves of the test
// each take away one of them.
TEST_F(WidgetTest, ButtonMadeNotInteractableWhileHeldDoesNotClick) {
  SceneObject& object = Element("Button_Play", kCentre, kSize);
  auto& button = object.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  Press(kCentre);
  button.interactable = false;
  Release(kCentre);
  EXPECT_EQ(clicks, 0);

  // Pressed while not interactable, released once it is again: still no click.
  Press(kCentre);
  button.interactable = true;
  Release(kCentre);
  EXPECT_EQ(clicks, 0);

  // A full tap still clicks exactly once, which shows that the two refused presses left nothing
  // behind.
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

// --- Button look -----------------------------------------------------------

struct LookedButton {
  // Plain pointers that own nothing; the image and the button are components of the object.
  SceneObject* object;
  engine::Image* image;
  Button* button;
};

// Every channel is above zero, so the checks that a channel drops have room to see it happen.
constexpr Color kRestColor{0.2f, 0.6f, 1.0f, 1.0f};
constexpr Vec3 kRestScale{2, 2, 1};  // not 1, so "put back" cannot pass by resetting to 1

class ButtonLookTest : public WidgetTest {
 protected:
  // The colour and scale are set before the button is added, and a frame runs before returning, so
  // the button meets its resting look first and the tests start from a settled state.
  LookedButton Make(SceneObject* parent = nullptr) {
    SceneObject& object = Element("Button_Play", kCentre, kSize, parent);
    auto& image = object.AddComponent<engine::Image>();
    image.color = kRestColor;
    object.transform().SetLocalScale(kRestScale);
    auto& button = object.AddComponent<Button>();
    engine.RunFrame();
    return {&object, &image, &button};
  }
};

// Walks one button through held, released, not interactable and interactable again. Being held
// darkens the colour but leaves alpha alone, while being not interactable lowers alpha as well.
TEST_F(ButtonLookTest, PressedWhileHeldDimmedWhileNotInteractableRestoredAfter) {
  LookedButton b = Make();
  Vec3 rest = b.object->transform().localScale();

  Press(kCentre);
  ASSERT_TRUE(b.button->isPressed());
  Vec3 pressed = b.object->transform().localScale();
  // The pressed scale multiplies the resting one: with a rest of 2 the button must show 2 *
  // pressedScale, not pressedScale itself.
  EXPECT_FLOAT_EQ(pressed.x, rest.x * b.button->pressedScale);
  EXPECT_FLOAT_EQ(pressed.y, rest.y * b.button->pressedScale);
  EXPECT_LT(b.image->color.r, kRestColor.r);
  EXPECT_LT(b.image->color.b, kRestColor.b);
  EXPECT_EQ(b.image->color.a, kRestColor.a);

  Release(kOutside);  // no click, but the look comes off all the same
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);
  EXPECT_EQ(b.image->color, kRestColor);

  b.button->interactable = false;
  // The look is checked only after a frame has run, since the line above just sets a field.
  engine.RunFrame();
  EXPECT_LT(b.image->color.a, kRestColor.a);
  EXPECT_LT(b.image->color.g, kRestColor.g);
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);
  Press(kCentre);  // swallowed: no pressed look either
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);
  Release(kCentre);

  b.button->interactable = true;
  engine.RunFrame();
  EXPECT_EQ(b.image->color, kRestColor);
}

// Release may undo only the button's own tint. A colour someone else wrote during the press has to
// survive, while the scale, which nobody else touched, still goes back.
TEST_F(ButtonLookTest, ColourSetWhileHeldIsKeptOnRelease) {
  LookedButton b = Make();
  Press(kCentre);
  constexpr Color kChosen{1, 0, 0, 1};
  b.image->color = kChosen;  // e.g. the game marks the chosen skin
  Release(kCentre);
  EXPECT_EQ(b.image->color, kChosen);
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);
}

TEST_F(ButtonLookTest, DeactivatedWhileHeldRestoresTheLookAndDoesNotClick) {
  SceneObject& screen = SceneObject::Create("Screen");
  LookedButton b = Make(&screen);
  int clicks = 0;
  b.button->onClick.AddListener([&] { ++clicks; });

  Press(kCentre);
  // The parent is switched off, not the button itself, and no frame runs before the checks below,
  // so the look has to be restored during this call.
  screen.SetActive(false);
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);
  EXPECT_EQ(b.image->color, kRestColor);
  // The pointer is lifted while the screen is off, so the press is over before the button comes
  // back and cannot turn into a click later.
  Release(kCentre);
  screen.SetActive(true);
  engine.RunFrame();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.object->transform().localScale(), kRestScale);

  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListenerDestroyingTheButtonOnClickIsSafe) {
  SceneObject& object = Element("Button_Close", kCentre, kSize);
  auto& button = object.AddComponent<Button>();
  // Reads as null once the object is destroyed. After the first tap the plain references `object`
  // and `button` dangle, so the checks use only this handle and the counter.
  engine::Ref<SceneObject> handle(object);
  int clicks = 0;
  button.onClick.AddListener([&] {
    ++clicks;
    // Destroys the button from inside its own onClick, so the code that raises the click must not
    // touch the button, or the listener list being run, once this returns.
    engine.DestroyImmediate(object);
  });
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(handle.Get(), nullptr) << "the button's object is gone";
  Tap(kCentre);  // nothing left to press
  EXPECT_EQ(clicks, 1);
}

// Both presses use pointer id 4, which makes the second a repeat of the same finger and not a
// second finger. The buttons span x 150 to 450 and 650 to 950, so each press can hit only one.
TEST_F(WidgetTest, APointerPressedAgainWithoutItsReleaseReleasesTheOldPressFirst) {
  SceneObject& first = Element("Button_First", {300, 960}, kSize);
  SceneObject& second = Element("Button_Second", {800, 960}, kSize);
  auto& a = first.AddComponent<Button>();
  auto& b = second.AddComponent<Button>();
  int aClicks = 0, bClicks = 0;
  a.onClick.AddListener([&] { ++aClicks; });
  b.onClick.AddListener([&] { ++bClicks; });

  Press({300, 960}, 4);
  ASSERT_TRUE(a.isPressed());
  Press({800, 960}, 4);  // the release of the first press never came
  EXPECT_FALSE(a.isPressed()) << "the old press was released";
  EXPECT_TRUE(b.isPressed());
  Release({800, 960}, 4);
  EXPECT_EQ(aClicks, 0) << "a release the pointer never made is no click";
  EXPECT_EQ(bClicks, 1);
  EXPECT_FALSE(b.isPressed());

  // Pressed again on the same button: released without a click, then clicked once.
  Press({300, 960}, 4);
  // Two presses and one release: the first press is dropped without a click and the second one
  // completes, so aClicks goes from 0 to 1, not 2.
  Press({300, 960}, 4);
  Release({300, 960}, 4);
  EXPECT_EQ(aClicks, 1);
  EXPECT_FALSE(a.isPressed());
}

// --- Toggles ---------------------------------------------------------------

class ToggleTest : public WidgetTest {
 protected:
  // A toggle at `centre` with a graphic child, recording its events as "name:on" / "name:off".
  Toggle& MakeToggle(const std::string& name, Vec2 centre) {
    SceneObject& object = Element(name, centre, {200, 100});
    auto& toggle = object.AddComponent<Toggle>();
    toggle.graphic = SceneObject::Create("On", &object);
    // Done after the graphic is assigned, so the graphic follows the value, and before the
    // listener is added, so the log starts empty.
    toggle.SetIsOnWithoutNotify(false);
    // The name is captured by value because the listener is called long after this function has
    // returned.
    toggle.onValueChanged.AddListener([this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); });
    return toggle;
  }
  // Hands over the log and leaves it empty, so each check sees only the events since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ToggleTest, TabGroupKeepsOneOnAndRaisesOffBeforeOn) {
  SceneObject& tabsObject = SceneObject::Create("Tabs");
  auto& group = tabsObject.AddComponent<engine::ToggleGroup>();
  const Vec2 at[3] = {{200, 1800}, {540, 1800}, {880, 1800}};
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) tabs.push_back(&MakeToggle("tab" + std::to_string(i), at[i]));
  // Turned on before any tab joins, so the group takes over an existing choice. Whatever joining
  // raises is thrown away by the Take below.
  tabs[0]->SetIsOnWithoutNotify(true);
  for (Toggle* t : tabs) t->SetGroup(&group);
  ASSERT_EQ(group.ActiveToggle(), tabs[0]);
  Take();

  Tap(at[2]);
  // The old tab reports off before the new one reports on, so a listener never hears of two chosen
  // tabs at once.
  EXPECT_EQ(Take(), (Log{"tab0:off", "tab2:on"}));
  EXPECT_FALSE(tabs[0]->graphic->activeSelf());
  EXPECT_TRUE(tabs[2]->graphic->activeSelf());

  Tap(at[2]);  // the chosen tab stays chosen
  // Without allowSwitchOff the group refuses to let its only active toggle go off, whether by a
  // tap or by code.
  tabs[2]->SetIsOn(false);
  EXPECT_EQ(Take(), Log{});
  EXPECT_TRUE(tabs[2]->isOn());

  tabs[1]->SetIsOnWithoutNotify(true);  // silent for the others too
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(group.ActiveToggle(), tabs[1]);
  EXPECT_FALSE(tabs[2]->isOn());

  // The way a page chooser sets its tabs: on for one, off for the rest.
  for (int i = 0; i < 3; ++i) tabs[i]->SetIsOn(i == 0);
  EXPECT_EQ(Take(), (Log{"tab1:off", "tab0:on"}));
  EXPECT_EQ(group.toggles().size(), 3u);
}

// Two taps give on and then off. The SetIsOn(false) after them changes nothing, so the log holds
// two entries and not three.
TEST_F(ToggleTest, ClickFlipsItAndAnUnchangedValueRaisesNothing) {
  Toggle& sound = MakeToggle("sound", kCentre);
  EXPECT_FALSE(sound.graphic->activeSelf());

  Tap(kCentre);
  Tap(kCentre);
  sound.SetIsOn(false);
  EXPECT_EQ(Take(), (Log{"sound:on", "sound:off"}));

  sound.interactable = false;
  Tap(kCentre);
  EXPECT_EQ(Take(), Log{});
  EXPECT_FALSE(sound.isOn());
}

// The counterpart of the tab group: with allowSwitchOff set, a second tap on the chosen toggle may
// leave the group with none on.
TEST_F(ToggleTest, GroupAllowingSwitchOffLetsTheChosenOneGoOff) {
  SceneObject& groupObject = SceneObject::Create("Choices");
  auto& group = groupObject.AddComponent<engine::ToggleGroup>();
  group.allowSwitchOff = true;
  Toggle& a = MakeToggle("a", kCentre);
  a.SetGroup(&group);

  Tap(kCentre);
  Tap(kCentre);
  EXPECT_EQ(Take(), (Log{"a:on", "a:off"}));
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, DestroyedMemberLeavesTheGroup) {
  SceneObject& groupObject = SceneObject::Create("Tabs");
  auto& group = groupObject.AddComponent<engine::ToggleGroup>();
  Toggle& a = MakeToggle("a", {200, 1800});
  Toggle& b = MakeToggle("b", {880, 1800});
  a.SetGroup(&group);
  b.SetGroup(&group);
  a.SetIsOn(true);
  // The toggle is destroyed while it is on and still the group's choice. If the group kept its
  // pointer, turning b on would reach into a dead object to switch it off.
  engine.DestroyImmediate(a.gameObject());
  b.SetIsOn(true);
  EXPECT_EQ(group.toggles(), std::vector<Toggle*>{&b});
  // There is no "a:off": neither the destruction nor b taking over raises an event for the toggle
  // that is gone.
  EXPECT_EQ(Take(), (Log{"a:on", "b:on"}));
}

}  // namespace
