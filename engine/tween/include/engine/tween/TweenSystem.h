// TweenSystem: owns the playing tweens and advances them once per frame in
// EngineSystem::LateFrame (after the routines, with the animators), each by
// Time::deltaTime() or, when it runs on unscaled time, by
// Time::unscaledDeltaTime(). Tweens played during that pass (from a callback)
// start in the next frame's pass. Finished tweens are dropped after the pass.
// The host adds one with Engine::AddSystem; the one added to the running
// engine is current.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Tween;

class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system PlayTween uses (the running engine's), or nullptr when there is none.
  static TweenSystem* Current();

  // Takes `tween` and plays it from the next pass; throws std::invalid_argument for none.
  TweenHandle Play(std::unique_ptr<Tween> tween);
  void Kill(TweenHandle handle);
  bool IsPlaying(TweenHandle handle) const;
  // Stops every tween at once, without completions.
  void KillAll();
  // Tweens played and not yet finished.
  size_t playingCount() const;

  void LateFrame() override;

 private:
  struct Entry {
    uint64_t id;
    std::unique_ptr<Tween> tween;
    double elapsed = 0;
    bool posed = false;  // had its first update
  };
  Tween* Find(TweenHandle handle) const;

  std::vector<Entry> playing_;
  std::vector<Entry> added_;  // played since the last pass began
};

// Plays `tween` on the current TweenSystem; throws std::logic_error when there
// is none (the host adds it), std::invalid_argument for no tween.
TweenHandle PlayTween(std::unique_ptr<Tween> tween);

}  // namespace engine
