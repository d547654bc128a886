#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using Kind = RoutineWait::Kind;

RoutineScheduler::RoutineScheduler() {
  entries_.reserve(kSpare);
  spare_.reserve(kSpare);
  due_.reserve(kSpare);
  for (size_t i = 0; i < kSpareAhead; ++i) spare_.push_back(std::make_unique<Entry>());
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) {
    if (entry->handle) entry->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  uint64_t id = nextId_++;
  std::unique_ptr<Entry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
  }
  *entry = Entry{id, Ref<Component>(owner), handle, Time::frameCount()};
  entries_.push_back(std::move(entry));
  Resume(id);
  return {id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
  for (auto& entry : entries_) {
    if (entry->id == id) return entry->stopped ? nullptr : entry.get();
  }
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* entry = Find(handle.id)) {
    entry->stopped = true;
    if (!entry->running) Finish(entry->id);
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  // By index: stopping runs destructors of routine locals, which may start routines.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry* entry = entries_[i].get();
    if (!entry->stopped && entry->owner.Get() == &owner) {
      entry->stopped = true;
      if (!entry->running) Finish(entry->id);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Finish(uint64_t id) {
  for (auto& entry : entries_) {
    if (entry->id == id && entry->handle) {
      entry->stopped = true;
      // Destroying the frame runs the destructors of the routine's locals
      // (which may start routines and grow entries_): nothing is touched after.
      Routine::Handle handle = std::exchange(entry->handle, nullptr);
      handle.destroy();
      return;
    }
  }
}

void RoutineScheduler::Resume(uint64_t id) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->running = true;
  entry->handle.promise().wait = {};
  Routine::Handle handle = entry->handle;
  handle.resume();
  // Entries are heap nodes and a running one is never compacted away.
  entry->running = false;
  entry->suspendedFrame = Time::frameCount();
  if (std::exception_ptr error = handle.promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Log::Error(std::string("A routine stopped with an exception: ") + e.what());
    } catch (...) {
      Log::Error("A routine stopped with an unknown exception.");
    }
    Finish(id);
    return;
  }
  if (entry->stopped || handle.done() || !entry->owner) Finish(id);
}

bool RoutineScheduler::IsDue(const Entry& entry, Kind phase) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  if (phase == Kind::EndOfFrame || phase == Kind::PhysicsStep) return wait.kind == phase;
  // Frame-phase waits never resume in the frame in which they began.
  if (entry.suspendedFrame >= Time::frameCount()) return false;
  switch (wait.kind) {
    case Kind::NextFrame: return true;
    case Kind::GameSeconds: return Time::time() + Time::kDueTolerance >= wait.until;
    case Kind::RealSeconds: return Time::realtimeSinceStartup() + Time::kDueTolerance >= wait.until;
    case Kind::Until: return wait.ready && wait.ready();
    case Kind::Child: return Find(wait.child) == nullptr;
    default: return false;
  }
}

void RoutineScheduler::ResumePhase(Kind phase) {
  // Taken from the member while routines run, so its storage serves every frame.
  std::vector<uint64_t> due = std::move(due_);
  due.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {  // by index: a WaitUntil condition may start a routine
    const Entry& entry = *entries_[i];
    if (!entry.stopped && !entry.running && IsDue(entry, phase)) due.push_back(entry.id);
  }
  for (uint64_t id : due) Resume(id);
  due.clear();
  due_ = std::move(due);
  Compact();
}

void RoutineScheduler::Compact() {
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<Entry>& entry = entries_[i];
    if (!entry->stopped || entry->running) {
      if (kept != i) entries_[kept] = std::move(entry);
      ++kept;
    } else if (spare_.size() < kSpare) {
      spare_.push_back(std::move(entry));
    }
  }
  entries_.resize(kept);
}

void RoutineScheduler::ResumeFramePhase() { ResumePhase(Kind::None); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(Kind::EndOfFrame); }
void RoutineScheduler::ResumePhysicsStep() { ResumePhase(Kind::PhysicsStep); }

}  // namespace engine

