#pragma once
// Heap allocations made through operator new on the calling thread, counted
// by this test program's own operator new (AllocationCount.cpp).
#include <cstdint>

namespace framestest {

std::uint64_t allocationsOnThisThread();

// Allocations made by `work` on this thread.
template <class Work>
std::uint64_t allocationsIn(Work&& work) {
  const std::uint64_t before = allocationsOnThisThread();
  work();
  return allocationsOnThisThread() - before;
}

}  // namespace framestest
