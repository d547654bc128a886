/*
 * Gives each object its own instance id and a slot in a shared table, through which handles find
 * out whether it still exists. A handle is a slot number with a generation. Destroying the object
 * raises the slot's generation, so older handles resolve to null even after the slot is reused.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/TypeName.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is never handed out, so a default handle (slot 0, generation 0) is none.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

int64_t NextInstanceId() {
  static int64_t next = 0;
  return ++next;
}

}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  Slot& slot = Slots()[slot_];
  slot.object = nullptr;
  // If the object in slot 5 dies at generation 1, the next one there gets generation 2, and a
  // handle (5, 1) no longer resolves.
  ++slot.generation;
  FreeSlots().push_back(slot_);
}

namespace detail {

Object* ResolveHandle(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

void ThrowMissing(const std::type_info& type) {
  throw MissingObjectError("The object of type \"" + DottedTypeName(type) +
                           "\" has been destroyed but is still being accessed.");
}

}  // namespace detail
}  // namespace engine
