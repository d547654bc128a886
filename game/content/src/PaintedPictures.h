// PaintedPictures: every skin picture painted in this process, by texture
// name, for runs that keep no pictures on disk. It outlives the run on
// purpose: a look always paints the same picture (the name says what is
// painted), so a later run - a test's next case, say - copies it instead of
// painting it again. Safe to use from the picture workers and the main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace Quillon::Glidepuck {

class PaintedPictures {
 public:
  // A copy of the picture kept under `key`, or nullptr when none is.
  static engine::SurfacePtr Copy(const std::string& key);
  // A copy of the picture kept under `key`, painted by `paint` and kept
  // first when there is none; nullptr (and nothing kept) when painting fails.
  static engine::SurfacePtr CopyOrPaint(const std::string& key, const std::function<engine::SurfacePtr()>& paint);
};

}  // namespace Quillon::Glidepuck
