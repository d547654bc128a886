// Routines: C++20 coroutines owned by a component, resumed by the engine.
//
// A routine is a function returning `Routine` that uses co_await on one of the
// waits below. Starting it (Component::StartRoutine) runs it at once up to its
// first wait. The engine resumes it:
//   NextFrame, WaitForSeconds, WaitForRealSeconds, WaitUntil, WaitWhile and an
//   awaited child routine - in the routine phase of a later frame (after OnFrame);
//   WaitForEndOfFrame - after the frame has been rendered;
//   WaitForPhysicsStep - right after the next physics step.
// A routine stops for good when its owner's object is deactivated or destroyed,
// or when it is stopped by handle. Game-time waits freeze while the time scale
// is 0; real-time waits do not.
//
// Take coroutine parameters by value, and never write a coroutine lambda with
// captures: the captures live in the lambda object, not in the coroutine frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep, Until, Child };
  Kind kind = Kind::None;
  double until = 0;              // GameSeconds: Time::time(); RealSeconds: realtimeSinceStartup()
  std::function<bool()> ready;   // Until: resume once this returns true
  uint64_t child = 0;            // Child: resume once this routine has ended
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Coroutine frames come from a small pool of freed frames, so a routine
    // started again and again (an effect's timer) allocates only the first times.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Gives the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resumes once `seconds` of game (scaled) time have passed.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
detail::WaitAwaiter WaitForRealSeconds(float seconds);
// Resumes after this frame has been rendered.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes right after the next physics step.
detail::WaitAwaiter WaitForPhysicsStep();
// Resumes in the first routine phase where `ready` returns true.
detail::WaitAwaiter WaitUntil(std::function<bool()> ready);
// Resumes in the first routine phase where `busy` returns false.
detail::WaitAwaiter WaitWhile(std::function<bool()> busy);
// Resumes once the routine `child` has ended (or was stopped).
detail::WaitAwaiter WaitForRoutine(RoutineHandle child);

}  // namespace engine
