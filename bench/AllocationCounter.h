// AllocationCounter: counts every allocation the program that includes it
// makes, of any allocator: malloc, calloc, realloc and the aligned forms (so
// SDL's and other C libraries' allocations too) and operator new in all its
// forms. Include it in exactly one source file of a program: the benchmarks
// that judge allocations and tests/allocation use it. Under AddressSanitizer,
// which owns malloc, the sanitizer's allocation hook counts instead.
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
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BENCH_ALLOCATIONS_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_ALLOCATIONS_BY_SANITIZER 1
#endif
#endif
#ifdef BENCH_ALLOCATIONS_BY_SANITIZER
// From the sanitizer runtime (declared here: GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace bench {
namespace detail {
inline std::atomic<int64_t> g_allocations{0};
inline std::atomic<bool> g_tracing{false};  // inside CountAllocations, with the trace asked for
inline thread_local bool t_inTrace = false;

// Counts one allocation of `size` bytes (and prints its stack when tracing).
inline void Count(std::size_t size) noexcept {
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
}

#ifdef BENCH_ALLOCATIONS_BY_SANITIZER
inline const bool g_hooked = [] {
  __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t size) { Count(size); },
                                            [](const volatile void*) {});
  return true;
}();
#endif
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

#ifndef BENCH_ALLOCATIONS_BY_SANITIZER
// glibc's own allocator, under the names it exports for those that replace malloc.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size) noexcept {
  bench::detail::Count(size);
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  bench::detail::Count(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
  bench::detail::Count(size);
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) noexcept {
  bench::detail::Count(size);
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  bench::detail::Count(size);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** p, size_t alignment, size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  bench::detail::Count(size);
  *p = __libc_memalign(alignment, size);
  return *p ? 0 : ENOMEM;
}
void free(void* p) noexcept { __libc_free(p); }
}  // extern "C"

// operator new goes through malloc above, which counts it.
#endif
