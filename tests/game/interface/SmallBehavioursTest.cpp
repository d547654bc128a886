// The small designer components of the screens: tab pages, two-state toggle
// pictures and the drag threshold that follows the screen's density.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/core/UiRect.h"
#include "game/audio/SoundManager.h"
#include "game/interface/DragThreshold.h"
#include "game/interface/DragThresholdUtil.h"
#include "game/interface/SetActiveGraphicByToggleValue.h"
#include "game/interface/TabrectLastSetter.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using Quillon::Glidepuck::SoundManager;

constexpr Vec2 kInView{0, 0};
constexpr Vec2 kOutOfView{0, -10000};

class SmallBehavioursTest : public ::testing::Test {
 protected:
  SmallBehavioursTest() {
    engine.AddSystem(&events);
    sound = &SceneObject::Create("SoundManager").AddComponent<SoundManager>();
  }
  ~SmallBehavioursTest() override { engine::SetScreenDpiOverride(std::nullopt); }

  int Clicks() const { return sound->counts().click; }

  // An inactive screen, as a scene builder makes it: activated once its tabs are wired.
  SceneObject& Screen() {
    SceneObject& screen = SceneObject::Create("ShopWindow");
    screen.SetActive(false);
    return screen;
  }
  // A tab and its page (somewhere arbitrary), the setter on the page.
  struct Tab {
    engine::Toggle* toggle;
    engine::UiRect* page;
    TabrectLastSetter* setter;
  };
  Tab MakeTab(const std::string& name, SceneObject& screen) {
    auto& toggle = SceneObject::Create(name, &screen).AddComponent<engine::Toggle>();
    SceneObject& pageObject = SceneObject::Create(name + "Page", &screen);
    auto& page = pageObject.AddComponent<engine::UiRect>();
    page.anchoredPosition = {120, 45};
    auto& setter = pageObject.AddComponent<TabrectLastSetter>();
    setter.tab = &toggle;
    setter.frame = &page;
    return {&toggle, &page, &setter};
  }

  engine::EventSystem events;
  engine::Engine engine;
  SoundManager* sound = nullptr;
};

// --- Tab pages -------------------------------------------------------------

TEST_F(SmallBehavioursTest, OpeningAScreenPlacesEachPageByItsTabSilently) {
  SceneObject& screen = Screen();
  Tab on = MakeTab("Strikers", screen);
  Tab off = MakeTab("Tables", screen);
  on.toggle->SetIsOnWithoutNotify(true);

  screen.SetActive(true);

  EXPECT_EQ(on.page->anchoredPosition, kInView);
  EXPECT_EQ(off.page->anchoredPosition, kOutOfView);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(SmallBehavioursTest, SwitchingTabsMovesBothPagesAndClicksOnce) {
  SceneObject& screen = Screen();
  auto& group = screen.AddComponent<engine::ToggleGroup>();
  Tab first = MakeTab("Strikers", screen);
  Tab second = MakeTab("Tables", screen);
  for (Tab* t : {&first, &second}) {
    t->toggle->SetGroup(&group);
    t->toggle->onValueChanged.AddListener([setter = t->setter](bool) { setter->SetPageSibling(); });
  }
  screen.SetActive(true);
  first.toggle->SetIsOn(true);
  ASSERT_EQ(first.page->anchoredPosition, kInView);
  ASSERT_EQ(Clicks(), 1);

  second.toggle->SetIsOn(true);

  EXPECT_EQ(first.page->anchoredPosition, kOutOfView);
  EXPECT_EQ(second.page->anchoredPosition, kInView);
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(SmallBehavioursTest, SetPageSiblingClicksOnlyForATabThatIsOn) {
  SceneObject& screen = Screen();
  Tab tab = MakeTab("Strikers", screen);
  screen.SetActive(true);

  tab.setter->SetPageSibling();
  EXPECT_EQ(tab.page->anchoredPosition, kOutOfView);
  EXPECT_EQ(Clicks(), 0);

  tab.toggle->SetIsOnWithoutNotify(true);
  tab.setter->SetPageSibling();
  EXPECT_EQ(tab.page->anchoredPosition, kInView);
  EXPECT_EQ(Clicks(), 1);
}

// --- Two-state toggle picture ------------------------------------------------

TEST_F(SmallBehavioursTest, SetActiveByToggleShowsExactlyOneOfThePair) {
  SceneObject& toggle = SceneObject::Create("Button_Sound");
  SceneObject& onPicture = SceneObject::Create("SoundOn", &toggle);
  SceneObject& offPicture = SceneObject::Create("SoundOff", &toggle);
  auto& graphic = toggle.AddComponent<SetActiveGraphicByToggleValue>();
  graphic.objFor_True = &onPicture;
  graphic.objFor_False = &offPicture;

  for (bool value : {false, true, true, false}) {
    graphic.SetActiveByToggle(value);
    EXPECT_EQ(onPicture.activeSelf(), value);
    EXPECT_EQ(offPicture.activeSelf(), !value);
  }
}

// --- Drag threshold ----------------------------------------------------------

enum class Scalers { Utils, Game, Both };

struct DragCase {
  const char* name;
  float dpi;
  int threshold;
  Scalers scalers;
  int expected;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragThresholdTest : public SmallBehavioursTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, ScalesOnceByScreenDensityWhenFirstActivated) {
  const DragCase& c = GetParam();
  engine::SetScreenDpiOverride(c.dpi);
  events.pixelDragThreshold = c.threshold;
  SceneObject& object = SceneObject::Create("EventSystem");
  if (c.scalers != Scalers::Game) object.AddComponent<Quillon::Utils::DragThreshold>();
  if (c.scalers != Scalers::Utils) object.AddComponent<Quillon::Glidepuck::DragThresholdUtil>();
  EXPECT_EQ(events.pixelDragThreshold, c.threshold) << "applied before the first frame";

  engine.RunFrame();
  EXPECT_EQ(events.pixelDragThreshold, c.expected);

  // Only the first activation scales it.
  object.SetActive(false);
  object.SetActive(true);
  engine.RunFrames(2);
  EXPECT_EQ(events.pixelDragThreshold, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DragThresholdTest,
    ::testing::Values(DragCase{"Dpi480", 480, 10, Scalers::Utils, 30},
                      DragCase{"Dpi480GameCopy", 480, 10, Scalers::Game, 30},
                      DragCase{"Dpi480BothScaleTwice", 480, 10, Scalers::Both, 90},
                      DragCase{"Dpi250Truncates", 250, 10, Scalers::Utils, 15},
                      DragCase{"Dpi170TruncatesToItself", 170, 10, Scalers::Game, 10},
                      DragCase{"Dpi160", 160, 10, Scalers::Utils, 10},
                      DragCase{"Dpi96DesktopUnchanged", 96, 10, Scalers::Both, 10},
                      DragCase{"UnknownDpiUnchanged", 0, 10, Scalers::Both, 10},
                      DragCase{"NegativeDpiUnchanged", -300, 10, Scalers::Utils, 10},
                      DragCase{"ZeroThreshold", 480, 0, Scalers::Both, 0}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
