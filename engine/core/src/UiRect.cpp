#include "engine/core/UiRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size_, Vec2 pivot_) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size_;
  pivot = pivot_;
}

void UiRect::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  // The size is relative to the parent's, so an inset of 10 gives -20, which the centred pivot
  // splits into 10 on each side.
  sizeDelta = {-2 * inset, -2 * inset};
}

const UiRect* UiRect::parentRect() const {
  // Holds until the structure version changes, and a null result is cached as well. Ancestors
  // without a UiRect are skipped.
  if (parentVersion_ == SceneObject::structureVersion()) return parentRect_;
  parentRect_ = nullptr;
  for (SceneObject* p = gameObject().parent(); p && !parentRect_; p = p->parent()) parentRect_ = p->GetComponent<UiRect>();
  parentVersion_ = SceneObject::structureVersion();
  return parentRect_;
}

Rect UiRect::unscaledRect() const {
  const UiRect* parent = parentRect();
  return InParent(parent ? parent->unscaledRect() : Rect{0, 0, kReferenceWidth, kReferenceHeight});
}

// The anchors pick points in the parent, and sizeDelta is added to the span between them, split by
// the pivot. In a parent 200 wide at x 0, with anchors 0.5, position 10, size 40 and pivot 0.5,
// minX is 100 + 10 - 20 = 90 and maxX is 130.
Rect UiRect::InParent(const Rect& p) const {
  float minX = p.x + anchorMin.x * p.width + anchoredPosition.x - pivot.x * sizeDelta.x;
  float minY = p.y + anchorMin.y * p.height + anchoredPosition.y - pivot.y * sizeDelta.y;
  float maxX = p.x + anchorMax.x * p.width + anchoredPosition.x + (1 - pivot.x) * sizeDelta.x;
  float maxY = p.y + anchorMax.y * p.height + anchoredPosition.y + (1 - pivot.y) * sizeDelta.y;
  return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 UiRect::size() const {
  Rect r = unscaledRect();
  return {r.width, r.height};
}

// With a rect from 0 to 100, pivot 0.5 and scale 2, x = 100 becomes 50 + 50 * 2 = 150, which then
// goes through the parent's scale.
Vec2 UiRect::ApplyScales(Vec2 point) const {
  Rect r = unscaledRect();
  Vec2 pivotPoint{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
  Vec3 s = gameObject().transform().localScale();
  Vec2 scaled{pivotPoint.x + (point.x - pivotPoint.x) * s.x, pivotPoint.y + (point.y - pivotPoint.y) * s.y};
  const UiRect* parent = parentRect();
  return parent ? parent->ApplyScales(scaled) : scaled;
}

std::array<Vec2, 4> UiRect::GetWorldCorners() const {
  // This rect and its ancestors, nearest first, with their unscaled rects
  // worked out from the top down once, then the corners scaled from here up:
  // the same arithmetic as one ApplyScales per corner, linear in the depth.
  constexpr int kMaxDepth = 32;
  const UiRect* chain[kMaxDepth];
  int depth = 0;
  for (const UiRect* r = this; r; r = r->parentRect()) {
    // A deeper chain does not fit the arrays, so each corner takes the slower recursive path.
    if (depth == kMaxDepth) {
      Rect own = unscaledRect();
      return {ApplyScales({own.x, own.y + own.height}), ApplyScales({own.x, own.y}),
              ApplyScales({own.x + own.width, own.y}), ApplyScales({own.x + own.width, own.y + own.height})};
    }
    chain[depth++] = r;
  }
  Rect rects[kMaxDepth];
  Rect p{0, 0, kReferenceWidth, kReferenceHeight};
  // Runs from the topmost rect down, since each needs its parent's result; rects[0] ends up as
  // this rect.
  for (int i = depth - 1; i >= 0; --i) rects[i] = p = chain[i]->InParent(p);
  const Rect& own = rects[0];
  // Corner order is left at max y, left at min y, right at min y, right at max y, the same as in
  // the deep-chain return.
  std::array<Vec2, 4> corners{Vec2{own.x, own.y + own.height}, Vec2{own.x, own.y}, Vec2{own.x + own.width, own.y},
                              Vec2{own.x + own.width, own.y + own.height}};
  for (int i = 0; i < depth; ++i) {
    const Rect& r = rects[i];
    const Vec2 pivotPoint{r.x + chain[i]->pivot.x * r.width, r.y + chain[i]->pivot.y * r.height};
    const Vec3 s = chain[i]->gameObject().transform().localScale();
    for (Vec2& c : corners) c = {pivotPoint.x + (c.x - pivotPoint.x) * s.x, pivotPoint.y + (c.y - pivotPoint.y) * s.y};
  }
  return corners;
}

Rect UiRect::canvasRect() const {
  auto corners = GetWorldCorners();
  // Minimum and maximum are needed because a negative scale swaps the corners' sides.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (Vec2 c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<Rect> UiRect::ClipRect() const {
  std::optional<Rect> clip;
  for (const UiRect* r = parentRect(); r; r = r->parentRect()) {
    if (!r->clipsChildren) continue;
    clip = clip ? clip->Intersection(r->canvasRect()) : r->canvasRect();
  }
  return clip;
}

const UiRect* UiRect::ClippedItem() const {
  for (const UiRect* r = this; r; r = r->parentRect()) {
    const UiRect* parent = r->parentRect();
    if (parent && parent->clipsChildren) return r;
  }
  return nullptr;
}

bool UiRect::ContainsVisible(Vec2 canvasPoint) const {
  if (!Contains(canvasPoint)) return false;
  std::optional<Rect> clip = ClipRect();
  return !clip || clip->Contains(canvasPoint);
}

}  // namespace engine
