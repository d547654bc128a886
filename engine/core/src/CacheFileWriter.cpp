#include "engine/core/CacheFileWriter.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/core/CacheFiles.h"

namespace engine {
namespace fs = std::filesystem;

CacheFileWriter::CacheFileWriter(std::string path) : path_(std::move(path)), sum_(kFnv1aStart) {
  // Unique among the processes and the threads writing the same file at once.
  static std::atomic<unsigned> serial{0};
  temporary_ = path_ + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  file_ = ec ? nullptr : std::fopen(temporary_.c_str(), "wb");
  ok_ = file_ != nullptr;
}

CacheFileWriter::~CacheFileWriter() {
  if (file_) Discard();
}

bool CacheFileWriter::Append(const void* bytes, size_t size) {
  if (!AppendUnsummed(bytes, size)) return false;
  sum_ = Fnv1aWords(static_cast<const unsigned char*>(bytes), size, sum_);
  return true;
}

bool CacheFileWriter::AppendUnsummed(const void* bytes, size_t size) {
  ok_ = ok_ && std::fwrite(bytes, 1, size, file_) == size;
  return ok_;
}

bool CacheFileWriter::Commit() {
  if (!file_) return false;
  ok_ = std::fclose(file_) == 0 && ok_;
  file_ = nullptr;
  std::error_code ec;
  if (ok_) fs::rename(temporary_, path_, ec);
  ok_ = ok_ && !ec;
  if (!ok_) fs::remove(temporary_, ec);
  return ok_;
}

void CacheFileWriter::Discard() {
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  fs::remove(temporary_, ec);
  ok_ = false;
}

}  // namespace engine
