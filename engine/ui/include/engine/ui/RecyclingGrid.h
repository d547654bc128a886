// RecyclingGrid: a long list shown as a grid of equal cells inside a scroll
// view, of which only the rows in view exist: a small pool of cells, each
// bound again to the item that scrolls into its place.
//
// Contract:
// - Sits on the scroll view's content. The content is as tall as `count`
//   cells laid out as GridLayout lays them (`columns` to a row, `spacing`,
//   `padding`, the block centred), so the view scrolls over the whole list.
// - Every item whose row lies in the viewport, or within `marginRows` rows of
//   it, has an active cell placed at its slot and bound to it; the other
//   cells of the pool are inactive. A cell is made by `make` (under the
//   content) only when the pool has none to spare, so the pool never holds
//   more cells than the rows in view and their margins take; a cell whose
//   item leaves the window is bound (`bind` (cell, item)) to one coming in.
//   A cell keeps its item while that item stays in the window.
// - This happens every frame after the scroll view moved, when the grid is
//   enabled, and at once through Refresh() (after `count` changed, or before
//   the grid has run a frame). Rebind() binds every bound cell to its item
//   again (the items changed, not their order).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayout.h"

namespace engine {

class ScrollView;
class SceneObject;

class RecyclingGrid : public Component {
 public:
  // Makes one cell under `parent` (the content); nullptr when it cannot.
  using MakeCell = std::function<SceneObject*(SceneObject& parent)>;
  // Shows item `index` on `cell`.
  using BindCell = std::function<void(SceneObject& cell, int index)>;

  // The layout, as GridLayout's.
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridLayout::Padding padding;
  int columns = 0;
  // Rows kept bound beyond each edge of the viewport, so a cell exists
  // before it shows (and keyboard focus can move onto it).
  int marginRows = 1;
  // The scroll view whose viewport decides what is in view.
  Ref<ScrollView> scroll;
  int count = 0;
  MakeCell make;
  BindCell bind;

  void Refresh();
  void Rebind();
  // The cell bound to item `index`, or nullptr when that item has none now.
  SceneObject* CellOf(int index) const;
  // Cells made so far (bound or spare).
  int PoolSize() const { return static_cast<int>(pool_.size()); }
  // The content's rect of item `index`'s slot, unscaled canvas space.
  Rect SlotRect(int index) const;

  void OnEnable() override { Refresh(); }
  void OnFrame() override { Refresh(); }

 private:
  struct Slot {
    Ref<SceneObject> cell;
    int index = -1;  // the item shown, -1 spare
  };
  std::vector<Slot> pool_;
};

}  // namespace engine
