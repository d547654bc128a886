// CacheFileWriter: writes one cache file all or nothing. The bytes go to a
// temporary file beside `path` (its folder made when missing), an FNV-1a 64
// sum (Fnv1aWords, one call per Append) taken of what is appended as it goes;
// Commit closes it and renames it into place. A writer dropped without a
// Commit, or one whose writes failed, leaves no file behind, so a reader
// never meets half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class CacheFileWriter {
 public:
  explicit CacheFileWriter(std::string path);
  ~CacheFileWriter();
  CacheFileWriter(const CacheFileWriter&) = delete;
  CacheFileWriter& operator=(const CacheFileWriter&) = delete;

  // Appends `size` bytes and takes them into the sum; false once any step has failed.
  bool Append(const void* bytes, size_t size);
  // Appends `size` bytes outside the sum (the stored sum itself).
  bool AppendUnsummed(const void* bytes, size_t size);
  // The sum of everything Append took, so far.
  uint64_t sum() const { return sum_; }
  // Closes the file and puts it in place; false (and nothing left) when any step failed.
  bool Commit();

 private:
  void Discard();

  std::string path_, temporary_;
  std::FILE* file_ = nullptr;
  bool ok_ = false;
  uint64_t sum_;
};

}  // namespace engine
