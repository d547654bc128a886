// ConfigGame: drives the boot scene. When it starts it sets the frame-rate
// target and runs the boot, one phase after the other:
//   sign-in to the game service (asked once, in the first frame; a failure
//   counts as finished) -> the daily bonus's online check, to its end ->
//   up to `timeoutOperation` seconds of game time, counted from the end of
//   the check, for the store's purchase service to finish initialising ->
//   the game scene (build index 1) replaces the boot scene.
// Meanwhile the loading label cycles "Loading." / "Loading.." / "Loading..."
// a second each, and stops after the cycle in which sign-in has ended, and
// progress() tells how far the boot has come for a progress bar.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace Quillon::Glidepuck {

class ConfigGame : public engine::Component {
 public:
  // Frames per second asked of the platform; 0 or less asks for no limit.
  int32_t targetFrameRate = 60;
  engine::Ref<engine::TextLabel> loadingText;

 private:
  bool isAuthComplete = false;
  bool isStartingAuth = false;
  // The phase under way (0 sign-in, 1 daily check, 2 store, 3 game scene) and when it began, game seconds.
  int phase_ = 0;
  double phaseStartedAt_ = 0;

 public:
  // Longest wait for the store's purchase service, seconds of game time.
  float timeoutOperation = 5.0f;

  void OnStart() override;

  // How far the boot has come, 0..1: a share per phase (most of it for the
  // store's wait), and within a phase that waits, a creep towards its end
  // (never reaching it) so the bar moves every frame; 1 once the game scene
  // is asked for.
  float progress() const;

  // The frame rate the boot asked of the platform: what the windowed main
  // loop caps its frames at. 0 until a boot of this run has started; 0 or less: no cap.
  static int32_t TargetFrameRate();

 protected:
  // Starts the daily bonus's online check; the boot waits for the returned
  // routine to end. None: nothing to wait for.
  virtual engine::RoutineHandle StartDailyOnlineCheck();

 private:
  static engine::Routine LoadingRoutine(ConfigGame* self);
  static engine::Routine LabelRoutine(ConfigGame* self);
  void SetLoadingText(const char* text);
  void BeginPhase(int phase);
};

}  // namespace Quillon::Glidepuck
