/*
 * Exercises the Utils and MyUtils helpers: parsing and formatting numbers and times, copying parts
 * of arrays, adjusting a planar direction, converting colours, and searching or emptying a scene
 * tree. The earlier cases call the helpers directly, many from small tables whose input is
 * streamed into the failure message, and open an EngineContext where random numbers or touches are
 * needed. The later cases share a fixture holding a live Engine, in which they build real objects
 * and, for touches, run frames. Refused input is checked by exception type, and through ErrorText
 * where the message itself matters.
 */
#include "game/foundation/Utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/core/UiRect.h"
#include "game/foundation/MyUtils.h"

namespace Quillon::Glidepuck::testing {
namespace {

using engine::Vec3;

// Turns a thrown message into a plain value, so a test can compare or search it. If the call
// returns normally, the fallback text matches none of the expected messages, so the check fails
// with a readable reason. Anything not derived from std::exception passes straight through to the
// test framework.
std::string ErrorText(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// ---- text and numbers -------------------------------------------------------

TEST(UtilsExtractNumber, FirstRunOfDigitsThatFits) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  // A value that does not fit int32_t gives 0 and is not clamped: 2147483647 is returned,
  // 2147483648 is not. Callers therefore cannot tell overflow from text without digits. Overflow
  // depends on the value, not the length, so a long zero-padded 42 is still 42. A minus sign is
  // not part of the number.
  const Case cases[] = {
      {"level12b34", 12}, {"no digits here", 0}, {"", 0},           {"99999999999", 0},
      {"2147483647", INT_MAX}, {"2147483648", 0}, {"x007", 7},       {"-5", 5},
      {"00000000000000000042", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::ExtractNumber(c.text), c.expected) << c.text;
}

TEST(UtilsFormatTime, MinutesUnpaddedSecondsTwoDigits) {
  struct Case {
    float time;
    const char* expected;
  };
  // Seconds are cut off, not rounded: the largest float below 120 must read 1:59, never 1:60 or
  // 2:00. There is no hours field, so 6000 seconds is 100:00.
  const Case cases[] = {
      {7.9f, "0:07"}, {65.2f, "1:05"}, {600.0f, "10:00"}, {0.0f, "0:00"},
      {59.99f, "0:59"}, {3599.9f, "59:59"}, {6000.0f, "100:00"}, {std::nextafter(120.0f, 0.0f), "1:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::FormatTime(c.time), c.expected) << c.time;
}

TEST(UtilsFormatTime, ShortAndLongForms) {
  struct Case {
    float time;
    const char* shortForm;
    const char* longForm;
  };
  // Unlike the one-argument form, both of these pad the minutes to two digits. Passing false
  // appends three digits of milliseconds: 65.25 is 1 minute, 5 seconds and 250 ms.
  const Case cases[] = {
      {65.25f, "01:05", "01:05:250"},
      {7.9f, "00:07", "00:07:900"},
      {600.0f, "10:00", "10:00:000"},
      {6000.5f, "100:00", "100:00:500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::FormatTime(c.time, true), c.shortForm) << c.time;
    EXPECT_EQ(Utils::FormatTime(c.time, false), c.longForm) << c.time;
  }
}

// ---- arrays -----------------------------------------------------------------

TEST(UtilsReverseRange, CountsDownFromStart) {
  struct Case {
    int32_t start, count;
    std::vector<int> expected;
  };
  // The second argument is a count, not an end value: {5, 3} yields 5, 4, 3. Zero and negative
  // counts yield nothing, and counting carries on below zero.
  const Case cases[] = {
      {5, 3, {5, 4, 3}}, {5, 0, {}}, {5, -2, {}}, {0, 3, {0, -1, -2}}, {-1, 1, {-1}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int v : Utils::ReverseRange(c.start, c.count)) got.push_back(v);
    EXPECT_EQ(got, c.expected) << c.start << ", " << c.count;
  }
}

// A forward range promises that its iterators can be copied and walked again with the same values,
// which the double pass in the next test depends on.
static_assert(std::ranges::forward_range<Utils::ReverseSequence>);

TEST(UtilsReverseRange, LazyAndRestartsOnEveryEnumeration) {
  // A count this large would not fit in memory if the values were built up front.
  auto huge = Utils::ReverseRange(INT_MAX, INT_MAX);
  std::vector<int> firstThree;
  for (int v : huge) {
    firstThree.push_back(v);
    // Without this break the loop would go on through about two billion values.
    if (firstThree.size() == 3) break;
  }
  EXPECT_EQ(firstThree, (std::vector<int>{INT_MAX, INT_MAX - 1, INT_MAX - 2}));

  // Both passes use the same sequence object. If iterating used up state inside it, the second
  // pass would add nothing.
  auto seq = Utils::ReverseRange(3, 2);
  std::vector<int> twice(seq.begin(), seq.end());
  twice.insert(twice.end(), seq.begin(), seq.end());
  EXPECT_EQ(twice, (std::vector<int>{3, 2, 3, 2}));
}

TEST(UtilsSlice, HalfOpenRange) {
  const std::vector<std::string> arr{"a", "b", "c", "d"};
  struct Case {
    int32_t from, to;
    std::vector<std::string> expected;
  };
  // The end index is exclusive, so equal indices give an empty result. That includes {4, 4}, where
  // both stand one past the last element.
  const Case cases[] = {
      {1, 3, {"b", "c"}}, {2, 2, {}}, {0, 4, {"a", "b", "c", "d"}}, {4, 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::Slice(arr, c.from, c.to), c.expected) << c.from << ".." << c.to;
}

TEST(UtilsSlice, ReversedRangeAndOutsideIndicesAreRefused) {
  const std::vector<char> arr{'a', 'b', 'c', 'd'};
  EXPECT_THROW(Utils::Slice(arr, 3, 1), std::out_of_range);
  // Both indices lie inside the array, so only their order is wrong. Bad bounds throw the same
  // type, and the message shows which check fired.
  EXPECT_EQ(ErrorText([&] { Utils::Slice(arr, 3, 1); }), "indexFrom is bigger than indexTo!");
  EXPECT_THROW(Utils::Slice(arr, -1, 2), std::out_of_range);
  EXPECT_THROW(Utils::Slice(arr, 2, 5), std::out_of_range);
}

TEST(UtilsExceptElement, DropsOneElement) {
  const std::vector<char> arr{'a', 'b', 'c'};
  struct Case {
    int32_t idx;
    std::vector<char> expected;
  };
  const Case cases[] = {{0, {'b', 'c'}}, {1, {'a', 'c'}}, {2, {'a', 'b'}}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ExceptElement(arr, c.idx), c.expected) << c.idx;
  EXPECT_EQ(Utils::ExceptElement(std::vector<int>{7}, 0), std::vector<int>{});
  EXPECT_THROW(Utils::ExceptElement(arr, 3), std::out_of_range);
  EXPECT_THROW(Utils::ExceptElement(arr, -1), std::out_of_range);
  // Valid indices run from 0 to size - 1, so an empty array has none and even 0 is refused, while
  // the single-element array above shrinks to an empty one.
  EXPECT_THROW(Utils::ExceptElement(std::vector<int>{}, 0), std::out_of_range);
}

TEST(UtilsReplaceElement, CopiesWithOneElementChanged) {
  const std::vector<int> arr{1, 2, 3};
  EXPECT_EQ(Utils::ReplaceElement(arr, 1, 9), (std::vector<int>{1, 9, 3}));
  // The source must stay as it was: the change is made in the returned copy only.
  EXPECT_EQ(arr, (std::vector<int>{1, 2, 3}));
  EXPECT_THROW(Utils::ReplaceElement(arr, 3, 9), std::out_of_range);
  EXPECT_THROW(Utils::ReplaceElement(arr, -1, 9), std::out_of_range);
}

TEST(UtilsDebugOutputGrid, OneLinePerSecondIndex) {
  // The capture has to exist before the helper runs, or its output would not be collected.
  engine::LogCapture capture;
  // grid[j][i]: two columns j of three entries i.
  Utils::DebugOutputGrid(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}});
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
  // The whole grid is a single log entry with embedded line breaks. The first line takes entry 0
  // of both columns, 1 and 4, and a comma follows every value, the last included.
  EXPECT_EQ(capture.Lines()[0].text, "1,4,\n2,5,\n3,6,\n");
}

TEST(UtilsDebugOutputGrid, RaggedGridIsRefusedBeforeLogging) {
  engine::LogCapture capture;
  EXPECT_THROW(Utils::DebugOutputGrid(std::vector<std::vector<int>>{{1, 2}, {3}}), std::invalid_argument);
  // The first line, 1 and 3, could have been printed; an empty log shows that the shape is checked
  // before anything is written.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(MyUtilsGetRandomElement, DrawsEveryElementAndRefusesEmpty) {
  engine::EngineContext run;  // the random source belongs to a run
  engine::Random::Seed(7);
  const std::vector<std::string> arr{"a", "b", "c"};
  std::set<std::string> seen;
  // With a fixed seed the draws repeat from run to run. For even draws, missing one of three
  // elements 300 times in a row is practically impossible, and comparing sets also rules out
  // foreign values.
  for (int i = 0; i < 300; ++i) seen.insert(MyUtils::GetRandomElement(arr));
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_EQ(MyUtils::GetRandomElement(std::vector<int>{42}), 42);
  EXPECT_THROW(MyUtils::GetRandomElement(std::vector<int>{}), std::out_of_range);
}

// ---- geometry ---------------------------------------------------------------

TEST(UtilsGetReflectVectorOffset, KeepsAwayFromAxesAndReturnsUnitLength) {
  struct Case {
    Vec3 input;
    float offset;
    float expectedDegrees;  // direction of the result, counter-clockwise from +x
  };
  // In the notes, A is the input's direction plus 180 degrees, B is the adjusted angle, and the
  // expected direction is B - 180. An input exactly on an axis is turned back by the offset, while
  // one slightly past it is pushed forward: {1, 0.05} has A near 182.9, which becomes 190, so 10
  // degrees. The last row has no offset, so only normalising and dropping z remain.
  const Case cases[] = {
      {{1, 0, 0}, 10, -10},        // A = 180: pushed to B = 170
      {{3, 3, 0}, 10, 45},         // 45 degrees off every axis: unchanged, normalised
      {{-2, 0, 0}, 10, 170},       // A = 360: B = 350
      {{0, -1, 0}, 10, -100},      // A = 90: B = 80
      {{0, 5, 0}, 10, 80},         // A = 270: B = 260
      {{-1, -0.01f, 0}, 10, -170}, // A just above 0: B = offset
      {{1, 0.05f, 0}, 10, 10},     // A just above 180: B = 190
      {{0.5f, 0.2f, 7}, 0, 21.80141f},
  };
  for (const Case& c : cases) {
    Vec3 out = Utils::GetReflectVectorOffset(c.input, c.offset);
    // Comparing cosine and sine instead of angles avoids wrap-around trouble, since -170 and 190
    // degrees are the same direction.
    const float radians = c.expectedDegrees * 0.017453292f;
    EXPECT_NEAR(out.x, std::cos(radians), 1e-5f) << c.input.x << "," << c.input.y;
    EXPECT_NEAR(out.y, std::sin(radians), 1e-5f) << c.input.x << "," << c.input.y;
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_NEAR(out.Magnitude(), 1.0f, 1e-6f);
  }
}

// ---- colours ----------------------------------------------------------------

TEST(MyUtilsColour, HexWithOrWithoutHashAndRoundTrip) {
  // 0x7F is 127, hence the blue fraction. Six digits carry no alpha, and the result is opaque.
  const engine::Color expected{0.0f, 1.0f, 127.0f / 255.0f, 1.0f};
  EXPECT_EQ(MyUtils::HexToColor("00FF7F"), expected);
  EXPECT_EQ(MyUtils::HexToColor("#00FF7F"), expected);
  EXPECT_EQ(MyUtils::HexToColor("#00ff7f"), expected);

  const engine::Color c = MyUtils::HexToColor("#00FF7F");
  // Rounding matters here: 127 / 255 times 255 may land just below 127 in float, and a plain cast
  // would then give 126.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
  EXPECT_EQ(MyUtils::ColorToHex({byte(c.r), byte(c.g), byte(c.b), byte(c.a)}), "#00FF7F");
  // Alpha is left out of the text, whether it is 0 here or 255 below.
  EXPECT_EQ(MyUtils::ColorToHex({255, 128, 0, 0}), "#FF8000");
  EXPECT_EQ(MyUtils::ColorToHex({10, 11, 171, 255}), "#0A0BAB");
}

TEST(MyUtilsColour, MalformedHexIsRefusedNamingTheText) {
  EXPECT_THROW(MyUtils::HexToColor("#00GG7F"), std::invalid_argument);
  // The message must quote the offending pair of digits, not merely report a failure.
  EXPECT_NE(ErrorText([] { MyUtils::HexToColor("#00GG7F"); }).find("\"GG\""), std::string::npos);
  EXPECT_THROW(MyUtils::HexToColor("##00FF7F"), std::invalid_argument);
  EXPECT_THROW(MyUtils::HexToColor("#12"), std::invalid_argument);
  EXPECT_NE(ErrorText([] { MyUtils::HexToColor("#12"); }).find("#12"), std::string::npos);
  EXPECT_THROW(MyUtils::HexToColor(""), std::invalid_argument);
}

TEST(UtilsIsNotUIClick, NeedsATouchAndAnEventSystem) {
  engine::EngineContext run;  // the touches belong to a run
  // The touch is looked up before the event system: both are absent here, and the message is about
  // the touch.
  EXPECT_NE(ErrorText([] { Utils::IsNotUIClick(); }).find("no current touch"), std::string::npos);
  // Apply takes effect at once, without a frame, so the next call gets past the touch check and
  // fails for want of an event system.
  engine::Input::Apply({engine::PointerEvent::Kind::Down, 0, {10, 10}});
  EXPECT_THROW(Utils::IsNotUIClick(), std::logic_error);
}

// ---- scene objects ----------------------------------------------------------

// Notes its object's name when destroyed; may take a sibling down with it.
class DestroyProbe : public engine::Component {
 public:
  // The list is borrowed and must outlive the component, because OnDestroy writes to it even
  // during engine teardown.
  DestroyProbe(std::vector<std::string>* destroyed, engine::SceneObject* alsoDestroy = nullptr)
      : destroyed_(destroyed), alsoDestroy_(alsoDestroy) {}
  void OnDestroy() override {
    // The name is noted before the sibling is destroyed, so the list shows the order in which
    // destruction began.
    destroyed_->push_back(gameObject().name);
    // The sibling may already be gone, so the reference is resolved only now. Destroying it here
    // runs its own OnDestroy inside this call and changes the parent's children while they are
    // being cleared.
    if (engine::SceneObject* other = alsoDestroy_.Get()) engine::Engine::Current().DestroyImmediate(*other);
  }

 private:
  std::vector<std::string>* destroyed_;
  engine::Ref<engine::SceneObject> alsoDestroy_;
};

class UtilsSceneTest : public ::testing::Test {
 protected:
  // The constructor body runs after the members are built and the destructor body before they are
  // torn down, so both resets happen while the engine exists.
  UtilsSceneTest() { engine::Input::Reset(); }
  ~UtilsSceneTest() override { engine::Input::Reset(); }

  engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine::SceneObject::Create(name, parent);
  }

  // Members are destroyed in reverse order of declaration, so engine has to stay last.
  std::vector<std::string> destroyed;  // outlives the engine's own teardown
  engine::EventSystem eventSystem;     // outlives the engine's last frame
  engine::Engine engine;
};

TEST_F(UtilsSceneTest, ClearTransformDestroysChildrenAtOnceInOrder) {
  engine::SceneObject& parent = Make("Pieces");
  engine::SceneObject& puck = Make("Puck", &parent);
  engine::SceneObject& bottom = Make("Bottom", &parent);
  engine::SceneObject& grandchild = Make("Glow", &bottom);
  engine::SceneObject& top = Make("Top", &parent);
  puck.AddComponent<DestroyProbe>(&destroyed);
  bottom.AddComponent<DestroyProbe>(&destroyed);
  top.AddComponent<DestroyProbe>(&destroyed);
  // Plain references would dangle after the clearing; a Ref compares equal to null once its object
  // is gone. Glow has no probe, so its Ref is the only sign that it went with Bottom.
  engine::Ref<engine::SceneObject> refs[] = {puck, bottom, grandchild, top};

  Utils::ClearTransform(parent.transform());

  for (const auto& ref : refs) EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Puck", "Bottom", "Top"}));
  EXPECT_EQ(parent.childCount(), 0u);
  // No frame has run since the call, so the children went immediately, and the parent is not even
  // marked for destruction.
  EXPECT_FALSE(parent.destroyRequested());
}

TEST_F(UtilsSceneTest, ClearTransformSkipsAChildAnotherChildAlreadyRemoved) {
  engine::SceneObject& parent = Make("Pieces");
  engine::SceneObject& first = Make("First", &parent);
  engine::SceneObject& second = Make("Second", &parent);
  engine::SceneObject& third = Make("Third", &parent);
  first.AddComponent<DestroyProbe>(&destroyed, &second);
  second.AddComponent<DestroyProbe>(&destroyed);
  third.AddComponent<DestroyProbe>(&destroyed);

  Utils::ClearTransform(parent.transform());

  // Second goes while First is being destroyed and must appear once: the clearing may not touch it
  // again when its turn comes.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(UtilsSceneTest, GetChildGameObjectSearchesItselfAndActiveDescendants) {
  engine::SceneObject& root = Make("Canvas");
  engine::SceneObject& hidden = Make("Hidden", &root);
  Make("Label", &hidden);  // under an inactive object: skipped
  engine::SceneObject& panel = Make("Panel", &root);
  engine::SceneObject& deep = Make("Label", &Make("Row", &panel));
  // This label sits higher in the tree than the one under Row, yet the search must return the
  // deeper one, which tells depth-first from breadth-first order.
  engine::SceneObject& later = Make("Label", &root);
  engine::SceneObject& off = Make("Off", &root);
  hidden.SetActive(false);
  off.SetActive(false);

  EXPECT_EQ(MyUtils::GetChildGameObject(root, "Canvas"), &root);
  EXPECT_EQ(MyUtils::GetChildGameObject(root, "Label"), &deep);  // parent before children, in child order
  // Being inactive rules out the object itself, not just what lies below it.
  EXPECT_EQ(MyUtils::GetChildGameObject(root, "Off"), nullptr);
  EXPECT_EQ(MyUtils::GetChildGameObject(root, "Hidden"), nullptr);
  EXPECT_EQ(MyUtils::GetChildGameObject(root, "label"), nullptr);
  EXPECT_EQ(MyUtils::GetChildGameObject(panel, "Label"), &deep);
  deep.SetActive(false);
  EXPECT_EQ(MyUtils::GetChildGameObject(root, "Label"), &later);
}

TEST_F(UtilsSceneTest, FindByNameStartsIsPreOrderWithTheRootFirst) {
  engine::SceneObject& root = Make("Stick_Root");
  engine::SceneObject& group = Make("Group", &root);
  engine::SceneObject& nested = Make("Stick_2", &group);
  Make("Stick_1", &root);

  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), "Stick"), &root.transform());
  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), "Stick_"), &root.transform());
  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), "Stick_1"), &root.child(1)->transform());
  // With the root no longer matching, Stick_2 inside Group wins over Stick_1, because Group is the
  // earlier child and its subtree is searched first.
  root.name = "Table";
  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), "Stick"), &nested.transform());
  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), "Puck"), nullptr);
  EXPECT_EQ(MyUtils::FindByNameStarts(root.transform(), ""), &root.transform());
}

