#include "HeapTuning.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TuneHeap() {
#if defined(__GLIBC__)
  // Every buffer from a small picture up (128 x 128 pixels and more) is mapped on its own.
  constexpr int kMappedFrom = 64 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TRIM_THRESHOLD, 2 * kMappedFrom);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace engine
