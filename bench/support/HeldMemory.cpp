/*
 * Writes the renderer's memory counts to standard output as a short indented table, with current
 * and peak sizes side by side for each kind of object.
 */
#include "HeldMemory.h"

#include <cstdio>

namespace bench {

namespace {
double mb(std::uint64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

void line(const char* what, const gfx::MemoryStats::Held& h) {
  std::printf("    %-9s %4llu, %5.2f MB now, %5.2f MB at most\n", what, static_cast<unsigned long long>(h.count),
              mb(h.bytes), mb(h.peakBytes));
}
}  // namespace

void printHeld(const gfx::MemoryStats& held) {
  std::printf("  our GPU objects: %.2f MB now (4 bytes a pixel, as GL holds them)\n", mb(held.bytes()));
  line("images", held.images);
  line("targets", held.targets);
  line("stencils", held.stencils);
  std::printf("    pass programs %llu (the driver's compiled shaders, shared by the passes of one file)\n",
              static_cast<unsigned long long>(held.passPrograms));
  // Fixed text, not computed from `held`: it has to be edited by hand if pictures are ever kept
  // after upload.
  std::printf("    decoded pictures are freed once uploaded: none are held beside their textures\n");
}

}  // namespace bench
