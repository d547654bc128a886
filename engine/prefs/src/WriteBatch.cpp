/*
 * Collects writes in call order, keeping repeated keys, and returns the batch so calls can be
 * chained.
 */
#include "engine/prefs/WriteBatch.h"

namespace engine {

WriteBatch& WriteBatch::SetInt(const std::string& key, int32_t value) {
  writes_.push_back({key, value});
  return *this;
}

WriteBatch& WriteBatch::SetString(const std::string& key, const std::string& value) {
  writes_.push_back({key, value});
  return *this;
}

}  // namespace engine
