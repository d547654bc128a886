#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

using Kind = RoutineWait::Kind;

namespace {
RoutineWait Make(Kind kind) {
  RoutineWait wait;
  wait.kind = kind;
  return wait;
}
}  // namespace

detail::WaitAwaiter NextFrame() { return {Make(Kind::NextFrame)}; }

detail::WaitAwaiter WaitForSeconds(float seconds) {
  RoutineWait wait = Make(Kind::GameSeconds);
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
  return WaitUntil([busy = std::move(busy)] { return !busy(); });
}

detail::WaitAwaiter WaitForRoutine(RoutineHandle child) {
  RoutineWait wait = Make(Kind::Child);
  wait.child = child.id;
  return {std::move(wait)};
}

}  // namespace engine
