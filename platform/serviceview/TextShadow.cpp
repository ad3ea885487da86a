#include "serviceview/TextShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace serviceview {

namespace {

constexpr int kMaxQuality = 3;  // as many passes as the filter makes at most

// Premultiplied RGBA, one byte a channel, as a filter target holds it.
struct Plane {
  int w = 0, h = 0;
  std::vector<std::array<float, 4>> px;  // whole values 0..255
  std::array<float, 4>& at(int x, int y) { return px[std::size_t(y) * w + x]; }
};

float byte(double v) { return float(std::clamp(std::round(v), 0.0, 255.0)); }

// One box-blur pass of `size` pixels along x or y: the two outermost taps
// count by how much of them the box covers.
void blurPass(Plane& p, double size, bool across) {
  const double half = std::max(size, 1.0) * 0.5;
  const int reach = std::min(128, int(std::ceil(half - 0.5)));
  std::vector<double> weight(std::size_t(reach) + 1);
  weight[0] = std::min(size, 1.0);
  double total = weight[0];
  for (int i = 1; i <= reach; ++i) {
    weight[std::size_t(i)] = std::clamp(half - (i - 0.5), 0.0, 1.0);
    total += 2 * weight[std::size_t(i)];
  }
  const Plane from = p;
  auto sample = [&](int x, int y) -> std::array<float, 4> {
    if (x < 0 || y < 0 || x >= from.w || y >= from.h) return {0, 0, 0, 0};
    return from.px[std::size_t(y) * from.w + x];
  };
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      std::array<double, 4> sum{};
      for (int i = -reach; i <= reach; ++i) {
        const auto s = across ? sample(x + i, y) : sample(x, y + i);
        for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += s[std::size_t(c)] * weight[std::size_t(std::abs(i))];
      }
      auto& out = p.at(x, y);
      for (int c = 0; c < 4; ++c) out[std::size_t(c)] = byte(sum[std::size_t(c)] / total);
    }
  }
}

}  // namespace

ShadowPixels textShadowPixels(gfx::TextRenderer& text, const rt::TextField& field, const rt::DropShadowFilter& shadow) {
  const gfx::Image glyphs = text.paintRuns(field.runs());
  const double gutter = rt::TextField::kGutter;
  const double boxW = glyphs.width + 2 * gutter, boxH = glyphs.height + 2 * gutter;
  const rt::FilterMargins m = rt::filterMargins({shadow});
  const double left = std::floor(-m.left), top = std::floor(-m.top);
  Plane p;
  p.w = std::max(1, int(std::ceil(boxW + m.right) - left));
  p.h = std::max(1, int(std::ceil(boxH + m.bottom) - top));
  p.px.assign(std::size_t(p.w) * p.h, {0, 0, 0, 0});

  // The text's coverage in the shadow's colour, moved by the offset (nearest texel).
  const double angle = core::degToRad(shadow.angle);
  const double dx = shadow.distance * std::cos(angle), dy = shadow.distance * std::sin(angle);
  const std::array<double, 3> colour{double((shadow.color >> 16) & 0xFF), double((shadow.color >> 8) & 0xFF),
                                     double(shadow.color & 0xFF)};
  for (int y = 0; y < p.h; ++y) {
    const int ty = int(std::floor(top + y + 0.5 - dy - gutter));
    if (ty < 0 || ty >= glyphs.height) continue;
    for (int x = 0; x < p.w; ++x) {
      const int tx = int(std::floor(left + x + 0.5 - dx - gutter));
      if (tx < 0 || tx >= glyphs.width) continue;
      const double a = glyphs.rgba[(std::size_t(ty) * glyphs.width + tx) * 4 + 3];
      auto& out = p.at(x, y);
      for (int c = 0; c < 3; ++c) out[std::size_t(c)] = byte(colour[std::size_t(c)] * a / 255);
      out[3] = float(a);
    }
  }

  const int passes = std::clamp(shadow.quality, 1, kMaxQuality);
  for (int i = 0; i < passes; ++i) {
    if (shadow.blurX > 1) blurPass(p, shadow.blurX, true);
    if (shadow.blurY > 1) blurPass(p, shadow.blurY, false);
  }

  // Strengthened, faded, and handed over in straight alpha.
  ShadowPixels out;
  out.x = left;
  out.y = top;
  out.image.width = p.w;
  out.image.height = p.h;
  out.image.rgba.resize(std::size_t(p.w) * p.h * 4);
  const double fade = std::clamp(shadow.alpha, 0.0, 1.0);
  for (std::size_t i = 0; i < p.px.size(); ++i) {
    const auto& c = p.px[i];
    const double a = c[3] / 255.0, strong = std::min(a * shadow.strength, 1.0);
    const double alpha = byte(255 * strong * fade);
    std::uint8_t* px = &out.image.rgba[i * 4];
    for (int k = 0; k < 3; ++k) {
      const double premultiplied = a > 0 ? byte(c[std::size_t(k)] / c[3] * strong * fade * 255) : 0;
      px[k] = std::uint8_t(alpha > 0 ? std::min(255.0, std::round(premultiplied * 255 / alpha)) : 0);
    }
    px[3] = std::uint8_t(alpha);
  }
  return out;
}

std::shared_ptr<rt::Bitmap> textShadow(gfx::Renderer& renderer, gfx::TextRenderer& text, const rt::TextField& field,
                                       const rt::DropShadowFilter& shadow) {
  ShadowPixels pixels = textShadowPixels(text, field, shadow);
  auto picture = std::make_shared<rt::Bitmap>(renderer.createTexture(pixels.image, false), core::Rect{}, false);
  picture->x = field.x + pixels.x;
  picture->y = field.y + pixels.y;
  picture->mouseEnabled = false;
  return picture;
}

}  // namespace serviceview
