// BootSceneLoader: shows the boot screen for a moment, then loads the game
// scene. Stands in for the start-up sequence until sign-in and the store
// checks join it.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Glidepuck {

class BootSceneLoader : public engine::Component {
 public:
  // Seconds of real time the boot screen stays up.
  float holdSeconds = 0.5f;
  int sceneToLoad = 1;

  void OnStart() override;

 private:
  static engine::Routine LoadAfterHold(BootSceneLoader* self, float seconds, int scene);
};

}  // namespace Quillon::Glidepuck
