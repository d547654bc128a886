#include "engine/ui/RecyclingGrid.h"

#include <algorithm>
#include <cmath>

#include "GridSlots.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"
#include "engine/ui/ScrollView.h"

namespace engine {

void RecyclingGrid::Refresh() {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  const GridSlots slots{cellSize, spacing, padding, columns, rect->size().x};
  // As tall as the whole list: the height beyond the anchors' span.
  const float span = rect->size().y - rect->sizeDelta.y;
  rect->sizeDelta.y = slots.HeightFor(count) - span;

  // The part of the content in view, reference pixels from its top.
  float top = 0, shown = rect->size().y;
  if (const ScrollView* view = scroll.Get(); view && view->viewport) {
    shown = view->viewport->size().y;
    top = std::clamp(view->ScrollOffset(), 0.0f, std::max(rect->size().y - shown, 0.0f));
  }
  int first = 0, last = 0;
  const int rows = slots.Rows(count);
  const float pitch = cellSize.y + spacing.y;
  if (rows > 0 && pitch > 0) {
    // Rows overlapping [top, top + shown], widened by the margins.
    int firstRow = static_cast<int>(std::floor((top - padding.top - cellSize.y) / pitch)) + 1 - marginRows;
    int lastRow = static_cast<int>(std::ceil((top + shown - padding.top) / pitch)) - 1 + marginRows;
    firstRow = std::clamp(firstRow, 0, rows - 1);
    lastRow = std::clamp(lastRow, firstRow, rows - 1);
    first = firstRow * slots.PerRow();
    last = std::min(count, (lastRow + 1) * slots.PerRow());
  } else if (rows > 0) {
    last = count;
  }

  // Cells of items that left the window become spare; cells destroyed from outside are forgotten.
  pool_.erase(std::remove_if(pool_.begin(), pool_.end(), [](const Slot& s) { return !s.cell; }), pool_.end());
  for (Slot& s : pool_) {
    if (s.index < first || s.index >= last) s.index = -1;
  }
  size_t spare = 0;
  for (int item = first; item < last; ++item) {
    Slot* slot = nullptr;
    for (Slot& s : pool_) {
      if (s.index == item) slot = &s;
    }
    if (!slot) {
      while (spare < pool_.size() && pool_[spare].index >= 0) ++spare;
      if (spare < pool_.size()) {
        slot = &pool_[spare];
      } else {
        SceneObject* made = make ? make(gameObject()) : nullptr;
        if (!made) continue;
        pool_.push_back({Ref<SceneObject>(made), -1});
        slot = &pool_.back();
      }
      slot->index = item;
      SceneObject& cell = *slot->cell.Get();
      if (!cell.activeSelf()) cell.SetActive(true);
      if (bind) bind(cell, item);
    }
    if (UiRect* placed = slot->cell.Get()->GetComponent<UiRect>()) slots.PlaceCell(*placed, slots.Place(item));
  }
  for (Slot& s : pool_) {
    if (s.index < 0 && s.cell.Get()->activeSelf()) s.cell.Get()->SetActive(false);
  }
}

void RecyclingGrid::Rebind() {
  if (!bind) return;
  for (Slot& s : pool_) {
    if (SceneObject* cell = s.cell.Get(); cell && s.index >= 0) bind(*cell, s.index);
  }
}

SceneObject* RecyclingGrid::CellOf(int index) const {
  for (const Slot& s : pool_) {
    if (s.index == index && index >= 0) return s.cell.Get();
  }
  return nullptr;
}

Rect RecyclingGrid::SlotRect(int index) const {
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return {};
  const Rect content = rect->unscaledRect();
  const GridSlots slots{cellSize, spacing, padding, columns, content.width};
  const Vec2 at = slots.Place(index);
  return {content.x + at.x, content.y + at.y, cellSize.x, cellSize.y};
}

}  // namespace engine
