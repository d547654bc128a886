// SceneKit: the small builders the two scenes are made of - interface
// objects laid out on the 1080 x 1920 canvas, labelled buttons, sprites and
// the animation clips of screens and effects.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "AnimatorTable.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/core/UiRect.h"

namespace Quillon::Glidepuck {

class WindowPopup;

namespace kit {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

// The interface's own colours, beside each side's colours of GameArt.
inline constexpr Color kInk{0.92f, 0.97f, 1.0f, 1};
inline constexpr Color kSoftInk{0.62f, 0.72f, 0.9f, 1};
inline constexpr Color kNeutral{0.6f, 0.7f, 1.0f, 1};
inline constexpr Color kGold{1.0f, 0.85f, 0.35f, 1};
inline constexpr Color kLoss{1.0f, 0.3f, 0.35f, 1};
// Diamond amounts.
inline constexpr Color kDiamondInk{0.6f, 0.97f, 1.0f, 1};
// Titles on a screen's panel.
inline constexpr Color kTitleInk{0.9f, 0.97f, 1, 1};
// Button captions.
inline constexpr Color kCaption{0.95f, 0.98f, 1.0f, 1};

// `c` with its alpha replaced by `a`.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Anchor points of the parent rect.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 1.0f};
inline constexpr Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr Vec2 kTopRight{1.0f, 0.0f};

// Where an interface object sits: `offset` reference pixels (y down) from
// `anchor` of its parent, `size` pixels wide and high.
struct Box {
  Vec2 anchor = kCentre;
  Vec2 offset{};
  Vec2 size{};
};
// A text label's box, type size (pixels) and colour.
struct Text {
  Vec2 anchor = kCentre;
  Vec2 offset{};
  Vec2 size{};
  float fontSize = 64;
  Color color = kInk;
};
// A picture's box and tint.
struct Look {
  Vec2 anchor = kCentre;
  Vec2 offset{};
  Vec2 size{};
  Color color{1, 1, 1, 1};
};
// A glass button's box, caption size, accent (its neon border) and caption face.
struct ButtonLook {
  Vec2 anchor = kCentre;
  Vec2 offset{};
  Vec2 size{};
  float fontSize = 64;
  Color accent = kNeutral;
  engine::FontFace face = engine::FontFace::Body;  // Display for a caption of digits
};
// A round button's centre, diameter (pixels) and accent.
struct RoundLook {
  Vec2 anchor = kCentre;
  Vec2 offset{};
  float diameter = 130;
  Color accent = kNeutral;
};

// The scene's main camera (orthographic size 5, centred on the origin).
engine::Camera& MainCamera(Color background);
// A root interface object covering the whole canvas.
SceneObject& Canvas(const std::string& name);
// An interface object placed by `box` in its parent.
SceneObject& Node(SceneObject& parent, const std::string& name, const Box& box);
// An interface object stretched over its parent.
SceneObject& Fill(SceneObject& parent, const std::string& name);
engine::TextLabel& Label(SceneObject& parent, const std::string& name, const std::string& text, const Text& look);
engine::Image& Picture(SceneObject& parent, const std::string& name, const engine::Texture* texture, const Look& look);
// A soft glow of `look.color` (its alpha the glow's strength), painted in
// that colour so it is drawn untinted.
engine::Image& Glow(SceneObject& parent, const std::string& name, const Look& look);
// Title type, in the display face: a gradient over the letters from white at the top to `bottom`
// (multiplying the label's own colour) and a dark outline behind them.
void Headline(engine::TextLabel& label, Color bottom);
// Score digits, in the display face: the label's colour lit at the top and deepened at the bottom, outlined.
void ScoreDigits(engine::TextLabel& label);
// The game's name as its logo, centred `y` pixels below the canvas's middle:
// display type lit from white to blue and outlined in navy, over a neon copy
// of the letters (a cyan tube round them) and halos of cyan and magenta
// light. Returns the two labels showing `text` (the neon copy first).
std::array<engine::TextLabel*, 2> Logo(SceneObject& parent, float y, const std::string& text);
// A neon tube's glow round the letters: a ring of `glow` `distance` pixels
// wide behind them (put it on a copy of the text under the lit letters).
void NeonGlow(engine::TextLabel& label, Color glow, float distance);
// Best fit: the label shrinks from its type size down to `minFraction` of it
// until its text fits its rect.
engine::TextLabel& BestFit(engine::TextLabel& label, float minFraction = 0.5f);
// An invisible touch area of `size` pixels centred on `object`, so a thumb
// finds a small button (it draws nothing; presses on it go to the object's handler).
void HitArea(SceneObject& object, Vec2 size);
// A glass card of `look.size` with a neon border of `accent`: one small
// nine-sliced picture whatever the size (look.color tints it).
engine::Image& Card(SceneObject& parent, const std::string& name, Color accent, const Look& look);
// A screen's backing panel ("Panel"): a glass card of `look.size` with a neon border of `accent`.
engine::Image& Panel(SceneObject& screen, Color accent, const Look& look);
// A dialog's see-through `veil` over the whole canvas with its backing panel
// (as Panel) on it. The veil ("Backdrop") takes the taps meant for the screens
// beneath; it is laid only around the panel, whose picture is painted over
// the veil's colour, so no pixel is blended twice.
engine::Image& VeiledPanel(SceneObject& screen, Color veil, Color accent, const Look& look);
// A glass button with a neon border and a caption; `onClick` runs on a tap.
engine::Button& TextButton(SceneObject& parent, const std::string& name, const std::string& caption,
                           const ButtonLook& look, std::function<void()> onClick);
// A round button with a short caption (an icon-like glyph such as "II"),
// taking taps over a touch area half again as wide as its face.
engine::Button& RoundButton(SceneObject& parent, const std::string& name, const std::string& caption,
                            const RoundLook& look, std::function<void()> onClick);
// Keys and controllers: Esc and a controller's B or Back press the button
// named `buttonName` on `screen` - every screen marks its back or close
// button so. `focusable` false keeps the menu focus off it (a back button
// inside a match, whose keys steer the strikers).
void MarkBack(SceneObject& screen, const std::string& buttonName, bool focusable = true);
// The menu focus starts on the button named `buttonName` when `screen` comes up.
void MarkFirstFocus(SceneObject& screen, const std::string& buttonName);
// The menu focus never stops on the button named `buttonName` (a shortcut
// that another button of the screen also offers).
void KeepFocusOff(SceneObject& screen, const std::string& buttonName);
// A world sprite's size (world units), tint, drawing order and blending.
struct SpriteLook {
  Vec2 size{};
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool additive = false;  // light adds to what is beneath (glows)
};
// A world sprite on a new child object.
engine::SpriteRenderer& Sprite(SceneObject& parent, const std::string& name, const engine::Texture* texture,
                               const SpriteLook& look);

// Screen animations: "Show" and "Hide" triggers fade and scale the screen in
// and out on unscaled time; once hidden, the screen's object is deactivated
// unless `stayActiveWhenHidden` (the continue offer counts down hidden).
engine::Animator& ScreenAnimator(SceneObject& screen, bool stayActiveWhenHidden = false);
// A one-shot "Pulse" (a quick swell of the object's scale) that the pulsator
// replays by playing the current state again.
engine::Animator& PulseAnimator(SceneObject& object);

// A screen object stretched over `canvas`, carrying the screen component T
// with its Show/Hide animator (see ScreenAnimator).
template <class T>
T& NewScreen(SceneObject& canvas, const std::string& name, bool stayActiveWhenHidden = false) {
  SceneObject& screen = Fill(canvas, name);
  auto& window = screen.AddComponent<T>();
  window.animator = &ScreenAnimator(screen, stayActiveWhenHidden);
  return window;
}

// A button binding that calls `handler` on `target` while it exists.
template <class T>
std::function<void()> Bind(T& target, void (T::*handler)()) {
  engine::Ref<T> ref(target);
  return [ref, handler] {
    if (T* t = ref.Get()) (t->*handler)();
  };
}

}  // namespace kit
}  // namespace Quillon::Glidepuck
