#include "engine/core/Routine.h"

#include <new>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

using Kind = RoutineWait::Kind;

namespace {

// Freed frames by size class (multiples of kGrain up to kLargest bytes), at
// most kKept of each; larger frames and any beyond that go to the allocator.
// Under the address sanitizer frames are not reused, so it still sees a
// routine's frame used after it ended.
constexpr std::size_t kGrain = 64, kLargest = 1024, kKept = 32;

// A plain bool has no destructor, so it can still be read after the pool is gone; frames that end
// that late go straight to the allocator.
thread_local bool t_poolGone = false;  // the thread's pool was destroyed as the thread ends

class FramePool {
 public:
  ~FramePool() {
    for (Free*& head : free_) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
    t_poolGone = true;
  }
  void* Take(std::size_t size) {
    const std::size_t c = Class(size);
    if (c < kClasses && free_[c]) {
      --count_[c];
      return std::exchange(free_[c], free_[c]->next);
    }
    // New blocks are rounded up to the full size of their class, so they fit any later frame of
    // it: 100 bytes give class (100 - 1) / 64 = 1 and a block of 128.
    return ::operator new(c < kClasses ? (c + 1) * kGrain : size);
  }
  void Give(void* frame, std::size_t size) noexcept {
    const std::size_t c = Class(size);
    // The same size must come in as was given to Take, or the frame would land in the wrong class.
    // A frame that ends on another thread joins that thread's pool.
    if (c >= kClasses || count_[c] >= kKept) {
      ::operator delete(frame);
      return;
    }
    ++count_[c];
    // The link to the next free frame is written into the freed frame itself, so the list needs no
    // memory of its own.
    free_[c] = new (frame) Free{free_[c]};
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kClasses = kLargest / kGrain;
  static std::size_t Class(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
  Free* free_[kClasses] = {};
  std::size_t count_[kClasses] = {};
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ENGINE_ASAN)
constexpr bool kReuseFrames = false;
#else
constexpr bool kReuseFrames = true;
#endif

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

RoutineWait Make(Kind kind) {
  RoutineWait wait;
  wait.kind = kind;
  return wait;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return kReuseFrames && !t_poolGone ? Pool().Take(size) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (kReuseFrames && !t_poolGone) {
    Pool().Give(frame, size);
  } else {
    ::operator delete(frame);
  }
}

detail::WaitAwaiter NextFrame() { return {Make(Kind::NextFrame)}; }

detail::WaitAwaiter WaitForSeconds(float seconds) {
  RoutineWait wait = Make(Kind::GameSeconds);
  // The end is fixed when the call is made: 2 seconds asked for at time 10 give 12.
  wait.until = Time::time() + seconds;
  return {std::move(wait)};
}

detail::WaitAwaiter WaitForRealSeconds(float seconds) {
  RoutineWait wait = Make(Kind::RealSeconds);
  wait.until = Time::realtimeSinceStartup() + seconds;
  return {std::move(wait)};
}

detail::WaitAwaiter WaitForEndOfFrame() { return {Make(Kind::EndOfFrame)}; }
detail::WaitAwaiter WaitForPhysicsStep() { return {Make(Kind::PhysicsStep)}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> ready) {
  RoutineWait wait = Make(Kind::Until);
  wait.ready = std::move(ready);
  return {std::move(wait)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> busy) {
  // Turns the test round, so waiting while busy needs no kind of its own.
  return WaitUntil([busy = std::move(busy)] { return !busy(); });
}

detail::WaitAwaiter WaitForRoutine(RoutineHandle child) {
  RoutineWait wait = Make(Kind::Child);
  // Only the id is kept, so the wait does not own the child routine.
  wait.child = child.id;
  return {std::move(wait)};
}

}  // namespace engine
