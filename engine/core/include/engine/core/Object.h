// Object: the base of scene objects and components. Each object has an
// instance identifier and a slot in the handle table, so that weak handles
// (Ref<T>) can tell whether it still exists.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the whole run; never reused.
  int64_t GetInstanceID() const { return instanceId_; }

  uint32_t HandleSlot() const { return slot_; }
  uint32_t HandleGeneration() const { return generation_; }

 private:
  int64_t instanceId_;
  uint32_t slot_;
  uint32_t generation_;
};

// Raised when code dereferences a handle whose target has been destroyed.
class MissingObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
// The live object in `slot` if its generation still matches, else nullptr.
Object* ResolveHandle(uint32_t slot, uint32_t generation);
[[noreturn]] void ThrowMissing(const std::type_info& type);
}  // namespace detail

}  // namespace engine
