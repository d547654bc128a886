#include "CustomizationScreens.h"

#include <string>

#include "SceneKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/content/GameArt.h"
#include "game/content/RivalStickArt.h"
#include "game/content/SkinArt.h"
#include "game/customization/CustomizableView.h"
#include "game/interface/TabrectLastSetter.h"

namespace Quillon::Glidepuck::store {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using kit::Bind;
using kit::kGold;
using kit::kInk;
using kit::kNeutral;
using kit::kSoftInk;
using kit::kTop;
using kit::WithAlpha;

constexpr Color kChosen{0.35f, 1.0f, 0.7f, 1};
constexpr Color kCellBorder{0.45f, 0.55f, 0.9f, 1};
constexpr Color kPrice{1.0f, 0.9f, 0.55f, 1};

// Where the store's parts sit, canvas pixels from the top.
constexpr float kTitleY = 230;
// The 120 px tab row centred here ends at 470 and the 140 px Back button starts at 1660, so the
// pages between 500 and 1630 keep 30 px clear on both sides.
constexpr float kTabsY = 410;
constexpr float kPageTop = 500;
constexpr float kPageBottom = 1630;
constexpr float kBackY = 1730;

// The look of one page's cells; offsets from the cell's centre.
struct CellLayout {
  Vec2 size;         // the whole cell
  Vec2 previewSize;  // the item's picture
  float previewY;
  float titleY;
  float buttonY;
  int columns;
  Vec2 spacing;
};

// A stick cell reaches 175 below its centre; its button, 104 tall about 116, ends at 168 and so
// stays inside. Three columns take 3 * 310 + 2 * 22 = 974 of the 1020 px wide window that
// BuildPage makes on a 1080 canvas.
constexpr CellLayout kStickCells{{310, 350}, {180, 180}, -72, 44, 116, 3, {22, 16}};
// A puck's picture has more glow round a smaller disc: drawn larger to match the sticks.
constexpr CellLayout kPuckCells{{310, 350}, {212, 212}, -68, 44, 116, 3, {22, 16}};
constexpr CellLayout kTableCells{{470, 720}, {260, 462}, -84, 196, 278, 2, {40, 30}};

// One cell: its panel, the chosen mark's lit panel over it, the preview, the
// name and the buy and select buttons.
void BuildCell(SceneObject& root, const CellLayout& l) {
  root.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, l.size, {0, 0});
  auto& view = root.AddComponent<CustomizableView>();
  const Vec2 buttonSize{l.size.x - 50, 104};
  kit::Card(root, "Panel", kCellBorder, {.size = l.size, .color = {1, 1, 1, 0.9f}});
  // The lit panel and its caption hang under one object, so selectedPart can show or hide both.
  // The caption, the buy button and the select button share buttonY, so the layout counts on just
  // one of the three being shown.
  SceneObject& chosen = kit::Fill(root, "Selected");
  kit::Card(chosen, "Lit", kChosen, {.size = l.size});
  kit::Label(chosen, "InUse", "\u2713 In use",
             {.offset = {0, l.buttonY}, .size = buttonSize, .fontSize = 44, .color = kChosen});
  view.selectedPart = &chosen;

  kit::Picture(root, "PreviewGlow", GameArt::Halo(),
               {.offset = {0, l.previewY}, .size = l.previewSize * 1.25f, .color = {0.4f, 0.55f, 1.0f, 0.18f}});
  view.previewImage = &kit::Picture(root, "Preview", nullptr, {.offset = {0, l.previewY}, .size = l.previewSize});
  view.titleText =
      &kit::Label(root, "Title", "", {.offset = {0, l.titleY}, .size = {l.size.x - 20, 50}, .fontSize = 40});

  // The caption is empty because the gem and price added below are the button's face. They are its
  // children, so hiding buyPart hides them too.
  engine::Button& buy =
      kit::TextButton(root, "Button_Buy", "", {.offset = {0, l.buttonY}, .size = buttonSize, .accent = kGold},
                      Bind(view, &CustomizableView::Button_Buy));
  // The gem clear of the button's border, the price clear of the gem.
  kit::Picture(buy.gameObject(), "Diamond", GameArt::Diamond(), {.offset = {-62, 0}, .size = {52, 52}});
  // The gem covers -88 to -36 across the button and the price box starts at -20. Left alignment
  // keeps the digits starting there however many there are.
  auto& price = kit::Label(buy.gameObject(), "Price", "0",
                           {.offset = {50, 0}, .size = {140, 70}, .fontSize = 44, .color = kPrice});
  price.align = engine::TextLabel::Align::Left;
  // A locked item wears a padlock in its corner; it goes with the buy button.
  kit::Picture(buy.gameObject(), "Padlock", GameArt::Padlock(),
               {.offset = {l.size.x / 2 - 60, -l.buttonY - l.size.y / 2 + 60}, .size = {56, 56}});
  // The padlock's offset is measured from the button, not the cell: for a stick cell -116 - 175 +
  // 60 = -231 from the button is -115 from the cell's centre, 60 px below its top edge.
  view.buyPart = &buy.gameObject();
  view.priceText = &price;

