#include "SceneKit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyNavigation.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "game/content/GameArt.h"
#include "game/effects/Gradient.h"
#include "game/effects/NicerOutline.h"
#include "game/screens/WindowPopup.h"

namespace Quillon::Glidepuck::kit {

using engine::AnimatorCondition;

// Sets the tag, the background and the look of the bars; the camera's position and projection are
// left as the component creates them.
engine::Camera& MainCamera(Color background) {
  SceneObject& object = SceneObject::Create("Main Camera");
  object.tag = "MainCamera";
  auto& camera = object.AddComponent<engine::Camera>();
  camera.backgroundColor = background;
  // Wider or taller screens: the table's light goes on into the bars, and its rails glow into them.
  camera.letterboxBackdrop = GameArt::TableBackdrop();
  camera.letterboxTint = {0.85f, 0.9f, 1.0f, 1};
  camera.letterboxEdgeGlow = {0.3f, 0.5f, 0.9f, 0.32f};
  return camera;
}

SceneObject& Canvas(const std::string& name) {
  SceneObject& canvas = SceneObject::Create(name);
  canvas.AddComponent<engine::UiRect>().Stretch();
  return canvas;
}

// The child gets its rect here, so callers can add a graphic straight away or fetch the rect to
// change it, as the buttons do.
SceneObject& Node(SceneObject& parent, const std::string& name, const Box& box) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<engine::UiRect>().Place(box.anchor, box.offset, box.size);
  return node;
}

SceneObject& Fill(SceneObject& parent, const std::string& name) {
  SceneObject& node = SceneObject::Create(name, &parent);
  node.AddComponent<engine::UiRect>().Stretch();
  return node;
}

engine::TextLabel& Label(SceneObject& parent, const std::string& name, const std::string& text, const Text& look) {
  // The box is filled by position: anchor, offset, size. All three are the same type, so
  // reordering the fields of Box would still compile and misplace every label and picture.
  auto& label = Node(parent, name, {look.anchor, look.offset, look.size}).AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = look.fontSize;
  label.color = look.color;
  return label;
}

engine::Image& Picture(SceneObject& parent, const std::string& name, const engine::Texture* texture, const Look& look) {
  auto& image = Node(parent, name, {look.anchor, look.offset, look.size}).AddComponent<engine::Image>();
  // A null texture is accepted: Card passes one on purpose and sets the sliced picture afterwards.
  image.texture = texture ? texture->sdl() : nullptr;
  image.color = look.color;
  return image;
}

engine::Image& Glow(SceneObject& parent, const std::string& name, const Look& look) {
  Look untinted = look;
  untinted.color = {1, 1, 1, 1};
  return Picture(parent, name, GameArt::Halo(look.color), untinted);
}

namespace {

// The art is painted at half the reference resolution.
constexpr float kArtScale = 2;
// The outline behind headline type: a deep navy, mostly opaque, a few pixels out.
constexpr Color kOutline{0.01f, 0.02f, 0.07f, 0.85f};

// Makes `image` a nine-sliced glass card of `accent`, its corners fitting `size`.
void SlicedCard(engine::Image& image, Color accent, Vec2 size, Color under = {0, 0, 0, 0}) {
  const int shortSide = static_cast<int>(std::min(size.x, size.y) / kArtScale);
  const GameArt::SlicedPicture card = GameArt::SlicedPanel(accent, shortSide, under);
  image.texture = card.texture ? card.texture->sdl() : nullptr;
  image.type = engine::Image::Type::Sliced;
  image.sliceBorder = {card.border, card.border, card.border, card.border};
  image.sliceScale = kArtScale;
}

void Outline(engine::TextLabel& label, float distance) {
  auto& outline = label.gameObject().AddComponent<NicerOutline>();
  outline.SetEffectColor(kOutline);
  outline.SetEffectDistance({distance, -distance});
}

}  // namespace

void Headline(engine::TextLabel& label, Color bottom) {
  label.face = engine::FontFace::Display;
  auto& gradient = label.gameObject().AddComponent<Gradient>();
  gradient.topColor = {1, 1, 1, 1};
  gradient.bottomColor = bottom;
  // The outline grows with the type but stays at least 2 pixels: size 96 gives 96 / 30 = 3.2,
  // rounded to 3, and size 170 gives 6. It uses the nominal size, even if best fit later shrinks
  // the text.
  Outline(label, std::max(2.0f, std::round(label.fontSize / 30)));
}

