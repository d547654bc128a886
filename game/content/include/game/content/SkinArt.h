// SkinArt: the skins the player can buy - striker faces, puck faces and whole
// table surfaces (markings included) - drawn by the procedural painter in the
// game's neon style.
//
// Contract: every look has a short name ("blaze", "synthwave"); the
// customization data picks looks by these names. The catalogue order is fixed
// and the first look of each kind is the game's default look. Textures are
// made on first use and kept in the shared texture cache under
// "skin:<kind>:<look>"; a getter returns nullptr when there is no renderer or
// the name is not a look of that kind. A look is painted once per process and
// only uploaded again for a later engine. The Paint* functions draw the
// picture without a renderer (nullptr for an unknown name).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Quillon::Glidepuck {

class SkinArt {
 public:
  // Look names of each kind, in catalogue order.
  static const std::vector<std::string>& StickLooks();
  static const std::vector<std::string>& PuckLooks();
  static const std::vector<std::string>& TableLooks();
  static bool IsStickLook(const std::string& look);
  static bool IsPuckLook(const std::string& look);
  static bool IsTableLook(const std::string& look);

  // A striker face, 256 x 256 (drawn about 1.45 striker diameters wide).
  static const engine::Texture* Stick(const std::string& look);
  // A puck face, 192 x 192.
  static const engine::Texture* Puck(const std::string& look);
  // The whole table surface, 540 x 960 (9:16, fills the view).
  static const engine::Texture* Table(const std::string& look);
  // The store's previews, so the looks not in play take a fraction of the
  // memory (none of their full pictures is uploaded): a striker face at half
  // its size (128 x 128), a puck face at half (96 x 96), a table at a third
  // (180 x 320).
  static const engine::Texture* StickPreview(const std::string& look);
  static const engine::Texture* PuckPreview(const std::string& look);
  static const engine::Texture* TablePreview(const std::string& look);

  // A table look's light for the letterbox around the table: the surface
  // inside its rails blurred to 9 x 16 pixels (markings melt into it), and
  // the surface's mean colour. Made from the look's preview picture.
  struct Backdrop {
    const engine::Texture* picture = nullptr;
    engine::Color light{0, 0, 0, 1};
  };
  static Backdrop TableBackdrop(const std::string& look);

  // Makes the next texture not made yet (one look per call, so a loading
  // screen can spread the work over its frames): the default table and every
  // preview; false once all are made.
  static bool MakeNext();
  // Starts making every picture MakeNext makes on worker threads (read back
  // from the run's picture store, else painted), default table first; a later
  // getter takes what was made, waiting only for what is not done, and
  // MakeNext leaves a picture still being made to its worker. Only in a run
  // that keeps pictures on disk (elsewhere nothing happens).
  static void PaintAhead();

  static engine::SurfacePtr PaintStick(const std::string& look);
  static engine::SurfacePtr PaintPuck(const std::string& look);
  static engine::SurfacePtr PaintTable(const std::string& look);
};

}  // namespace Quillon::Glidepuck
