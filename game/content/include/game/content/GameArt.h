// GameArt: the table's pictures, drawn at start-up by the procedural painter
// and kept in the shared texture cache under their names. Every getter returns
// nullptr when there is no renderer. When the run keeps pictures on disk
// (TextureCache::KeepPicturesIn), a picture painted once is read back from
// there at later starts, until the painters' code changes.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Quillon::Glidepuck {

// The look of each side of the table.
struct SidePalette {
  static constexpr engine::Color Bottom{0.15f, 0.85f, 1.0f, 1.0f};  // cyan
  static constexpr engine::Color Top{1.0f, 0.25f, 0.75f, 1.0f};     // magenta
  static constexpr engine::Color Computer{1.0f, 0.45f, 0.15f, 1.0f};  // ember
  static constexpr engine::Color Puck{0.92f, 0.97f, 1.0f, 1.0f};
};

class GameArt {
 public:
  // The painters' version: a hash of their code, made by the build. Pictures
  // kept on disk by another version are painted again.
  static const std::string& PainterVersion();

  // The default table: surface, markings, goal creases (9:16, fills the view).
  static const engine::Texture* Table();
  // The table's light without its lines, small and soft: it fills the
  // letterbox around the table on wide and tall screens.
  static const engine::Texture* TableBackdrop();
  // A striker face with a neon rim in `rim`.
  static const engine::Texture* Striker(engine::Color rim);
  // The default puck face.
  static const engine::Texture* Puck();
  // A white soft glow to tint (halos, goal flashes).
  static const engine::Texture* Halo();
  // The same glow painted in `tint` (its alpha too), to draw untinted: a
  // software renderer copies a picture far faster than it tints one.
  static const engine::Texture* Halo(engine::Color tint);
  // A white disc, solid to half its radius and fading to nothing at its
  // edge, to tint dark: the shade that keeps the score readable over a piece.
  static const engine::Texture* Shade();
  // A white spark for hit particles.
  static const engine::Texture* Spark();
  // A horizontal white neon bar to tint (goal mouths).
  static const engine::Texture* Bar();
  // A neon gem outline, the diamond currency's icon.
  static const engine::Texture* Diamond();
  // A neon padlock outline (an item not bought yet).
  static const engine::Texture* Padlock();
  // A round glass button face with a neon rim in `rim`.
  static const engine::Texture* RoundButton(engine::Color rim);
  // A dark glass panel with a glowing border in `border` (screens, buttons).
  static const engine::Texture* Panel(engine::Color border, int width, int height);
  // The same panel small, for nine-slice drawing: `border` pixels from each
  // edge are the corners and edges, the rest stretches. `shortSide` is the
  // smallest side (pixels) it will be drawn at, so its corners fit it.
  struct SlicedPicture {
    const engine::Texture* texture = nullptr;
    float border = 0;
  };
  // `under` (see-through) is painted beneath it: the panel of a dialog over
  // a veil of that colour, so the veil need not be blended under the panel.
  static SlicedPicture SlicedPanel(engine::Color border, int shortSide, engine::Color under = {0, 0, 0, 0});

  // The program's icon, `size` px square (typical 256): the neon puck on a
  // rounded tile of the table. Needs no renderer; the caller owns the surface.
  static engine::SurfacePtr Icon(int size);
};

}  // namespace Quillon::Glidepuck
