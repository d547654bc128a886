// UiRect: the layout rectangle of an interface object, in canvas space.
//
// Canvas space is the 1080 x 1920 reference screen: origin at the top-left,
// x to the right, y downwards, in reference pixels; the window shows it scaled
// and letterboxed. Anchors and pivot are fractions of the parent rectangle
// ((0,0) = its top-left corner); the parent is the nearest ancestor UiRect, or
// the whole canvas. The object's Transform scale applies about the pivot and
// carries down to children. A rect that clips its children (a scroll view's
// viewport) lets every descendant show, and take presses, only inside it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor point, reference pixels.
  Vec2 anchoredPosition{};
  // Size beyond the anchors' span, reference pixels (the size when anchors meet).
  Vec2 sizeDelta{100.0f, 100.0f};
  // Takes presses: the event system can route a pointer to this element.
  bool raycastTarget = false;
  // Descendants are drawn and hit only inside this rect.
  bool clipsChildren = false;

  // Places the rect at a fixed size around a point of the parent: both anchors
  // at `anchor`, the pivot at `pivot_`, offset `position`, size `size`.
  void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_ = {0.5f, 0.5f});
  // Stretches the rect over the parent, inset by `inset` pixels on every side.
  void Stretch(float inset = 0);

  // The rectangle before any scale, canvas space (x, y = top-left corner).
  Rect unscaledRect() const;
  // Width and height before scale.
  Vec2 size() const;
  // Corners after scale, canvas space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // Bounding box of the scaled corners, canvas space.
  Rect canvasRect() const;
  Vec2 center() const { return canvasRect().Center(); }
  bool Contains(Vec2 canvasPoint) const { return canvasRect().Contains(canvasPoint); }
  // The part of the canvas the clipping ancestors leave this rect (their
  // scaled rects intersected; possibly empty), or none when no ancestor clips.
  std::optional<Rect> ClipRect() const;
  // Inside this rect and inside every clipping ancestor.
  bool ContainsVisible(Vec2 canvasPoint) const;
  // This rect's unscaled rectangle, canvas space, when its parent's is
  // `parentUnscaled` (many siblings placed against one parent at once).
  Rect UnscaledRectIn(const Rect& parentUnscaled) const { return InParent(parentUnscaled); }
  // This rect or the ancestor whose parent clips its children (a scroll
  // view's cell, everything in it shares it); nullptr when none clips.
  const UiRect* ClippedItem() const;

 private:
  // This rect's unscaled rectangle inside the parent's unscaled rectangle `p`.
  Rect InParent(const Rect& p) const;
  // Maps a point of this rect's unscaled frame through this and every ancestor's scale.
  Vec2 ApplyScales(Vec2 point) const;
  // The nearest ancestor's rect, kept until the structure of the scene changes.
  const UiRect* parentRect() const;

  mutable const UiRect* parentRect_ = nullptr;
  mutable uint64_t parentVersion_ = 0;
};

}  // namespace engine
