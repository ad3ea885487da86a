#pragma once
// The offscreen work behind filters: per-object targets and the blur and
// strength passes (lib/shaders/blur.frag, lib/shaders/filterstrength.frag).
#include <array>
#include <cstdint>
#include <functional>

#include "gfx/Renderer.h"
#include "rt/Filters.h"

namespace rt {

class FilterRenderer {
 public:
  using DrawContent = std::function<void(const core::Mat2D& toTarget)>;
  // Draws content (bounded by `bounds` in target units) through the filters
  // into the renderer's current target, at that target's resolution. When
  // the content draws just as last time (by the renderer's digest) and the
  // filters are the same, the last result is drawn again without filtering anew.
  void render(gfx::Renderer& r, const std::vector<Filter>& filters, core::Rect bounds, const DrawContent& draw);

  // Blurs the current target in place (one box pass per quality step).
  void blur(gfx::Renderer& r, double blurX, double blurY, int quality);

 private:
  // A work target of at least w x h units at `scale` pixels per unit.
  const gfx::RenderTargetPtr& slot(gfx::Renderer& r, size_t i, int w, int h, double scale);
  // Draws the top-left w x h units of a work target through `at`.
  static void drawSlot(gfx::Renderer& r, const gfx::RenderTarget& from, int w, int h, const core::Mat2D& at,
                       const core::ColorTransform& ct = {});
  bool loadShaders(gfx::Renderer& r);
  void applyShadow(gfx::Renderer& r, size_t& current, int w, int h, core::Vec2 offset, core::RGB color, double alpha,
                   double blurX, double blurY, double strength, int quality);

  // After this many frames drawn from a kept result, the work targets that
  // made it go; they come back, at their size, when the object changes.
  static constexpr int kReusesBeforeRelease = 60;
  void releaseWork();

  gfx::Renderer* owner_ = nullptr;
  gfx::ShaderPassPtr blur_, strength_;
  bool shadersFailed_ = false;
  std::array<gfx::RenderTargetPtr, 3> slots_;
  std::array<double, 3> slotScales_{1, 1, 1};
  std::array<std::array<int, 2>, 3> releasedUnits_{};  // the size of a slot let go, in units
  int reuses_ = 0;
  double scale_ = 1;           // of the target being filtered onto
  std::uint64_t lastKey_ = 0;  // digest of the drawing and filters in slots_[lastResult_]; 0: none
  size_t lastResult_ = 0;
};

}  // namespace rt
