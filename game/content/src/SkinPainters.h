// The painters behind SkinArt: one function per look, each drawing the whole
// picture. Internal to the content module.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ProceduralArt.h"
#include "engine/render/Texture.h"

namespace Quillon::Glidepuck::skins {

using Painter = engine::SurfacePtr (*)();
// Draws a look over a canvas of its kind's size (only the rows it is limited to).
using Drawing = void (*)(engine::ProceduralArt::Canvas&);

struct Look {
  const char* name;
  Painter paint;
  // Set for looks long enough to paint that they are painted a band at a
  // time in the background (tables): `paint` is then this on each TableBand.
  Drawing draw = nullptr;
};

// A table is painted in this many bands of rows, each on a canvas of its own.
constexpr int kTableBands = 8;
// An empty canvas holding the rows of band `band` (0 to kTableBands - 1) of a table.
engine::ProceduralArt::Canvas TableBand(int band);

// The looks of each kind, in catalogue order (the first is the default).
const std::vector<Look>& StickLooks();
const std::vector<Look>& PuckLooks();
const std::vector<Look>& TableLooks();

}  // namespace Quillon::Glidepuck::skins
