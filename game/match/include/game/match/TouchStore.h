// TouchStore: the pointers down on one touch zone with their last world
// points. Entries keep the order in which they were added, except that a new
// entry takes the slot of the most recently removed one (slots with a
// last-freed-first free list), so "the first entry" is well defined.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Quillon::Glidepuck {

class TouchStore {
 public:
  bool Contains(int pointerId) const { return Find(pointerId) >= 0; }
  // Adds `pointerId` unless it is stored already (then its point is kept).
  void Add(int pointerId, engine::Vec3 point);
  // Replaces the point of a stored pointer; false when it is not stored.
  bool Set(int pointerId, engine::Vec3 point);
  // Removes `pointerId`; false when it was not stored.
  bool Remove(int pointerId);
  // Removes every entry; the next entry added takes the first slot.
  void Clear();
  bool empty() const { return count_ == 0; }
  int size() const { return count_; }
  // The point of the first entry in store order.
  std::optional<engine::Vec3> FirstPoint() const;
  // Pointer ids in store order.
  std::vector<int> Ids() const;

 private:
  struct Slot {
    bool used = false;
    int id = 0;
    engine::Vec3 point;
  };
  int Find(int pointerId) const;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;  // the last one freed is handed out first
  int count_ = 0;
};

}  // namespace Quillon::Glidepuck