  engine::Button& select =
      kit::TextButton(root, "Button_Select", "Select",
                      {.offset = {0, l.buttonY}, .size = buttonSize, .fontSize = 44, .accent = SidePalette::Bottom},
                      Bind(view, &CustomizableView::Button_Select));
  view.selectPart = &select.gameObject();
}

// A stick as the top player's striker wears it when both picked it.
const engine::Texture* TopPlayersStick(const std::string& look) { return RivalStickArt::Stick(look, SidePalette::Top); }

// One page: a window onto the grid of cells, with a scroll bar at its side.
// Returns the page's frame, the object its tab moves in and out of view.
SceneObject& BuildPage(SceneObject& screen, const std::string& name, PageView& page, engine::Template cell,
                       const CellLayout& l, const std::vector<SkinItemDesign>& items,
                       const engine::Texture* (*preview)(const std::string&),
                       const engine::Texture* (*inPlay)(const std::string&),
                       const engine::Texture* (*rival)(const std::string&) = nullptr) {
  SceneObject& frame = SceneObject::Create(name, &screen);
  auto& frameRect = frame.AddComponent<engine::UiRect>();
  frameRect.anchorMin = {0, kPageTop / engine::UiRect::kReferenceHeight};
  frameRect.anchorMax = {1, kPageBottom / engine::UiRect::kReferenceHeight};
  frameRect.sizeDelta = {0, 0};

  SceneObject& window = kit::Fill(frame, "Viewport");
  auto& windowRect = *window.GetComponent<engine::UiRect>();
  windowRect.sizeDelta = {-60, 0};
  SceneObject& content = SceneObject::Create("Content", &window);
  auto& contentRect = content.AddComponent<engine::UiRect>();
  // Only the rows in view have cells, bound to their items as the page scrolls.
  auto& grid = content.AddComponent<engine::RecyclingGrid>();
  grid.cellSize = l.size;
  grid.spacing = l.spacing;
  grid.columns = l.columns;
  grid.padding = {0, 0, 10, 20};

  SceneObject& track = SceneObject::Create("ScrollTrack", &frame);
  auto& trackRect = track.AddComponent<engine::UiRect>();
  trackRect.anchorMin = {1, 0};
  trackRect.anchorMax = {1, 1};
  trackRect.anchoredPosition = {-14, 0};
  trackRect.sizeDelta = {8, -40};
  track.AddComponent<engine::Image>().color = {0.5f, 0.6f, 1.0f, 0.12f};
  SceneObject& handle = kit::Fill(track, "Handle");
  handle.AddComponent<engine::Image>().color = {0.55f, 0.8f, 1.0f, 0.7f};

  auto& scroll = frame.AddComponent<engine::ScrollView>();
  scroll.viewport = &windowRect;
  scroll.content = &contentRect;
  scroll.scrollbar = &trackRect;
  scroll.handle = handle.GetComponent<engine::UiRect>();
  grid.scroll = &scroll;

  page.prefab = std::move(cell);
  page.container = &contentRect;
  for (const SkinItemDesign& item : items) {
    PageView::PageViewStore store;
    // Painted when a cell first shows the item, not as the scene starts.
    store.sprite = [preview, look = item.look] { return preview(look); };
    store.realSprite = [inPlay, look = item.look] { return inPlay(look); };
    if (rival) store.rivalSprite = [rival, look = item.look] { return rival(look); };
    store.price = item.price;
    store.selectedDefault = item.selected;
    store.lockedDefault = item.locked;
    store.title = item.name;
    page.pageViewStores.push_back(store);
  }
  return frame;
}

