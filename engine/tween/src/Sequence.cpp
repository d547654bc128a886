/*
 * Plays child tweens on one shared clock. Tweens and callbacks alike go in through Insert, which
 * keeps entries sorted by start and stretches the duration; Apply turns progress into a timeline
 * position and moves each child it has reached there with Goto.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace engine {
namespace {

// A point on the timeline that runs a call.
class CallbackTween : public Tween {
 public:
  // With a duration of 0 the first Goto is already at the end, so the call runs once, as the
  // completion.
  explicit CallbackTween(std::function<void()> call) : Tween(0) { OnComplete(std::move(call)); }

 protected:
  void Apply(float) override {}
};

void CheckTime(float seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument(std::string(what) + " must be a finite number of seconds >= 0, got " +
                                std::to_string(seconds));
  }
}

}  // namespace

Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

void Sequence::CheckNotStarted() const {
  if (begun()) throw std::logic_error("a sequence cannot take new entries once it has started");
}

Sequence& Sequence::Insert(float atSeconds, std::unique_ptr<Tween> tween) {
  CheckNotStarted();
  CheckTime(atSeconds, "a sequence position");
  if (!tween) throw std::invalid_argument("a sequence was given no tween");
  // Lets the child see a kill of the sequence, since IsKilled follows this pointer.
  tween->parent_ = this;
  // A 2 s tween inserted at 1.5 makes a 1 s sequence 3.5 s long; one ending earlier leaves the
  // length alone.
  SetDuration(std::max(duration(), atSeconds + tween->duration()));
  auto at = std::upper_bound(entries_.begin(), entries_.end(), static_cast<double>(atSeconds),
                             [](double start, const Entry& e) { return start < e.start; });
  entries_.insert(at, Entry{atSeconds, std::move(tween)});
  return *this;
}

Sequence& Sequence::Append(std::unique_ptr<Tween> tween) { return Insert(duration(), std::move(tween)); }

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
  if (!call) throw std::invalid_argument("a sequence callback needs a call");
  return Insert(atSeconds, std::make_unique<CallbackTween>(std::move(call)));
}

Sequence& Sequence::AppendCallback(std::function<void()> call) { return InsertCallback(duration(), std::move(call)); }

Sequence& Sequence::AppendInterval(float seconds) {
  CheckNotStarted();
  CheckTime(seconds, "a sequence interval");
  SetDuration(duration() + seconds);
  return *this;
}

void Sequence::Apply(float progress) {
  double time = static_cast<double>(progress) * duration();
  // Entries are reached in start order; each moves to its share of the timeline.
  for (Entry& entry : entries_) {
    // Stopping here relies on the sort: later entries start no earlier.
    if (entry.start > time + Time::kDueTolerance) break;
    // A long frame cannot skip an entry: at time 2, a 0.5 s tween starting at 1 gets 0.5 and
    // completes. Children already finished ignore the Goto.
    double local = std::clamp(time - entry.start, 0.0, static_cast<double>(entry.tween->duration()));
    entry.tween->Goto(local);
    if (isFinished() || LinkLost()) return;  // a callback killed the sequence or destroyed its link
  }
}

}  // namespace engine
