// GridLayout: lays its active children out in a grid of equal cells, row by
// row from the top-left, like a shop's item grid.
//
// Contract: each active child with a UiRect is given the cell size and a place
// (anchored to this rect's top-left corner): `columns` to a row, or as many as
// fit the width when columns is 0 (at least one). The block of columns is
// centred in the width left by the padding; the last row starts at the left
// like the others. With fitHeight the rect's own height becomes that of the
// rows (padding included), so a scroll view knows how far it scrolls. The
// layout is made again every frame and at once by Layout(); children that come
// and go are picked up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GridLayout : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  // Reference pixels of one cell (e.g. 300 x 380).
  Vec2 cellSize{100, 100};
  // Reference pixels between cells, across and down.
  Vec2 spacing{0, 0};
  Padding padding;
  // Cells per row; 0: as many as fit.
  int columns = 0;
  // The rect's height follows its rows.
  bool fitHeight = true;

  // Places the children now.
  void Layout();
  // Cells per row for the rect's current width.
  int ColumnCount() const;
  // Height of `count` cells laid out, padding included, in reference pixels.
  float HeightFor(int count) const;

  void OnEnable() override { Layout(); }
  void OnFrame() override { Layout(); }
};

}  // namespace engine
