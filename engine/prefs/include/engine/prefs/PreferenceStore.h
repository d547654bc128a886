// PreferenceStore: the game's durable key-value store.
//
// Contract: one flat namespace of text keys, each holding a 32-bit integer or a
// text. Every successful Set* is durable before it returns (a process killed
// right after the call keeps the value). Reads of an absent key return the
// caller's default. A WriteBatch committed with Commit is all or nothing: a
// process killed at any moment keeps every write of the batch or none of them.
// Only the main thread touches a store.
#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/WriteBatch.h"

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Integer under `key`, or `defaultValue` when absent or not an integer.
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
  // Stores `value` under `key`; false (and nothing stored) if the store failed.
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  // Text under `key`, or `defaultValue` when absent or not a text.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  // Stores `value` under `key`; false (and nothing stored) if the store failed.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  // True when `key` holds any value.
  virtual bool HasKey(const std::string& key) const = 0;
  // Stores every write of `batch` in one step, durable before it returns; false
  // (and none of them stored) if the store failed. An empty batch is true.
  virtual bool Commit(const WriteBatch& batch) = 0;
  // Removes every key; false if the store failed.
  virtual bool DeleteAll() = 0;
};

}  // namespace engine
