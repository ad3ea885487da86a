#pragma once
// This thread's heap allocations so far: every malloc, calloc and realloc
// (and so every operator new, and Box2D's and SDL's allocations) made on the
// calling thread. A bench that calls these gets glibc's entry points wrapped;
// aligned allocations are not counted.
#include <cstdint>

namespace bench {

std::uint64_t allocationsSoFar();
std::uint64_t allocatedBytesSoFar();

}  // namespace bench
