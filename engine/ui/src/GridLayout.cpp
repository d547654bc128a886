/*
 * Places the active children that have a UiRect in equal cells, filling each row before starting
 * the next. Layout counts those children, optionally sets its own height through HeightFor, then
 * writes each child's anchors, pivot, size and position. ColumnCount serves both, so the fitted
 * height and the placed rows agree.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"

namespace engine {

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return 1;
  float width = rect->size().x - padding.left - padding.right;
  // n cells need n - 1 gaps, so one extra spacing evens the division: width 320, cell 100 and
  // spacing 10 give 330 / 110 = 3 columns.
  int fit = static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x)));
  return std::max(fit, 1);
}

float GridLayout::HeightFor(int count) const {
  // Rounds up so a part-filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
  int rows = count > 0 ? (count + ColumnCount() - 1) / ColumnCount() : 0;
  float cells = rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0.0f;
  return padding.top + cells + padding.bottom;
}

void GridLayout::Layout() {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  const int perRow = ColumnCount();
  int count = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    SceneObject* child = gameObject().child(i);
    // The placing loop below must skip the same children, or the height would not match the rows.
    if (!child || !child->activeSelf() || child->destroyRequested() || !child->GetComponent<UiRect>()) continue;
    ++count;
  }
  if (fitHeight) {
    // Height = parent span of the anchors + sizeDelta; keep the span, set the rest.
    float span = rect->size().y - rect->sizeDelta.y;
    rect->sizeDelta.y = HeightFor(count) - span;
  }
  const float blockWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
  const float room = rect->size().x - padding.left - padding.right;
  // Centres the block in the spare width; a block wider than the room starts at the left padding
  // instead of shifting further left.
  const float left = padding.left + std::max(room - blockWidth, 0.0f) / 2;
  int index = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    SceneObject* child = gameObject().child(i);
    if (!child || !child->activeSelf() || child->destroyRequested()) continue;
    UiRect* cell = child->GetComponent<UiRect>();
    if (!cell) continue;
    const int column = index % perRow, row = index / perRow;
    cell->anchorMin = cell->anchorMax = {0, 0};
    cell->pivot = {0, 0};
    cell->sizeDelta = cellSize;
    cell->anchoredPosition = {left + static_cast<float>(column) * (cellSize.x + spacing.x),
                              padding.top + static_cast<float>(row) * (cellSize.y + spacing.y)};
    ++index;
  }
}

}  // namespace engine
