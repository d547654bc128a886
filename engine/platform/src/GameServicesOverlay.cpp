#include "GameServicesOverlay.h"

#include <algorithm>

#include "OverlayKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalDialog.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/UiRect.h"

namespace engine {
namespace {

using overlay::FitFontSize;
using overlay::Glass;
using overlay::Label;
using overlay::Node;
using overlay::WrapToWidth;

constexpr Color kCyan{0.2f, 0.9f, 1.0f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.3f, 1};
constexpr Color kDim{0.32f, 0.4f, 0.6f, 1};
constexpr Color kInk{0.92f, 0.97f, 1.0f, 1};
constexpr Color kSoftInk{0.6f, 0.7f, 0.88f, 1};

constexpr Vec2 kPanelSize{960, 1600};
// The rows scroll in a window between the summary and the close button.
constexpr Vec2 kRowsWindow{880, 1200};
constexpr float kRowsWindowY = 10;  // its centre, from the panel's centre
constexpr float kRowStep = 206;
constexpr float kRowHeight = 196;  // a title line over two lines of detail
constexpr float kDetailWidth = 736;

const Texture* GlassTexture(const std::string& name, Vec2 size, Color border, float glow, float corner) {
  return overlay::GlassTexture("gameservices:overlay:" + name, size, border, glow, corner);
}

void AddRow(SceneObject& panel, size_t index, const GameServicesOverlay::Row& row, float y) {
  const Vec2 size{860, kRowHeight};
  SceneObject& node = Node(panel, "Row" + std::to_string(index), {0, y}, size);
  Color accent = row.done ? kGold : kDim;
  Glass(node, GlassTexture(row.done ? "row:done" : "row", {860, kRowHeight}, accent, row.done ? 8 : 4, 22),
        {0.08f, 0.1f, 0.2f, 0.92f});

  Label(node, "Icon", "\u2605", {-375, 0}, {70, size.y}, 60, row.done ? kGold : Color{0.3f, 0.36f, 0.5f, 1});
  const bool twoLines = !row.detail.empty();
  // The title line over the detail, clear of the row's border above and below.
  const float lineY = twoLines ? -52 : 0;
  // Inside the border: title from x = -330 to 110, state from 170 to 390 (right-aligned), detail -330 to 390.
  Label(node, "Title", row.title, {-110, lineY}, {440, 60}, FitFontSize(row.title, 42, 440),
        row.done ? kInk : kSoftInk, TextLabel::Align::Left);
  Color stateColor = row.done ? kGold : (row.state.find('%') != std::string::npos ? kCyan : Color{0.45f, 0.52f, 0.7f, 1});
  Label(node, "State", row.state, {280, lineY}, {220, 60}, FitFontSize(row.state, 36, 220),
        stateColor, TextLabel::Align::Right);
  if (twoLines) {
    // Small print large enough to read, on a second line when it needs one.
    constexpr float kDetailSize = 36;
    auto& detail = Label(node, "Detail", WrapToWidth(row.detail, kDetailSize, kDetailWidth, FontFace::BodyLight),
                         {30, 28}, {kDetailWidth, 90}, kDetailSize, Color{0.62f, 0.7f, 0.86f, 1}, TextLabel::Align::Left);
    detail.face = FontFace::BodyLight;
  }
}

}  // namespace

Ref<SceneObject> GameServicesOverlay::Build(const Content& content, std::function<void()> onClose) {
  Engine& engine = Engine::Current();
  SceneObject& root = SceneObject::Create("GameServicesOverlay");
  root.AddComponent<UiRect>().Stretch();
  root.AddComponent<ModalDialog>();
  root.AddComponent<overlay::OverlayPictures>("gameservices:overlay:");
  engine.MarkPersistent(root);

  // Dims the game and takes every press, so nothing underneath reacts.
  SceneObject& backdrop = SceneObject::Create("Backdrop", &root);
  auto& backdropRect = backdrop.AddComponent<UiRect>();
  backdropRect.Stretch();
  backdropRect.raycastTarget = true;
  backdrop.AddComponent<Image>().color = {0.0f, 0.01f, 0.04f, 0.78f};

  SceneObject& panel = Node(root, "Panel", {0, 0}, kPanelSize);
  Glass(panel, GlassTexture("panel", kPanelSize, kCyan, 14, 40), {0.05f, 0.07f, 0.15f, 0.95f});
  panel.GetComponent<UiRect>()->raycastTarget = true;

  // In the display face, as every title of the game it covers.
  Label(panel, "Heading", content.heading, {0, -700}, {880, 110},
        FitFontSize(content.heading, 88, 860, FontFace::Display), kCyan)
      .face = FontFace::Display;
  Label(panel, "Summary", content.summary, {0, -622}, {880, 56}, FitFontSize(content.summary, 40, 860), kSoftInk);

  const size_t count = content.rows.size();
  SceneObject& window = Node(panel, "Rows", {0, kRowsWindowY}, kRowsWindow);
  SceneObject& list = SceneObject::Create("Content", &window);
  const float listHeight = kRowStep * static_cast<float>(count);
  list.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0, listHeight / 2}, {kRowsWindow.x, listHeight});
  auto& scroll = window.AddComponent<ScrollView>();
  scroll.viewport = window.GetComponent<UiRect>();
  scroll.content = list.GetComponent<UiRect>();
  for (size_t i = 0; i < count; ++i) {
    AddRow(list, i, content.rows[i], -listHeight / 2 + kRowStep * (static_cast<float>(i) + 0.5f));
  }
  if (count == 0) Label(panel, "Empty", content.emptyText, {0, -200}, {860, 60}, 44, kSoftInk);

  SceneObject& close = Node(panel, "Button_Close", {0, 690}, {440, 130});
  close.GetComponent<UiRect>()->raycastTarget = true;
  auto& face = Glass(close, GlassTexture("button", {440, 130}, kCyan, 10, 30), {0.1f, 0.2f, 0.3f, 1});
  Label(close, "Caption", "CLOSE", {0, 0}, {440, 130}, 56, kInk);
  auto& button = close.AddComponent<Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener(std::move(onClose));
  // Esc and a controller's B close the list, as a phone's back button would.
  close.AddComponent<KeyNavigation>().isBack = true;
  return root;
}

}  // namespace engine
