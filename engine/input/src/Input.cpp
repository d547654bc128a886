#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/input/LastInput.h"

namespace engine {
namespace {
// The run's pointers: events waiting for the next frame and the touches down.
struct InputState {
  std::vector<PointerEvent> queue;
  std::vector<Touch> touches;
};
InputState& S() { return EngineContext::Current("Input").Get<InputState>(); }
}  // namespace

void Input::Queue(PointerEvent event) {
  // Fingers are never negative; other negative ids (a script's tap) name no device.
  if (event.id == kMousePointer) {
    LastInput::Note(LastInput::Kind::Mouse);
  } else if (event.id >= 0) {
    LastInput::Note(LastInput::Kind::Touch);
  } else {
    LastInput::NotePointerUse();
  }
  S().queue.push_back(event);
}
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }

std::vector<PointerEvent> Input::TakeQueued() {
  std::vector<PointerEvent> taken;
  taken.swap(S().queue);
  return taken;
}

void Input::TakeQueued(std::vector<PointerEvent>& into) {
  into.clear();
  into.swap(S().queue);
}

void Input::BeginFrame() {
  auto& touches = S().touches;
  touches.erase(std::remove_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                touches.end());
  for (Touch& t : touches) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::Apply(const PointerEvent& event) {
  auto& touches = S().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == event.id; });
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      if (it == touches.end()) {
        touches.push_back({event.id, event.position, {}, Touch::Phase::Began});
      } else {
        it->position = event.position;
        it->phase = Touch::Phase::Began;
      }
      break;
    case PointerEvent::Kind::Move:
      if (it != touches.end()) {
        it->deltaPosition += event.position - it->position;
        it->position = event.position;
        if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
      }
      break;
    case PointerEvent::Kind::Up:
      if (it != touches.end()) {
        it->deltaPosition += event.position - it->position;
        it->position = event.position;
        it->phase = Touch::Phase::Ended;
      }
      break;
    case PointerEvent::Kind::Scroll: break;  // no press, no touch
  }
}

void Input::Reset() {
  if (InputState* state = EngineContext::PeekCurrent<InputState>()) *state = InputState{};
}

}  // namespace engine
