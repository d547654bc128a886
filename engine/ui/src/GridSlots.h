// GridSlots: where the cells of a grid of equal cells go, row by row from the
// top-left of a rect of a given width (GridLayout, RecyclingGrid).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/UiRect.h"
#include "engine/ui/GridLayout.h"

namespace engine {

struct GridSlots {
  Vec2 cellSize;
  Vec2 spacing;
  GridLayout::Padding padding;
  int columns = 0;  // 0: as many as fit `width`
  float width = 0;  // the rect's width, reference pixels

  int PerRow() const {
    if (columns > 0) return columns;
    const float room = width - padding.left - padding.right;
    return std::max(static_cast<int>(std::floor((room + spacing.x) / (cellSize.x + spacing.x))), 1);
  }
  int Rows(int count) const { return count > 0 ? (count + PerRow() - 1) / PerRow() : 0; }
  // Height of `count` cells laid out, padding included.
  float HeightFor(int count) const {
    const int rows = Rows(count);
    const float cells =
        rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0.0f;
    return padding.top + cells + padding.bottom;
  }
  // The top-left corner of cell `index`, from the rect's top-left corner; the
  // block of columns is centred in the width the padding leaves.
  Vec2 Place(int index) const {
    const int perRow = PerRow();
    const float block = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    const float left = padding.left + std::max(width - padding.left - padding.right - block, 0.0f) / 2;
    const int column = index % perRow, row = index / perRow;
    return {left + static_cast<float>(column) * (cellSize.x + spacing.x),
            padding.top + static_cast<float>(row) * (cellSize.y + spacing.y)};
  }
  // Gives `cell` the cell size and the place `at`, from the rect's top-left corner.
  void PlaceCell(UiRect& cell, Vec2 at) const {
    cell.anchorMin = cell.anchorMax = {0, 0};
    cell.pivot = {0, 0};
    cell.sizeDelta = cellSize;
    cell.anchoredPosition = at;
  }
};

}  // namespace engine
