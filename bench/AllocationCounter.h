// AllocationCounter: replaces the global allocation functions of the program
// that includes it with ones that count every allocation (operator new in
// all its forms; SDL's and other C libraries' malloc are not seen). Include
// it in exactly one source file of a program: the benchmarks that judge
// allocations and tests/allocation use it.
//
// With GLIDEPUCK_ALLOCATION_TRACE set, every allocation made inside
// CountAllocations prints its call stack to stderr; `addr2line -f -C -i -e
// PROGRAM ADDRESS...` names the lines. That is how to find the site that
// started allocating in a steady frame.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
namespace detail {
inline std::atomic<int64_t> g_allocations{0};
inline std::atomic<bool> g_tracing{false};  // inside CountAllocations, with the trace asked for
inline thread_local bool t_inTrace = false;

inline void* Counted(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed) && !t_inTrace) {
    t_inTrace = true;  // backtrace may allocate the first time it runs
    void* stack[32];
    const int depth = backtrace(stack, 32);
    char line[48];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(length));
    backtrace_symbols_fd(stack, depth, STDERR_FILENO);
    t_inTrace = false;
  }
  return std::malloc(size ? size : 1);
}
}  // namespace detail

// Allocations made so far by the whole program.
inline int64_t AllocationCount() { return detail::g_allocations.load(std::memory_order_relaxed); }

// Allocations made while `run()` runs (each traced when asked, see above).
template <class Run>
int64_t CountAllocations(Run&& run) {
  const bool trace = std::getenv("GLIDEPUCK_ALLOCATION_TRACE") != nullptr;
  const int64_t before = AllocationCount();
  detail::g_tracing = trace;
  run();
  detail::g_tracing = false;
  return AllocationCount() - before;
}

}  // namespace bench

// GCC cannot tell that this delete pairs with this new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = bench::detail::Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = bench::detail::Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::detail::Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::detail::Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
