#include "engine/ui/GridLayout.h"

#include "GridSlots.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiRect.h"

namespace engine {
namespace {
GridSlots SlotsOf(const GridLayout& grid) {
  const UiRect* rect = grid.gameObject().GetComponent<UiRect>();
  return {grid.cellSize, grid.spacing, grid.padding, grid.columns, rect ? rect->size().x : 0.0f};
}
}  // namespace

int GridLayout::ColumnCount() const { return SlotsOf(*this).PerRow(); }

float GridLayout::HeightFor(int count) const { return SlotsOf(*this).HeightFor(count); }

void GridLayout::Layout() {
  UiRect* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  auto placed = [](SceneObject* child) {
    return child && child->activeSelf() && !child->destroyRequested() && child->GetComponent<UiRect>();
  };
  int count = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i) count += placed(gameObject().child(i)) ? 1 : 0;
  if (fitHeight) {
    // Height = parent span of the anchors + sizeDelta; keep the span, set the rest.
    float span = rect->size().y - rect->sizeDelta.y;
    rect->sizeDelta.y = HeightFor(count) - span;
  }
  const GridSlots slots = SlotsOf(*this);
  int index = 0;
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    SceneObject* child = gameObject().child(i);
    if (!placed(child)) continue;
    slots.PlaceCell(*child->GetComponent<UiRect>(), slots.Place(index++));
  }
}

}  // namespace engine
