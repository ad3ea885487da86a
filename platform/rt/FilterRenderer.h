#pragma once
// The offscreen work behind filters: per-object targets and the blur and
// strength passes (lib/shaders/blur.frag, lib/shaders/filterstrength.frag).
#include <array>
#include <functional>

#include "gfx/Renderer.h"
#include "rt/Filters.h"

namespace rt {

class FilterRenderer {
 public:
  using DrawContent = std::function<void(const core::Mat2D& toTarget)>;
  // Draws content (bounded by `bounds` in target pixels) through the filters
  // into the renderer's current target.
  void render(gfx::Renderer& r, const std::vector<Filter>& filters, core::Rect bounds, const DrawContent& draw);

  // Blurs the current target in place (one box pass per quality step).
  void blur(gfx::Renderer& r, double blurX, double blurY, int quality);

 private:
  const gfx::RenderTargetPtr& slot(gfx::Renderer& r, size_t i, int w, int h);
  bool loadShaders(gfx::Renderer& r);
  void applyShadow(gfx::Renderer& r, size_t& current, int w, int h, core::Vec2 offset, core::RGB color, double alpha,
                   double blurX, double blurY, double strength, int quality);

  gfx::Renderer* owner_ = nullptr;
  gfx::ShaderPassPtr blur_, strength_;
  bool shadersFailed_ = false;
  std::array<gfx::RenderTargetPtr, 3> slots_;
};

}  // namespace rt
