/*
 * Computes a text field's drop shadow on the CPU and wraps it as a bitmap. textShadowPixels paints
 * the field's runs, sizes a plane to hold the text box plus the filter's margins, and stamps the
 * glyph alpha into it at the shadow's offset. blurPass then softens that plane in place,
 * alternating x and y, before strength and fade are applied and the colour is turned back to
 * straight alpha. textShadow uploads the result and positions it from the field.
 */
#include "serviceview/TextShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace serviceview {

namespace {

constexpr int kMaxQuality = 3;  // as many passes as the filter makes at most

// Premultiplied RGBA, one byte a channel, as a filter target holds it; a
// channel that is zero everywhere (black's colour) is left out of the work.
struct Plane {
  int w = 0, h = 0;
  std::array<std::vector<float>, 4> channel;  // whole values 0..255
  std::array<bool, 4> live{};
};

// Rounded as a target's bytes are; values are never negative.
float byte(double v) { return float(std::min(255, int(v + 0.5))); }

// One box-blur pass of `size` pixels along x or y: the two outermost taps
// count by how much of them the box covers.
void blurPass(Plane& p, double size, bool across) {
  const double half = std::max(size, 1.0) * 0.5;
  const int reach = std::min(128, int(std::ceil(half - 0.5)));
  std::vector<double> weight(std::size_t(reach) + 1);
  weight[0] = std::min(size, 1.0);
  double total = weight[0];
  for (int i = 1; i <= reach; ++i) {
    // A size of 4 has half 2 and reach 2, giving weights 1, 1 and 0.5 and a total of 1 + 2 + 1 =
    // 4.
    weight[std::size_t(i)] = std::clamp(half - (i - 0.5), 0.0, 1.0);
    total += 2 * weight[std::size_t(i)];
  }
  const int step = across ? 1 : p.w, length = across ? p.w : p.h, lines = across ? p.h : p.w;
  const int lineStep = across ? p.w : 1;
  for (int c = 0; c < 4; ++c) {
    if (!p.live[std::size_t(c)]) continue;
    std::vector<float>& v = p.channel[std::size_t(c)];
    // Every sum must read unblurred neighbours, so the pass reads a copy while it overwrites the
    // plane.
    const std::vector<float> from = v;
    for (int line = 0; line < lines; ++line) {
      const float* in = from.data() + std::size_t(line) * lineStep;
      float* out = v.data() + std::size_t(line) * lineStep;
      for (int k = 0; k < length; ++k) {
        double sum = in[std::size_t(k) * step] * weight[0];
        for (int i = 1; i <= reach; ++i) {
          const double a = k - i >= 0 ? in[std::size_t(k - i) * step] : 0.0;
          const double b = k + i < length ? in[std::size_t(k + i) * step] : 0.0;
          sum += (a + b) * weight[std::size_t(i)];
        }
        // Taps beyond the edge add nothing yet total stays whole, so values fade towards the
        // border.
        out[std::size_t(k) * step] = byte(sum / total);
      }
    }
  }
}

}  // namespace

ShadowPixels textShadowPixels(gfx::TextRenderer& text, const rt::TextField& field, const rt::DropShadowFilter& shadow) {
  const gfx::Image glyphs = text.paintRuns(field.runs());
  const double gutter = rt::TextField::kGutter;
  const double boxW = glyphs.width + 2 * gutter, boxH = glyphs.height + 2 * gutter;
  const rt::FilterMargins m = rt::filterMargins({shadow});
  // With a left margin of 3.5 the plane starts at -4; whole-number origins keep its pixels on the
  // field's grid.
  const double left = std::floor(-m.left), top = std::floor(-m.top);
  Plane p;
  p.w = std::max(1, int(std::ceil(boxW + m.right) - left));
  p.h = std::max(1, int(std::ceil(boxH + m.bottom) - top));
  const double angle = core::degToRad(shadow.angle);
  const double dx = shadow.distance * std::cos(angle), dy = shadow.distance * std::sin(angle);
  const std::array<double, 3> colour{double((shadow.color >> 16) & 0xFF), double((shadow.color >> 8) & 0xFF),
                                     double(shadow.color & 0xFF)};
  for (int c = 0; c < 4; ++c) {
    // Alpha is kept live even for black, since the text's shape is in it.
    p.live[std::size_t(c)] = c == 3 || colour[std::size_t(c)] > 0;
    if (p.live[std::size_t(c)]) p.channel[std::size_t(c)].assign(std::size_t(p.w) * p.h, 0.f);
  }

  // The text's coverage in the shadow's colour, moved by the offset (nearest texel).
  std::vector<int> column(std::size_t(p.w));
  // Samples at the pixel centre. With left -4 and dx plus gutter 5, x = 9 gives 0.5 and so glyph
  // column 0, while x = 8 gives -0.5, which floor makes -1 and the loop below skips; a plain int
  // cast would make it 0.
  for (int x = 0; x < p.w; ++x) column[std::size_t(x)] = int(std::floor(left + x + 0.5 - dx - gutter));
  for (int y = 0; y < p.h; ++y) {
    const int ty = int(std::floor(top + y + 0.5 - dy - gutter));
    if (ty < 0 || ty >= glyphs.height) continue;
    for (int x = 0; x < p.w; ++x) {
      const int tx = column[std::size_t(x)];
      if (tx < 0 || tx >= glyphs.width) continue;
      const double a = glyphs.rgba[(std::size_t(ty) * glyphs.width + tx) * 4 + 3];
      const std::size_t at = std::size_t(y) * p.w + x;
      for (int c = 0; c < 3; ++c) {
        if (p.live[std::size_t(c)]) p.channel[std::size_t(c)][at] = byte(colour[std::size_t(c)] * a / 255);
      }
      p.channel[3][at] = float(a);
    }
  }

  const int passes = std::clamp(shadow.quality, 1, kMaxQuality);
  for (int i = 0; i < passes; ++i) {
    // A box of one pixel or less would change nothing, so that direction is skipped.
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
  for (std::size_t i = 0; i < std::size_t(p.w) * p.h; ++i) {
    const double coverage = p.channel[3][i];
    const double strong = std::min(coverage / 255 * shadow.strength, 1.0);
    const double alpha = byte(255 * strong * fade);
    std::uint8_t* px = &out.image.rgba[i * 4];
    for (int k = 0; k < 3; ++k) {
      // Zero alpha is skipped because coverage may be zero there and is the divisor below.
      if (!p.live[std::size_t(k)] || alpha <= 0) continue;
      // A channel of 100 under coverage 200, with strong 1 and fade 0.5, gives 63.75, rounded to
      // 64; scaling by 255 / 128 then gives a straight value of 128.
      const double premultiplied = byte(p.channel[std::size_t(k)][i] / coverage * strong * fade * 255);
      px[k] = std::uint8_t(byte(premultiplied * 255 / alpha));
    }
    px[3] = std::uint8_t(alpha);
  }
  return out;
}

std::shared_ptr<rt::Bitmap> textShadow(gfx::Renderer& renderer, gfx::TextRenderer& text, const rt::TextField& field,
                                       const rt::DropShadowFilter& shadow) {
  ShadowPixels pixels = textShadowPixels(text, field, shadow);
  auto picture = std::make_shared<rt::Bitmap>(renderer.createTexture(pixels.image, false), core::Rect{}, false);
  // The position is taken once, so the shadow does not follow a field that moves later.
  picture->x = field.x + pixels.x;
  picture->y = field.y + pixels.y;
  picture->mouseEnabled = false;
  return picture;
}

}  // namespace serviceview
