#include "AllocationCount.h"

#include <cstddef>
#include <cstdlib>

// glibc's own allocator behind the public names, which this file takes over
// for the whole process (shared libraries included) once it is linked in.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
}

namespace {
// Plain thread-locals of the executable: reading them allocates nothing.
thread_local std::uint64_t calls = 0;
thread_local std::uint64_t bytes = 0;
}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
  ++calls;
  bytes += size;
  return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  ++calls;
  bytes += count * size;
  return __libc_calloc(count, size);
}

extern "C" void* realloc(void* old, std::size_t size) noexcept {
  ++calls;
  bytes += size;
  return __libc_realloc(old, size);
}

namespace bench {

std::uint64_t allocationsSoFar() { return calls; }
std::uint64_t allocatedBytesSoFar() { return bytes; }

}  // namespace bench