TEST_F(UtilsSceneTest, GetWorldRectTakesTheScaledCornerAndTheUnscaledSize) {
  engine::SceneObject& object = Make("Panel");
  auto& rect = object.AddComponent<engine::UiRect>();
  rect.Place({0, 0}, {100, 200}, {300, 400}, {0, 0});  // top-left at (100, 200)

  // Canvas y grows downwards: the bottom-left corner is at y = 200 + 400.
  EXPECT_EQ(Utils::GetWorldRect(rect, {1, 1}), (engine::Rect{100, 600, 300, 400}));
  // The scale argument affects the size alone: 300 * 2 and 400 * 0.5, with the corner unmoved.
  EXPECT_EQ(Utils::GetWorldRect(rect, {2, 0.5f}), (engine::Rect{100, 600, 600, 200}));

  object.transform().SetLocalScale({2, 2, 1});  // about the pivot, the top-left corner
  // The object's own scale does the opposite: it moves the bottom edge to 200 + 2 * 400 = 1000 but
  // leaves the size at 300 by 400.
  EXPECT_EQ(Utils::GetWorldRect(rect, {1, 1}), (engine::Rect{100, 1000, 300, 400}));
}

TEST_F(UtilsSceneTest, IsNotUIClickAsksTheEventSystemAboutTheFirstTouch) {
  engine.AddSystem(&eventSystem);
  auto& button = Make("Button").AddComponent<engine::UiRect>();
  button.Place({0, 0}, {0, 0}, {200, 200}, {0, 0});
  button.raycastTarget = true;
  auto& decoration = Make("Decoration").AddComponent<engine::UiRect>();
  decoration.Place({0, 0}, {500, 500}, {200, 200}, {0, 0});  // takes no presses

  // The event system is registered this time, so the missing touch alone causes the refusal.
  EXPECT_THROW(Utils::IsNotUIClick(), std::out_of_range);

  // Queued events take effect in the next RunFrame. The finger lands inside the button, which
  // spans 0 to 200 on both axes.
  engine::Input::Queue({engine::PointerEvent::Kind::Down, 3, {100, 100}});
  engine.RunFrame();
  EXPECT_FALSE(Utils::IsNotUIClick());

  engine::Input::Queue({engine::PointerEvent::Kind::Up, 3, {100, 100}});
  // This point lies inside the decoration, which spans 500 to 700, so a visible rectangle that
  // takes no presses does not count as UI.
  engine::Input::Queue({engine::PointerEvent::Kind::Down, 4, {600, 600}});
  engine.RunFrame();
  engine.RunFrame();  // the released finger is gone; finger 4 is now the first touch
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_TRUE(Utils::IsNotUIClick());

  // The finger went down outside the button and slides onto it: the answer follows its present
  // position, not where the press began.
  engine::Input::Queue({engine::PointerEvent::Kind::Move, 4, {150, 150}});
  engine.RunFrame();
  EXPECT_FALSE(Utils::IsNotUIClick());
  engine.RemoveSystem(&eventSystem);
}

}  // namespace
}  // namespace Quillon::Glidepuck::testing
