#include "engine/input/LastInput.h"

#include "engine/core/EngineContext.h"

namespace engine {
namespace {
struct LastInputState {
  LastInput::Kind kind = LastInput::Kind::None;
  uint64_t pointerUses = 0;
};
LastInputState& S() { return EngineContext::Current("the last input").Get<LastInputState>(); }
}  // namespace

LastInput::Kind LastInput::kind() { return S().kind; }

void LastInput::Note(Kind kind) {
  LastInputState& s = S();
  s.kind = kind;
  if (kind == Kind::Touch || kind == Kind::Mouse) ++s.pointerUses;
}

void LastInput::NotePointerUse() { ++S().pointerUses; }

uint64_t LastInput::pointerUses() { return S().pointerUses; }

}  // namespace engine
