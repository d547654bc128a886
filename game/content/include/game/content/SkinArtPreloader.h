// SkinArtPreloader: on a loading screen, starts making every skin picture on
// worker threads as it starts, then takes one finished picture a frame until
// every skin is ready, so the scene that shows them does not stall on painting.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Glidepuck {

class SkinArtPreloader : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  bool done_ = false;
};

}  // namespace Quillon::Glidepuck
