// RoutineScheduler: owns every running routine's coroutine frame and resumes
// routines in the phases the engine calls. Routines are resumed in the order
// they were started. Each phase works on a snapshot, so a routine that waits
// again during a phase is not resumed twice in it, and a routine stopped while
// others run is never resumed afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();

  // Runs `routine` up to its first wait; it then belongs to `owner`.
  RoutineHandle Start(Component& owner, Routine routine);
  // Stops one routine; a no-op for an ended or unknown handle.
  void Stop(RoutineHandle handle);
  // Stops every routine `owner` started.
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Engine phases.
  void ResumeFramePhase();
  void ResumeEndOfFrame();
  void ResumePhysicsStep();

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    int64_t suspendedFrame;
    bool running = false;
    bool stopped = false;
  };
  Entry* Find(uint64_t id) const;
  bool IsDue(const Entry& entry, RoutineWait::Kind phase) const;
  // Resumes `entry`; ends it when it finishes, throws or was stopped meanwhile.
  void Resume(uint64_t id);
  void Finish(uint64_t id);
  void Compact();
  void ResumePhase(RoutineWait::Kind phase);

  // Ended entries kept for the next routines to start; this many are made up
  // front, so routines started in play (a goal's, an effect's) find storage.
  static constexpr size_t kSpare = 64, kSpareAhead = 16;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, reused by Start
  std::vector<uint64_t> due_;  // storage of the routines due in a phase
  uint64_t nextId_ = 1;
};

}  // namespace engine
