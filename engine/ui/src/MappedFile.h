// MappedFile: a file's bytes mapped read-only into memory for as long as the
// object lives; empty when the file cannot be mapped (or where mapping is
// not offered), and the caller then reads the file its own way.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return data_ == nullptr; }

 private:
  void* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine
