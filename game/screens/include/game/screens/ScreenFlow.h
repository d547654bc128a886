// ScreenFlow: the screen state machine as the screens see it — GameFlow plus
// the scene's screens, the camera fader and the reward table. GameplayManager
// is its only implementation and sits in the module above the screens, so the
// screens reach it here (as GameplayManager.Instance does in the game's terms).
#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/GameFlow.h"
#include "game/screens/AIRewardAsset.h"
#include "game/screens/CameraFader.h"
#include "game/screens/GameWindows.h"

namespace Quillon::Glidepuck {

class ScreenFlow : public GameFlow {
 public:
  GameWindows gameWindows;
  engine::Ref<CameraFader> cameraFader;
  AIRewardAsset aiRewardAsset;

  // The scene's state machine, or nullptr when the scene has none.
  static ScreenFlow* Instance() { return dynamic_cast<ScreenFlow*>(GameFlow::Instance()); }
  // The scene's state machine; throws engine::MissingObjectError when there is none.
  static ScreenFlow& Current();
};

}  // namespace Quillon::Glidepuck
