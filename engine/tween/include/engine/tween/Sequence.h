// Sequence: a timeline of tweens and callbacks played as one tween.
//
// Each entry starts at a time on the sequence's clock: Append places it at
// the current end of the timeline, Insert at a given time. Entries run on the
// sequence's clock (their own SetUpdate is ignored) and are advanced in order
// of their start time (entries starting together in the order they were
// added), so in a frame that crosses several positions the callbacks and
// completions come in timeline order. A callback runs once, in the first
// update that reaches its position; one at 0 runs when the sequence starts.
// An entry whose target is destroyed stops silently; the rest of the
// sequence goes on. The sequence's own ease (Linear by default) reshapes the
// whole timeline. Entries can only be added before the sequence starts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  // Adds `tween` at the current end of the timeline.
  Sequence& Append(std::unique_ptr<Tween> tween);
  // Adds `tween` starting at `atSeconds` (>= 0) of the timeline.
  Sequence& Insert(float atSeconds, std::unique_ptr<Tween> tween);
  // Adds `call` at the current end of the timeline.
  Sequence& AppendCallback(std::function<void()> call);
  // Adds `call` at `atSeconds` (>= 0) of the timeline.
  Sequence& InsertCallback(float atSeconds, std::function<void()> call);
  // Lengthens the timeline by `seconds` (>= 0) of nothing.
  Sequence& AppendInterval(float seconds);

 protected:
  void Apply(float progress) override;

 private:
  struct Entry {
    double start;
    std::unique_ptr<Tween> tween;
  };
  // Throws std::logic_error once the sequence has started.
  void CheckNotStarted() const;

  std::vector<Entry> entries_;  // sorted by start, stable
};

}  // namespace engine
