// Gradient_2: colours an interface graphic with a two-colour gradient that
// replaces its vertex colours: `EndColor` at the bottom (or left) edge,
// `StartColor` at the top (or right), each time the graphic's mesh is built.
// `Offset` is taken off the normalised position before it is clamped to 0..1,
// so a positive offset widens the `EndColor` end (0.5: the lower half is
// `EndColor`, the top edge halfway between the two).
//
// A mesh with no extent along the gradient takes `EndColor` throughout; an
// empty mesh, or a type that is neither, is left alone.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshModifier.h"

class Gradient_2 : public engine::MeshModifier {
 public:
  enum class Type { Vertical = 0, Horizontal = 1 };

  Type GradientType = Type::Vertical;
  float Offset = 0;
  engine::Color32 StartColor{255, 255, 255, 255};
  engine::Color32 EndColor{0, 0, 0, 255};

  void ModifyMesh(engine::VertexHelper& vh) override;
};
