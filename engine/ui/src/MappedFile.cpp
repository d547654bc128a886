#include "MappedFile.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ENGINE_MAPS_FILES 1
#endif

namespace engine {

MappedFile::MappedFile([[maybe_unused]] const std::string& path) {
#ifdef ENGINE_MAPS_FILES
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info{};
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    void* mapped = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      data_ = mapped;
      size_ = static_cast<size_t>(info.st_size);
    }
  }
  close(fd);  // the mapping stays
#endif
}

MappedFile::~MappedFile() {
#ifdef ENGINE_MAPS_FILES
  if (data_) munmap(data_, size_);
#endif
}

}  // namespace engine
