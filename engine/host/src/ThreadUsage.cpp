#include "engine/host/ThreadUsage.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace engine {

ThreadUsage ThreadUsage::Now() {
  ThreadUsage usage;
#if defined(__linux__)
  rusage r{};
  if (getrusage(RUSAGE_THREAD, &r) != 0) return usage;
  usage.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
              static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
  usage.preempted = r.ru_nivcsw;
  usage.waited = r.ru_nvcsw;
  usage.diskFaults = r.ru_majflt;
#endif
  return usage;
}

}  // namespace engine
