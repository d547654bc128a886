// MemoryPreferenceStore: a preference store that lives only as long as the
// process. Used by tests and as the fallback when no preferences file can be
// used; it never fails a write.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool Commit(const WriteBatch& batch) override;
  bool CommitOrDiscard(const WriteBatch& batch) override;
  bool DeleteAll() override;

 private:
  std::map<std::string, std::variant<int32_t, std::string>> values_;
};

}  // namespace engine