// A tab: its dim face, the lit face it shows while on, and the page it brings into view.
engine::Toggle& Tab(SceneObject& tabs, engine::ToggleGroup& group, const std::string& name, const std::string& caption,
                    float x, Color accent, SceneObject& page) {
  const Vec2 size{310, 116};
  SceneObject& node = kit::Node(tabs, name, {.offset = {x, 0}, .size = size});
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  SceneObject& off = kit::Fill(node, "Off");
  kit::Card(off, "Face", {0.35f, 0.4f, 0.6f, 1}, {.size = size});
  kit::Label(off, "Caption", caption, {.size = size, .fontSize = 50, .color = kSoftInk});
  SceneObject& on = kit::Fill(node, "On");
  kit::Card(on, "Face", accent, {.size = size});
  kit::Label(on, "Caption", caption, {.size = size, .fontSize = 50});
  auto& toggle = node.AddComponent<engine::Toggle>();
  // The dim face stays where it is: the lit one has the same size and lies over it, so the toggle
  // has just one object to switch.
  toggle.graphic = &on;
  toggle.SetGroup(&group);
  auto& setter = node.AddComponent<TabrectLastSetter>();
  setter.tab = &toggle;
  setter.frame = page.GetComponent<engine::UiRect>();
  // The listener holds a Ref, not a plain pointer, so a setter that is gone is skipped instead of
  // followed. It ignores the new value, as the setter has the toggle itself.
  Ref<TabrectLastSetter> setterRef(setter);
  toggle.onValueChanged.AddListener([setterRef](bool) {
    if (TabrectLastSetter* s = setterRef.Get()) s->SetPageSibling();
  });
  return toggle;
}

// One player's half of the stick chooser: the name, the preview and the two arrows.
struct ChooserSide {
  const char* label;
  const char* suffix;  // "P1", "P2"
  float y;             // offset of the half's centre from the screen's centre
  Color accent;
};

}  // namespace

CustomizationWindow& BuildCustomizationWindow(engine::Engine& engine, SceneObject& canvas,
                                              const CustomizationDesign& design) {
  engine.templates().Register("SkinCell_Stick", [](SceneObject& root) { BuildCell(root, kStickCells); });
  engine.templates().Register("SkinCell_Puck", [](SceneObject& root) { BuildCell(root, kPuckCells); });
  engine.templates().Register("SkinCell_Background", [](SceneObject& root) { BuildCell(root, kTableCells); });

  auto& window = kit::NewScreen<CustomizationWindow>(canvas, "CustomizationWindow");
  window.Player1Stick = design.player1Stick;
  window.Player2Stick = design.player2Stick;
  SceneObject& s = window.gameObject();
  // An opaque backdrop: the store hides the table.
  kit::Fill(s, "Backdrop").AddComponent<engine::Image>().color = {0.015f, 0.02f, 0.05f, 0.94f};
  kit::Picture(
      s, "TitleGlow", GameArt::Halo(),
      {.anchor = kTop, .offset = {0, kTitleY}, .size = {900, 300}, .color = WithAlpha(SidePalette::Top, 0.28f)});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "SKINS",
                                        {.anchor = kTop, .offset = {0, kTitleY}, .size = {800, 160}, .fontSize = 112})),
                {1.0f, 0.55f, 0.9f, 1});

  SceneObject& stickPage = BuildPage(s, "Page_Stick", window.stickPageView, engine.templates().Load("SkinCell_Stick"),
                                     kStickCells, design.sticks, &SkinArt::StickPreview, &SkinArt::Stick, &TopPlayersStick);
  SceneObject& puckPage = BuildPage(s, "Page_Puck", window.puckPageView, engine.templates().Load("SkinCell_Puck"),
                                    kPuckCells, design.pucks, &SkinArt::PuckPreview, &SkinArt::Puck);
  SceneObject& tablePage =
      BuildPage(s, "Page_Background", window.backgroundPageView, engine.templates().Load("SkinCell_Background"),
                kTableCells, design.backgrounds, &SkinArt::TablePreview, &SkinArt::Table);

  SceneObject& tabs = kit::Node(s, "Tabs", {.anchor = kTop, .offset = {0, kTabsY}, .size = {1000, 120}});
  auto& group = tabs.AddComponent<engine::ToggleGroup>();
  window.pageTabs = {&Tab(tabs, group, "Tab_Stick", "Sticks", -330, SidePalette::Bottom, stickPage),
                     &Tab(tabs, group, "Tab_Puck", "Pucks", 0, SidePalette::Top, puckPage),
                     &Tab(tabs, group, "Tab_Background", "Tables", 330, kGold, tablePage)};

  kit::TextButton(s, "Button_Back", "Back",
                  {.anchor = kTop, .offset = {0, kBackY}, .size = {420, 140}, .fontSize = 56, .accent = kNeutral},
                  Bind(window, &CustomizationWindow::Button_Back));
  kit::MarkBack(s, "Button_Back");
  // Left active: the screen builds its pages when the scene starts, then hides itself.
  return window;
}