void ScoreDigits(engine::TextLabel& label) {
  label.face = engine::FontFace::Display;
  auto& gradient = label.gameObject().AddComponent<Gradient>();
  // The gradient multiplies the label's own colour, so values above 1 light it up: a red of 0.6
  // runs from 0.75 at the top to 0.36 at the bottom.
  gradient.topColor = {1.25f, 1.25f, 1.25f, 1};
  gradient.bottomColor = {0.6f, 0.6f, 0.7f, 1};
  Outline(label, std::max(2.0f, std::round(label.fontSize / 36)));
}

void NeonGlow(engine::TextLabel& label, Color glow, float distance) {
  auto& ring = label.gameObject().AddComponent<NicerOutline>();
  ring.SetEffectColor(glow);
  ring.SetEffectDistance({distance, -distance});
}

std::array<engine::TextLabel*, 2> Logo(SceneObject& parent, float y, const std::string& text) {
  Picture(parent, "LogoGlow", GameArt::Halo(),
          {.offset = {0, y}, .size = {1150, 560}, .color = {0.15f, 0.75f, 1.0f, 0.35f}});
  Picture(parent, "LogoHaze", GameArt::Halo(),
          {.offset = {0, y + 40}, .size = {980, 300}, .color = {1.0f, 0.3f, 0.85f, 0.22f}});
  // Both copies of the name share one box, size and best fit, so their letters coincide. The
  // smallest size is 210 * 0.4 = 84. The halos, the neon copy and the lit copy are created in that
  // order, from back to front.
  auto letters = [&](const std::string& name, Color color) -> engine::TextLabel& {
    engine::TextLabel& label = Label(parent, name, text, {.offset = {0, y}, .size = {820, 280}, .fontSize = 210, .color = color});
    label.face = engine::FontFace::Display;
    return BestFit(label, 0.4f);
  };
  engine::TextLabel& neon = letters("LogoNeon", {0.3f, 0.95f, 1.0f, 0.9f});
  NeonGlow(neon, {0.2f, 0.85f, 1.0f, 0.6f}, 15);
  engine::TextLabel& lit = letters("Logo", {1, 1, 1, 1});
  Headline(lit, {0.3f, 0.62f, 1.0f, 1});
  return {&neon, &lit};
}

// The current font size becomes the upper limit: 96 with the default fraction may shrink to 48.
// The lower limit never falls below 1. The same label comes back, so calls can be nested.
engine::TextLabel& BestFit(engine::TextLabel& label, float minFraction) {
  label.resizeTextForBestFit = true;
  label.resizeTextMaxSize = static_cast<int>(std::lround(label.fontSize));
  label.resizeTextMinSize = std::max(1, static_cast<int>(std::lround(label.fontSize * minFraction)));
  return label;
}

void HitArea(SceneObject& object, Vec2 size) {
  Node(object, "HitArea", {.size = size}).AddComponent<engine::NonDrawingGraphic>();
}

engine::Image& Card(SceneObject& parent, const std::string& name, Color accent, const Look& look) {
  engine::Image& image = Picture(parent, name, nullptr, look);
  // The card's short side comes from look.size, the same size the rect was given, so resizing the
  // rect later would not pick a new picture.
  SlicedCard(image, accent, look.size);
  return image;
}

engine::Image& Panel(SceneObject& screen, Color accent, const Look& look) { return Card(screen, "Panel", accent, look); }

engine::Image& VeiledPanel(SceneObject& screen, Color veil, Color accent, const Look& look) {
  SceneObject& backdrop = Fill(screen, "Backdrop");
  backdrop.AddComponent<engine::NonDrawingGraphic>();
  // The panel's edges on the screen's reference canvas, and the four bands of veil around them.
  const float w = engine::UiRect::kReferenceWidth, h = engine::UiRect::kReferenceHeight;
  const float left = w / 2 + look.offset.x - look.size.x / 2, right = left + look.size.x;
  const float top = h / 2 + look.offset.y - look.size.y / 2, bottom = top + look.size.y;
  struct Band {
    const char* name;
    float l, t, r, b;
  };
  for (const Band& band : {Band{"Above", 0, 0, w, top}, Band{"Below", 0, bottom, w, h}, Band{"Left", 0, top, left, bottom},
                           Band{"Right", right, top, w, bottom}}) {
    if (band.r <= band.l || band.b <= band.t) continue;
    Node(backdrop, band.name,
         {.anchor = kTopLeft, .offset = {(band.l + band.r) / 2, (band.t + band.b) / 2}, .size = {band.r - band.l, band.b - band.t}})
        .AddComponent<engine::Image>()
        .color = veil;
  }
  engine::Image& panel = Picture(screen, "Panel", nullptr, look);
  SlicedCard(panel, accent, look.size, veil);
  return panel;
}

