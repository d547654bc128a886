/*
 * Builds an image's mesh as one quad over its rect, or as up to nine quads when sliced.
 * PrepareMesh tells Graphic::UpdateMesh whether an image setting changed, and the rebuild then
 * comes back through OnPopulateMesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

bool Image::PrepareMesh(const RenderContext*) {
  // Compared before the built values are overwritten below; size, pivot and colour are compared by
  // Graphic::UpdateMesh.
  bool changed = texture != builtTexture_ || type != builtType_ || sliceBorder != builtBorder_ ||
                 sliceScale != builtSliceScale_;
  builtTexture_ = texture;
  builtType_ = type;
  builtBorder_ = sliceBorder;
  builtSliceScale_ = sliceScale;
  return changed;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  int w = 0, h = 0;
  // With no texture, or one whose size cannot be read, a sliced image falls back to the plain
  // quad.
  if (type == Type::Sliced && texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w > 0 &&
      h > 0) {
    PopulateSliced(vh, w, h);
    return;
  }
  Graphic::OnPopulateMesh(vh);
}

void Image::PopulateSliced(VertexHelper& vh, int textureW, int textureH) {
  const Rect r = LocalRect();
  const Color32 colour = ToColor32(color);
  // Border widths in reference pixels, shrunk together when they do not fit.
  float left = sliceBorder.left * sliceScale, right = sliceBorder.right * sliceScale;
  float top = sliceBorder.top * sliceScale, bottom = sliceBorder.bottom * sliceScale;
  float fit = 1;
  // One factor serves both axes, so corners keep their proportions: borders of 20 + 20 in a width
  // of 30 give 0.75, so 15 each.
  if (left + right > r.width) fit = std::min(fit, r.width / (left + right));
  if (top + bottom > r.height) fit = std::min(fit, r.height / (top + bottom));
  left *= fit, right *= fit, top *= fit, bottom *= fit;
  // Column and row edges: x left to right, y bottom to top (mesh frame);
  // u left to right, v top to bottom (texture).
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // Taken from the unscaled borders, so a shrunken corner still shows its whole piece of the
  // texture.
  const float us[4] = {0, sliceBorder.left / textureW, 1 - sliceBorder.right / textureW, 1};
  const float vs[4] = {1, 1 - sliceBorder.bottom / textureH, sliceBorder.top / textureH, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // A zero border or a squeezed-out middle leaves an empty cell, which gets no quad.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      AddRectQuad(vh, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                  {us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]}, colour);
    }
  }
}

}  // namespace engine
