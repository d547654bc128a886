// WriteBatch: several preference writes that reach the store together.
//
// Contract: a batch only collects writes; nothing is stored until it is given
// to PreferenceStore::Commit, which stores every write or none. Writes apply in
// the order they were added, so a later write to the same key wins. A batch
// can be committed more than once and to more than one store.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class WriteBatch {
 public:
  // One key's new value: an integer or a text, as PreferenceStore holds them.
  struct Write {
    std::string key;
    std::variant<int32_t, std::string> value;
  };

  // Adds "store `value` under `key`" to the batch; returns the batch for chaining.
  WriteBatch& SetInt(const std::string& key, int32_t value);
  // Adds "store the text `value` under `key`" to the batch; returns the batch for chaining.
  WriteBatch& SetString(const std::string& key, const std::string& value);

  // The writes in the order they were added.
  const std::vector<Write>& Writes() const { return writes_; }
  bool Empty() const { return writes_.empty(); }

 private:
  std::vector<Write> writes_;
};

}  // namespace engine
