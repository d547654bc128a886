/*
 * Calls PaintAhead on start, then MakeNext once per frame until it returns false.
 */
#include "game/content/SkinArtPreloader.h"

#include "game/content/SkinArt.h"

namespace Quillon::Glidepuck {

void SkinArtPreloader::OnStart() { SkinArt::PaintAhead(); }

void SkinArtPreloader::OnFrame() {
  if (!done_) done_ = !SkinArt::MakeNext();
}

}  // namespace Quillon::Glidepuck