engine::Button& TextButton(SceneObject& parent, const std::string& name, const std::string& caption,
                           const ButtonLook& look, std::function<void()> onClick) {
  SceneObject& node = Node(parent, name, {look.anchor, look.offset, look.size});
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  auto& image = node.AddComponent<engine::Image>();
  SlicedCard(image, look.accent, look.size);
  // An empty caption creates no label, which leaves the face free for the caller's own content;
  // the diamond counter puts its gem and count there.
  if (!caption.empty()) {
    // Clear of the neon border on either side.
    const Vec2 inner{look.size.x - 80, look.size.y - 24};
    // A 360 by 150 button leaves 280 by 126 for the caption, and longer text shrinks to as little
    // as half its type size.
    BestFit(Label(node, "Caption", caption, {.size = inner, .fontSize = look.fontSize, .color = kCaption})).face =
        look.face;
  }
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// Everything follows from the diameter: 130 gives a face 130 wide, a caption of size 46.8 and a
// touch area 195 wide. The caption has no best fit, so it has to be short.
engine::Button& RoundButton(SceneObject& parent, const std::string& name, const std::string& caption,
                            const RoundLook& look, std::function<void()> onClick) {
  const Vec2 size{look.diameter, look.diameter};
  SceneObject& node = Node(parent, name, {look.anchor, look.offset, size});
  node.GetComponent<engine::UiRect>()->raycastTarget = true;
  auto& image = node.AddComponent<engine::Image>();
  const engine::Texture* face = GameArt::RoundButton(look.accent);
  image.texture = face ? face->sdl() : nullptr;
  // Icon-like captions ("II") in the display face's bold bars.
  Label(node, "Caption", caption, {.size = size, .fontSize = look.diameter * 0.36f, .color = kCaption}).face =
      engine::FontFace::Display;
  HitArea(node, size * 1.5f);
  auto& button = node.AddComponent<engine::Button>();
  button.targetGraphic = &image;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

namespace {
// Returns the navigation component of the first button with this name, adding one if it has none,
// so several marks on one button end up in the same component. An unknown name throws, which shows
// a misspelt or not yet built button while the scene is being made.
engine::KeyNavigation& NavigationOf(SceneObject& screen, const std::string& buttonName) {
  for (engine::Button* button : screen.GetComponentsInChildren<engine::Button>(true)) {
    SceneObject& object = button->gameObject();
    if (object.name != buttonName) continue;
    engine::KeyNavigation* nav = object.GetComponent<engine::KeyNavigation>();
    return nav ? *nav : object.AddComponent<engine::KeyNavigation>();
  }
  throw std::logic_error("The screen \"" + screen.name + "\" has no button \"" + buttonName + "\" to mark for the keys.");
}
}  // namespace

// Writes focusable as well as isBack, so calling this after KeepFocusOff on the same button, with
// the default argument, would let the focus stop there again.
void MarkBack(SceneObject& screen, const std::string& buttonName, bool focusable) {
  engine::KeyNavigation& nav = NavigationOf(screen, buttonName);
  nav.isBack = true;
  nav.focusable = focusable;
}

// Sets the mark on this button without clearing it on others, so call it for one button of a
// screen.
void MarkFirstFocus(SceneObject& screen, const std::string& buttonName) {
  NavigationOf(screen, buttonName).firstFocus = true;
}

void KeepFocusOff(SceneObject& screen, const std::string& buttonName) {
  NavigationOf(screen, buttonName).focusable = false;
}

// A world object with no interface rect. The renderer is given the engine texture itself, where an
// interface image takes the texture's sdl() handle.
engine::SpriteRenderer& Sprite(SceneObject& parent, const std::string& name, const engine::Texture* texture,
                               const SpriteLook& look) {
  SceneObject& object = SceneObject::Create(name, &parent);
  auto& sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite.texture = texture;
  sprite.size = look.size;
  sprite.color = look.color;
  sprite.sortingOrder = look.sortingOrder;
  sprite.additive = look.additive;
  return sprite;
}

namespace {

using engine::Animator;
using engine::Interpolation;

// A quick swell of the object's scale, replayed by the pulsator.
const AnimatorTable kPulse = {
    .updateMode = engine::AnimatorUpdateMode::Unscaled,
    .states = {{.name = "Pulse",
                .length = 0.3f,
                .tracks = {{kScale, Interpolation::Smooth, {{0, 1}, {0.12f, 1.045f}, {0.3f, 1}}}}}},
    .defaultState = "Pulse",
};

// A screen fades and grows in on "Show" and fades out on "Hide", then says "Hidden".
const AnimatorTable kScreen = {
    .updateMode = engine::AnimatorUpdateMode::Unscaled,
    .states =
        {
            {.name = "Idle", .length = 0.01f, .tracks = {{kAlpha, Interpolation::Linear, {{0, 0}, {0.01f, 0}}}}},
            {.name = "Show",
             .length = 0.22f,
             .tracks = {{kAlpha, Interpolation::Linear, {{0, 0}, {0.22f, 1}}},
                        {kScale, Interpolation::Linear, {{0, 0.92f}, {0.22f, 1}}}}},
            {.name = "Shown", .length = 0.01f, .tracks = {{kAlpha, Interpolation::Linear, {{0, 1}, {0.01f, 1}}}}},
            {.name = "Hide",
             .length = 0.16f,
             .tracks = {{kAlpha, Interpolation::Linear, {{0, 1}, {0.16f, 0}}}},
             .events = {{0.16f, "Hidden"}}},
        },
    .defaultState = "Idle",
    .transitions =
        {
            {Animator::kAnyState, "Show", AnimatorCondition::Trigger("Show")},
            {Animator::kAnyState, "Hide", AnimatorCondition::Trigger("Hide")},
            {"Show", "Shown", AnimatorCondition::None(), true},
            {"Hide", "Idle", AnimatorCondition::None(), true},
        },
};

}  // namespace

// The scale goes from 1 up to 1.045 at 0.12 s and back to 1 at 0.3 s, so a finished pulse leaves
// the object at its normal size. ScreenAnimator writes the same local scale, so the two would
// overwrite each other on one object.
engine::Animator& PulseAnimator(SceneObject& object) {
  engine::Ref<SceneObject> ref(object);
  return AddAnimator(object, kPulse, {.scale = [ref](float s) {
                       if (SceneObject* o = ref.Get()) o->transform().SetLocalScale({s, s, 1});
                     }});
}

// The "Show" trigger raises alpha from 0 to 1 and scale from 0.92 to 1 in 0.22 s, then rests in
// "Shown". "Hide" lowers alpha in 0.16 s, raises the "Hidden" event at its end and returns to
// "Idle", where alpha is held at 0. Both triggers work from any state, so a screen can be reopened
// halfway through its fade.
engine::Animator& ScreenAnimator(SceneObject& screen, bool stayActiveWhenHidden) {
  engine::CanvasGroup* group = screen.GetComponent<engine::CanvasGroup>();
  if (!group) group = &screen.AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::CanvasGroup> groupRef(group);
  engine::Ref<SceneObject> screenRef(screen);
  Channels channels{
      .alpha =
          [groupRef, screenRef](float a) {
            if (engine::CanvasGroup* g = groupRef.Get()) {
              g->alpha = a;
              // A screen takes presses (and keys) from its first visible frame of fading in;
              // one that has closed takes no more while it fades out.
              WindowPopup* popup = screenRef ? screenRef->GetComponent<WindowPopup>() : nullptr;
              // At alpha 0 nothing is blocked, so an active but hidden screen lets taps through to
              // what lies beneath. An object without a WindowPopup goes by alpha alone.
              g->blocksRaycasts = a > 0 && (!popup || popup->IsOpened());
            }
          },
      .scale =
          [screenRef](float s) {
            if (SceneObject* o = screenRef.Get()) o->transform().SetLocalScale({s, s, 1});
          },
  };
  engine::Animator& animator = AddAnimator(screen, kScreen, channels);
  // With stayActiveWhenHidden no listener is added: the object remains active and is hidden just
  // by its alpha of 0.
  if (!stayActiveWhenHidden) {
    // A screen opened again while it was fading out stays up.
    animator.AddEventListener("Hidden", [screenRef] {
      SceneObject* o = screenRef.Get();
      if (!o) return;
      WindowPopup* popup = o->GetComponent<WindowPopup>();
      // An object without a WindowPopup has no opened state to ask about, so it is deactivated
      // whenever the fade ends.
      if (!popup || !popup->IsOpened()) o->SetActive(false);
    });
  }
  return animator;
}

}  // namespace Quillon::Glidepuck::kit
