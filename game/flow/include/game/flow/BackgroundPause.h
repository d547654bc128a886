// BackgroundPause: a match does not run on without its players. When the
// window loses the focus or is minimised during play, the pause screen opens
// (as the pause button would, without its click); during the goal pause, the
// continue offer or its video it opens as soon as play resumes. Getting the focus back leaves the pause
// screen open for the players to resume. Music is not touched.
#pragma once

#include "engine/core/Component.h"
#include "game/foundation/HudState.h"

namespace Quillon::Glidepuck {

class BackgroundPause : public engine::Component {
 public:
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;
  void OnFrame() override;

 private:
  // A state play comes back from by itself, where a focus loss waits for it.
  static bool ReturnsToPlay(HudState state);
  void Away();
  void PauseNow();
  bool pending_ = false;
};

}  // namespace Quillon::Glidepuck
