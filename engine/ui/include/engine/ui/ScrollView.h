// ScrollView: a window onto content taller than itself, scrolled up and down
// by dragging, with a little glide after a flick.
//
// Contract:
// - The viewport clips the content: what lies outside it is neither drawn nor
//   tapped. The content hangs from the viewport's top edge and moves up by the
//   scroll offset, 0 (top) .. MaxOffset() (its bottom at the viewport's
//   bottom; 0 when it fits).
// - A press anywhere in the viewport that moves past the event system's drag
//   threshold scrolls the content with the finger, also when it went down on
//   a button in the content (the button then does not click); a shorter press
//   is the button's tap. Releasing after a flick keeps the content gliding on
//   unscaled time, slowing by `decelerationRate` per second, until it stops,
//   reaches an end or is pressed again.
// - A wheel turn or a touchpad's two-finger scroll over the viewport scrolls
//   the content by `wheelStep` per step (a touchpad's fractions smoothly),
//   ending any glide.
// - The offset is kept inside its range every frame, so content that shrinks
//   or a viewport that grows never leaves a gap.
// - `handle`, when set, is laid along its parent (the track) to show which
//   part of the content is in view; `scrollbar` (the track, when set) and the
//   handle are hidden while everything fits.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/UiRect.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ScrollView : public Component, public PointerHandler {
 public:
  // The visible window; the view makes it clip and take presses.
  Ref<UiRect> viewport;
  // What scrolls: a child of the viewport, as tall as what it holds.
  Ref<UiRect> content;
  // Optional scroll indicator: the track and the handle inside it.
  Ref<UiRect> scrollbar;
  Ref<UiRect> handle;
  // Keep gliding after a flick.
  bool inertia = true;
  // Fraction of the glide speed left after one second (0.135 is a short, soft glide).
  float decelerationRate = 0.135f;
  // Reference pixels one wheel step scrolls.
  float wheelStep = 160.0f;

  // Reference pixels scrolled from the top.
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  // How far the content can scroll, reference pixels.
  float MaxOffset() const;
  // Brings `child` (a rect inside the content) fully into view, scrolling as little as possible.
  void ScrollIntoView(const UiRect& child);
  // True while a finger drags the content.
  bool dragging() const { return dragging_; }

  void OnEnable() override;
  void OnFrame() override;
  bool ClaimsDrags() const override { return true; }
  void OnPointerDown(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  bool OnScroll(const PointerEventData& data) override;

 private:
  void Apply();
  void PlaceHandle();

  float offset_ = 0;
  float velocity_ = 0;  // reference pixels per second, + scrolls down the content
  bool dragging_ = false;
  float dragStartOffset_ = 0;
  float dragStartY_ = 0;
  float lastDragY_ = 0;
  double lastDragTime_ = 0;
};

}  // namespace engine
