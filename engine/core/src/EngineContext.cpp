/*
 * Holds the services of a run in numbered slots, each made on first request and destroyed newest
 * first. One context at most exists at a time, and Current and Find reach it through a global
 * pointer. Slot numbers come from a process-wide counter, so they stay the same from one context
 * to the next.
 */
#include "engine/core/EngineContext.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {
EngineContext* g_context = nullptr;
std::atomic<size_t> g_nextSlotId{0};
}  // namespace

EngineContext::EngineContext() {
  if (g_context) throw std::logic_error("Only one engine context can exist at a time.");
  g_context = this;
}

EngineContext::~EngineContext() {
  // Newest first; a destructor may make another slot, which then goes too.
  for (;;) {
    std::unique_ptr<SlotBase> dropped;
    {
      std::lock_guard lock(making_);
      if (order_.empty()) break;
      const size_t id = order_.back();
      order_.pop_back();
      dropped.reset(slots_[id].exchange(nullptr, std::memory_order_acq_rel));
    }
    // Destroyed after the lock is released and while g_context is still set, so the destructor can
    // itself ask for slots.
    dropped.reset();
  }
  g_context = nullptr;
}

EngineContext& EngineContext::Current(const char* user) {
  if (!g_context) {
    throw std::logic_error(std::string("No engine context is running for ") + user +
                           ": a Host or an Engine makes one (a test without either makes an EngineContext).");
  }
  return *g_context;
}

EngineContext* EngineContext::Find() { return g_context; }

size_t EngineContext::NextSlotId() {
  const size_t id = g_nextSlotId.fetch_add(1);
  if (id >= kMaxSlots) throw std::logic_error("An engine context holds at most " + std::to_string(kMaxSlots) + " slots.");
  return id;
}

EngineContext::SlotBase* EngineContext::Make(size_t id, Factory make) {
  std::lock_guard lock(making_);
  // Looked at again under the lock, since another thread may have made the slot during the wait.
  if (SlotBase* made = slots_[id].load(std::memory_order_acquire)) return made;
  std::unique_ptr<SlotBase> slot = make();
  SlotBase* raw = slot.release();
  // Recorded after the factory returns: a slot made inside it stands earlier in the order and so
  // outlives this one.
  order_.push_back(id);
  slots_[id].store(raw, std::memory_order_release);
  return raw;
}

size_t EngineContext::slotCount() const { return order_.size(); }

}  // namespace engine
