#pragma once
// GL work per frame from the renderer's own counts (gfx::RenderStats): the
// caller resets the stats before a frame and adds them after it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "gfx/Renderer.h"

namespace bench {

class FrameCounts {
 public:
  void add(const gfx::RenderStats& s) { frames_.push_back(s); }
  void add(const FrameCounts& o) { frames_.insert(frames_.end(), o.frames_.begin(), o.frames_.end()); }

  // Medians over the frames added: GL calls (every entry point, draws
  // included), draws, vertex and index bytes sent, textures uploaded with
  // pixels, paths tessellated and pixels shaded.
  void print(const char* indent) const {
    if (frames_.empty()) return;
    const auto med = [this](std::uint64_t gfx::RenderStats::*field) {
      std::vector<std::uint64_t> v;
      for (const auto& f : frames_) v.push_back(f.*field);
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    std::printf(
        "%sGL per frame (median): %llu calls, %llu draws, %.1f KB vertices, %llu texture uploads (%.1f KB), "
        "%llu paths tessellated, %.2f M pixels shaded\n",
        indent, ull(med(&gfx::RenderStats::glCalls)), ull(med(&gfx::RenderStats::draws)),
        med(&gfx::RenderStats::vertexBytes) / 1024.0, ull(med(&gfx::RenderStats::textureUploads)),
        med(&gfx::RenderStats::textureBytes) / 1024.0, ull(med(&gfx::RenderStats::tessellations)),
        med(&gfx::RenderStats::pixelsShaded) / 1e6);
  }

 private:
  static unsigned long long ull(std::uint64_t v) { return static_cast<unsigned long long>(v); }
  std::vector<gfx::RenderStats> frames_;
};

}  // namespace bench
