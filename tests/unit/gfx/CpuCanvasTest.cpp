// Fills and strokes drawn on the CPU come out as the GL renderer's
// stencilled fills: interior, antialiased fringe and layering alike.
#include <cmath>
#include <functional>

#include "GfxFixture.h"
#include "gfx/CpuCanvas.h"

namespace gfxtest {
namespace {

using core::Mat2D;

// Premultiplied channels: straight colour of faint pixels carries no weight.
int premultipliedChannel(std::uint32_t argb, int shift) {
  const int a = int(alphaOf(argb));
  return shift == 24 ? a : int(std::lround(((argb >> shift) & 0xFF) * a / 255.0));
}

struct Drawing {
  const char* what;
  std::function<void(gfx::Renderer&)> onGl;
  std::function<void(gfx::CpuCanvas&)> onCpu;
};

gfx::Path circle(double x, double y, double r, int steps) {
  gfx::Path p;
  p.circle(x, y, r, steps);
  return p;
}

gfx::Path openArc(double x, double y, double r, double turn) {
  gfx::Path p;
  for (int i = 0; i <= 40; ++i) {
    const double a = -core::kPi / 2 + 2 * core::kPi * turn * i / 40;
    if (i == 0)
      p.moveTo(x + r * std::cos(a), y + r * std::sin(a));
    else
      p.lineTo(x + r * std::cos(a), y + r * std::sin(a));
  }
  return p;
}

// Two overlapping squares in one path: even-odd leaves a hole, non-zero not.
gfx::Path crossedSquares() {
  gfx::Path p;
  p.rect(8.3, 8.6, 30, 30);
  p.rect(22.7, 20.2, 30, 33);
  return p;
}

TEST_F(GfxTest, ShapesDrawnOnTheCpuMatchTheStencilledFill) {
  const Mat2D turned =
      Mat2D::translation(32, 32) * Mat2D::rotation(0.4) * Mat2D::scaling(1.3, 0.9) * Mat2D::translation(-32, -32);
  const Drawing drawings[] = {
      {"translucent circle, even-odd", [](gfx::Renderer& r) { r.fillPath(circle(31.6, 30.2, 20.5, 72), 0x99E0C050); },
       [](gfx::CpuCanvas& c) { c.fillPath(circle(31.6, 30.2, 20.5, 72), 0x99E0C050, {}); }},
      {"crossed squares, even-odd, turned",
       [&](gfx::Renderer& r) { r.fillPath(crossedSquares(), 0xFF3070F0, turned, true); },
       [&](gfx::CpuCanvas& c) { c.fillPath(crossedSquares(), 0xFF3070F0, turned, true); }},
      {"crossed squares, non-zero", [](gfx::Renderer& r) { r.fillPath(crossedSquares(), 0xFF20A040, {}, false); },
       [](gfx::CpuCanvas& c) { c.fillPath(crossedSquares(), 0xFF20A040, {}, false); }},
      {"open arc stroke, scaled",
       [](gfx::Renderer& r) { r.strokePath(openArc(16, 16, 11, 0.7), 2.5, 0xFFF0C040, Mat2D::scaling(2, 2)); },
       [](gfx::CpuCanvas& c) { c.strokePath(openArc(16, 16, 11, 0.7), 2.5, 0xFFF0C040, Mat2D::scaling(2, 2)); }},
      // The advert card's ring: a dark disc, a faint track and the arc over them.
      {"layered ring",
       [](gfx::Renderer& r) {
         r.fillPath(circle(32, 32, 22, 72), 0x55000000);
         r.strokePath(circle(32, 32, 22, 72), 4, 0x33FFFFFF);
         r.strokePath(openArc(32, 32, 22, 0.35), 4, 0xFFE8B84A);
       },
       [](gfx::CpuCanvas& c) {
         c.fillPath(circle(32, 32, 22, 72), 0x55000000, {});
         c.strokePath(circle(32, 32, 22, 72), 4, 0x33FFFFFF, {});
         c.strokePath(openArc(32, 32, 22, 0.35), 4, 0xFFE8B84A, {});
       }},
  };
  for (const Drawing& d : drawings) {
    SCOPED_TRACE(d.what);
    renderer->clear(0);
    d.onGl(*renderer);
    const gfx::Image gl = read();
    gfx::CpuCanvas canvas(64, 64);
    d.onCpu(canvas);
    const gfx::Image cpu = canvas.image();
    ASSERT_EQ(cpu.width, gl.width);
    ASSERT_EQ(cpu.height, gl.height);
    int drawn = 0, partial = 0, worst = 0;
    for (int y = 0; y < gl.height; ++y) {
      for (int x = 0; x < gl.width; ++x) {
        const std::uint32_t want = gl.pixel(x, y), got = cpu.pixel(x, y);
        drawn += alphaOf(want) > 0;
        partial += alphaOf(want) > 0 && alphaOf(want) < 0x50;
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(premultipliedChannel(got, shift) - premultipliedChannel(want, shift)));
      }
    }
    EXPECT_GT(drawn, 100);   // the drawing is really there
    EXPECT_GT(partial, 10);  // and so are its antialiased edges
    EXPECT_LE(worst, 2);
  }
}

}  // namespace
}  // namespace gfxtest
