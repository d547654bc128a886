// The painters behind SkinArt: one function per look, each drawing the whole
// picture. Internal to the content module.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Quillon::Glidepuck::skins {

using Painter = engine::SurfacePtr (*)();

struct Look {
  const char* name;
  Painter paint;
};

// The looks of each kind, in catalogue order (the first is the default).
const std::vector<Look>& StickLooks();
const std::vector<Look>& PuckLooks();
const std::vector<Look>& TableLooks();

}  // namespace Quillon::Glidepuck::skins
