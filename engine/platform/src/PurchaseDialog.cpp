#include "PurchaseDialog.h"

#include "OverlayKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalDialog.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using overlay::Glass;
using overlay::kInk;
using overlay::kSoftInk;
using overlay::GlassTexture;
using overlay::Label;
using overlay::Node;

constexpr Color kCyan{0.3f, 0.9f, 1.0f, 1};
constexpr Color kGreen{0.35f, 1.0f, 0.6f, 1};
constexpr Vec2 kCardSize{900, 900};
constexpr Vec2 kButtonSize{360, 140};

// Builds a button whose accent colours both border and caption. The name is also part of the
// texture key, so two buttons with different accents need different names.
Button& DialogButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 position,
                     Color accent, std::function<void()> onClick) {
  SceneObject& node = Node(parent, name, position, kButtonSize);
  node.GetComponent<UiRect>()->raycastTarget = true;
  Image& face = Glass(node, GlassTexture("purchase:" + name, kButtonSize, accent, 10, kButtonSize.y / 2),
                      {0.12f, 0.14f, 0.26f, 1});
  Label(node, "Caption", caption, {0, 0}, kButtonSize, 60, accent);
  auto& button = node.AddComponent<Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

}  // namespace

PurchaseDialog::PurchaseDialog(const StoreProduct& product, std::function<void()> onBuy,
                               std::function<void()> onCancel) {
  Engine& engine = Engine::Current();
  SceneObject& root = SceneObject::Create("PurchaseDialog");
  root.AddComponent<UiRect>().Stretch();
  root.AddComponent<ModalDialog>();
  root.AddComponent<overlay::OverlayPictures>("purchase:");
  engine.MarkPersistent(root);
  root_ = &root;

  // Dims the paused game and takes every press, so nothing underneath reacts.
  SceneObject& backdrop = SceneObject::Create("Backdrop", &root);
  auto& backdropRect = backdrop.AddComponent<UiRect>();
  backdropRect.Stretch();
  backdropRect.raycastTarget = true;
  backdrop.AddComponent<Image>().color = {0.01f, 0.01f, 0.035f, 0.82f};

  SceneObject& card = Node(root, "Card", {0, 0}, kCardSize);
  overlay::WideGlass(card, "purchase:card", kCardSize, kCyan, 16, 48, {0.06f, 0.07f, 0.16f, 0.98f});
  Label(card, "Kicker", "CONFIRM PURCHASE", {0, -340}, {820, 60}, 40, kCyan);
  Label(card, "Title", product.title, {0, -200}, {820, 120}, overlay::FitFontSize(product.title, 84, 800), kInk);
  Label(card, "Price", product.priceText, {0, -40}, {820, 140}, 110, kGreen).face = FontFace::Display;
  // Small print at a size to read, on two lines.
  auto& note = Label(card, "Note", "Desktop test store:\nno money is charged", {0, 130}, {820, 110}, 44, kSoftInk);
  note.face = FontFace::BodyLight;

  DialogButton(root, "Button_Cancel", "Cancel", {-200, 300}, kSoftInk, std::move(onCancel))
      .gameObject()
      .AddComponent<KeyNavigation>()
      .isBack = true;
  DialogButton(root, "Button_Buy", "Buy", {200, 300}, kGreen, std::move(onBuy));
}

PurchaseDialog::~PurchaseDialog() {
  // The reference may be empty after DetachForDestroy, and the engine may already be gone when the
  // owner is destroyed, so both are checked first.
  if (SceneObject* root = root_.Get(); root && Engine::HasCurrent()) Engine::Current().DestroyImmediate(*root);
}

void PurchaseDialog::DetachForDestroy() {
  // Deferred removal matters inside a click: the button owns the callback that is running, and
  // destroying it at once would pull that callback away mid-call.
  if (SceneObject* root = root_.Get(); root && Engine::HasCurrent()) Engine::Current().Destroy(*root);
  root_ = nullptr;
}

}  // namespace engine
