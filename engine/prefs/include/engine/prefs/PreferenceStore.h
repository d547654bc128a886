// PreferenceStore: the game's durable key-value store.
//
// Contract: one flat namespace of text keys, each holding a 32-bit integer or a
// text. Every successful Set* is durable before it returns (a process killed
// right after the call keeps the value). A write that returns false could not
// be saved; the file store still keeps the value for this session. Reads of an
// absent key return the caller's default. A WriteBatch committed with Commit is all or nothing: a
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
  // Stores `value` under `key`; false if it could not be saved.
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  // Text under `key`, or `defaultValue` when absent or not a text.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  // Stores `value` under `key`; false if it could not be saved.
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  // True when `key` holds any value.
  virtual bool HasKey(const std::string& key) const = 0;
  // Stores every write of `batch` in one step, durable before it returns; false
  // if they could not be saved, and then none of them is saved. An empty batch is true.
  virtual bool Commit(const WriteBatch& batch) = 0;
  // Like Commit, for writes that must not count unless saved (a payment and
  // its record): when they cannot be saved, none of them is kept, not even
  // for this session, and reads give what they gave before.
  virtual bool CommitOrDiscard(const WriteBatch& batch) = 0;
  // Removes every key; false if that could not be saved.
  virtual bool DeleteAll() = 0;

  // The latest successful write's mark, for Kept (0 before any). A store
  // whose writes are kept as they return (the desktop's file) marks nothing.
  virtual uint64_t LastCommit() const { return 0; }
  // Whether the write marked `commit`, and every one before it, is kept where
  // it outlives the program: as the write returns on the desktop; in the
  // browser once its storage has taken the copy begun after it (a frame or
  // two later), or at once when the browser keeps nothing, so that nothing
  // waits for what cannot come. What must not be reported done before it is
  // kept (a purchase) waits for it.
  virtual bool Kept(uint64_t /*commit*/) const { return true; }
};

}  // namespace engine
