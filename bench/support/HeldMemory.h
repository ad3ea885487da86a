#pragma once
// What our own GPU objects hold, from the renderer's count: beside the peak
// resident memory, so the share of it that is ours can be checked.
#include "gfx/Renderer.h"

namespace bench {

void printHeld(const gfx::MemoryStats& held);

}  // namespace bench
