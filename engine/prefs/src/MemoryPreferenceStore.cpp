#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

int32_t MemoryPreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A key last set as a string gives null here, so GetInt returns the default although HasKey is
  // true.
  const int32_t* value = std::get_if<int32_t>(&it->second);
  return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  return true;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool MemoryPreferenceStore::Commit(const WriteBatch& batch) {
  for (const auto& write : batch.Writes()) {
    // Writes apply in batch order, so the later of two writes to one key wins.
    std::visit([&](const auto& value) { values_[write.key] = value; }, write.value);
  }
  return true;
}

// Memory never fails a write, so there is nothing to discard.
bool MemoryPreferenceStore::CommitOrDiscard(const WriteBatch& batch) { return Commit(batch); }

bool MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return true;
}

}  // namespace engine
