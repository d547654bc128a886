// BackgroundPause: a match does not run on without its players. When the
// window loses the focus or is minimised during play, the pause screen opens
// (as the pause button would, without its click); during the goal pause it
// opens as soon as play resumes. Getting the focus back leaves the pause
// screen open for the players to resume. Music is not touched.
#pragma once

#include "engine/core/Component.h"

namespace Quillon::Glidepuck {

class BackgroundPause : public engine::Component {
 public:
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;
  void OnFrame() override;

 private:
  void Away();
  void PauseNow();
  bool pending_ = false;
};

}  // namespace Quillon::Glidepuck
