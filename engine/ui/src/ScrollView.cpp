#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Below this glide speed (reference pixels per second) the content stops.
constexpr float kStopSpeed = 8.0f;
// A finger held still this long before letting go makes no flick.
constexpr double kFlickWindow = 0.1;
}  // namespace

float ScrollView::MaxOffset() const {
  const UiRect* view = viewport.Get();
  const UiRect* body = content.Get();
  if (!view || !body) return 0;
  // Content 900 high in a viewport of 600 can scroll 300; shorter content cannot scroll.
  return std::max(body->size().y - view->size().y, 0.0f);
}

void ScrollView::SetScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, MaxOffset());
  Apply();
}

void ScrollView::ScrollIntoView(const UiRect& child) {
  const UiRect* view = viewport.Get();
  if (!view) return;
  Rect shown = view->unscaledRect();
  Rect item = child.unscaledRect();
  // Moves by just the hidden amount. The top is tested first, so an item overhanging both edges is
  // aligned by its top.
  if (item.y < shown.y) {
    SetScrollOffset(offset_ - (shown.y - item.y));
  } else if (item.y + item.height > shown.y + shown.height) {
    SetScrollOffset(offset_ + (item.y + item.height - shown.y - shown.height));
  }
}

void ScrollView::OnEnable() {
  velocity_ = 0;
  dragging_ = false;
  SetScrollOffset(offset_);
}

void ScrollView::Apply() {
  if (UiRect* view = viewport.Get()) {
    view->clipsChildren = true;
    view->raycastTarget = true;
  }
  if (UiRect* body = content.Get()) {
    // Hung from the viewport's top edge, full width.
    body->anchorMin = {0, 0};
    body->anchorMax = {1, 0};
    body->pivot = {0.5f, 0};
    body->anchoredPosition = {0, -offset_};
  }
  PlaceHandle();
}

void ScrollView::PlaceHandle() {
  UiRect* bar = handle.Get();
  const UiRect* view = viewport.Get();
  const UiRect* body = content.Get();
  if (!view || !body) return;
  float total = body->size().y, shown = view->size().y;
  // The half-pixel margin keeps rounding from showing a bar for content that just fits.
  bool scrolls = total > shown + 0.5f;
  for (UiRect* part : {scrollbar.Get(), bar}) {
    if (part && part->gameObject().activeSelf() != scrolls) part->gameObject().SetActive(scrolls);
  }
  if (!bar || !scrolls) return;
  // Fractions of the content serve as anchors: offset 300, viewport 400 and content 1000 make the
  // handle span 0.3 to 0.7 of its parent.
  float from = offset_ / total, to = (offset_ + shown) / total;
  bar->anchorMin = {0, from};
  bar->anchorMax = {1, to};
  bar->pivot = {0.5f, 0.5f};
  bar->anchoredPosition = {0, 0};
  bar->sizeDelta = {0, 0};
}

void ScrollView::OnFrame() {
  if (!dragging_ && velocity_ != 0) {
    float dt = Time::unscaledDeltaTime();
    offset_ += velocity_ * dt;
    // Raising to the power dt makes the decay independent of frame rate: a rate of 0.25 halves the
    // speed in half a second, however many frames that takes.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    if (offset_ <= 0 || offset_ >= MaxOffset()) velocity_ = 0;
  }
  // Runs even at rest, so a content or viewport size change is clamped and the handle updated.
  SetScrollOffset(offset_);
}

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = 0; }

void ScrollView::OnBeginDrag(const PointerEventData& data) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = offset_;
  dragStartY_ = lastDragY_ = data.position.y;
  lastDragTime_ = Time::unscaledTime();
}

void ScrollView::OnDrag(const PointerEventData& data) {
  if (!dragging_) OnBeginDrag(data);
  double now = Time::unscaledTime();
  float dt = static_cast<float>(now - lastDragTime_);
  if (dt > 0) {
    // Finger up the screen (y falling) scrolls the content down.
    float speed = -(data.position.y - lastDragY_) / dt;
    // The first sample is taken whole; later ones are smoothed, so 100 followed by 200 gives 160.
    velocity_ = velocity_ == 0 ? speed : velocity_ + (speed - velocity_) * 0.6f;
  }
  lastDragY_ = data.position.y;
  lastDragTime_ = now;
  // Measured from the drag's start, so clamping at an end adds no drift: the finger must retrace
  // its overshoot before the content moves back.
  SetScrollOffset(dragStartOffset_ - (data.position.y - dragStartY_));
}

bool ScrollView::OnScroll(const PointerEventData& data) {
  if (dragging_) return true;  // the finger holding the content wins
  velocity_ = 0;
  // Turned away from the player: back up the page.
  SetScrollOffset(offset_ - data.scroll.y * wheelStep);
  return true;
}

void ScrollView::OnPointerUp(const PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Otherwise the velocity stays, and OnFrame starts the glide now that dragging_ is false.
  if (!inertia || Time::unscaledTime() - lastDragTime_ > kFlickWindow) velocity_ = 0;
}

}  // namespace engine