ChooseStickSkinWindow& BuildChooseStickSkinWindow(SceneObject& canvas) {
  auto& window = kit::NewScreen<ChooseStickSkinWindow>(canvas, "ChooseStickSkinWindow");
  SceneObject& s = window.gameObject();
  kit::Picture(s, "TitleGlow", GameArt::Halo(),
               {.offset = {0, -750}, .size = {1000, 320}, .color = WithAlpha(SidePalette::Bottom, 0.28f)});
  kit::Headline(kit::BestFit(kit::Label(s, "Title", "PICK YOUR STICK",
                                        {.offset = {0, -750}, .size = {900, 160}, .fontSize = 104})),
                {0.45f, 0.85f, 1.0f, 1});

  auto side = [&](const ChooserSide& p, Ref<engine::Image>& preview, Ref<engine::Button>& previous,
                  Ref<engine::Button>& next, void (ChooseStickSkinWindow::*onPrevious)(),
                  void (ChooseStickSkinWindow::*onNext)()) {
    const std::string suffix = p.suffix;
    kit::Card(s, "Panel_" + suffix, WithAlpha(p.accent, 0.8f),
              {.offset = {0, p.y}, .size = {940, 600}, .color = {1, 1, 1, 0.85f}});
    kit::Label(s, "Player_" + suffix, p.label,
               {.offset = {0, p.y - 225}, .size = {800, 90}, .fontSize = 64, .color = p.accent})
        .face = engine::FontFace::Display;
    kit::Picture(s, "Glow_" + suffix, GameArt::Halo(),
                 {.offset = {0, p.y + 30}, .size = {520, 520}, .color = WithAlpha(p.accent, 0.35f)});
    preview = &kit::Picture(s, "StickSkin_" + suffix, nullptr, {.offset = {0, p.y + 30}, .size = {380, 380}});
    previous =
        &kit::RoundButton(s, "Button_PrevSkin_" + suffix, "\u25C0",
                          {.offset = {-340, p.y + 30}, .diameter = 150, .accent = p.accent}, Bind(window, onPrevious));
    next = &kit::RoundButton(s, "Button_NextSkin_" + suffix, "\u25B6",
                             {.offset = {340, p.y + 30}, .diameter = 150, .accent = p.accent}, Bind(window, onNext));
    // The chooser dims an arrow that cannot move, glyph and all.
    previous->gameObject().AddComponent<engine::CanvasGroup>();
    next->gameObject().AddComponent<engine::CanvasGroup>();
  };
  side({"PLAYER 2", "P2", -330, SidePalette::Top}, window.stickSkin_P2, window.p2PrevButton, window.p2NextButton,
       &ChooseStickSkinWindow::Button_PrevSkin_P2, &ChooseStickSkinWindow::Button_NextSkin_P2);
  side({"PLAYER 1", "P1", 330, SidePalette::Bottom}, window.stickSkin_P1, window.p1PrevButton, window.p1NextButton,
       &ChooseStickSkinWindow::Button_PrevSkin_P1, &ChooseStickSkinWindow::Button_NextSkin_P1);

  // Between player 1's half and the buttons: why no arrow moves.
  engine::TextLabel& note = kit::BestFit(kit::Label(s, "OwnedNote", "One stick owned: buy more in Skins to choose",
                                                    {.offset = {0, 664}, .size = {940, 62}, .fontSize = 44,
                                                     .color = kSoftInk}),
                                         0.8f);
  window.ownedNote = &note.gameObject();
  kit::TextButton(s, "Button_Back", "Back", {.offset = {-230, 770}, .size = {400, 140}, .fontSize = 56},
                  Bind(window, &ChooseStickSkinWindow::Button_Back));
  kit::TextButton(s, "Button_Next", "Next",
                  {.offset = {230, 770}, .size = {400, 140}, .fontSize = 56, .accent = SidePalette::Bottom},
                  Bind(window, &ChooseStickSkinWindow::Button_Next));
  // Esc goes back; Enter goes straight on with the sticks as they are.
  kit::MarkBack(s, "Button_Back");
  kit::MarkFirstFocus(s, "Button_Next");
  s.SetActive(false);
  return window;
}

}  // namespace Quillon::Glidepuck::store
