#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::uint64_t allocations = 0;
}  // namespace

namespace framestest {
std::uint64_t allocationsOnThisThread() { return allocations; }
}  // namespace framestest

// The program's operator new: counts, then takes the memory from malloc (so
// the sanitizers still see every block). The array and nothrow forms call it.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
