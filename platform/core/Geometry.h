#pragma once
// Plain 2D maths shared by the renderer, the display tree and the framework.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace core {

struct Vec2 {
  double x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
  double length() const { return std::hypot(x, y); }
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; empty when they do not overlap.
inline Rect intersect(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// Affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty), as in
// the usual 2D display matrices.
struct Mat2D {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Mat2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Mat2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Mat2D rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // this applied after `first`: (this * first)(p) == this(first(p))
  Mat2D operator*(const Mat2D& first) const {
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Mat2D inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return {};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

using ARGB = std::uint32_t;  // 0xAARRGGBB
using RGB = std::uint32_t;   // 0xRRGGBB

struct Color {
  float r = 1, g = 1, b = 1, a = 1;  // straight (not premultiplied), 0..1
  static Color fromARGB(ARGB c) {
    return {((c >> 16) & 0xFF) / 255.f, ((c >> 8) & 0xFF) / 255.f, (c & 0xFF) / 255.f, ((c >> 24) & 0xFF) / 255.f};
  }
  // A 24-bit colour with an alpha of its own.
  static Color fromRGB(RGB c, float alpha = 1) {
    Color k = fromARGB(0xFF000000u | (c & 0xFFFFFFu));
    k.a = alpha;
    return k;
  }
};

// Channel multipliers and offsets (offsets in 0..255 units), applied to
// straight colour before blending.
struct ColorTransform {
  float rMul = 1, gMul = 1, bMul = 1, aMul = 1;
  float rOff = 0, gOff = 0, bOff = 0, aOff = 0;
  bool identity() const {
    return rMul == 1 && gMul == 1 && bMul == 1 && aMul == 1 && rOff == 0 && gOff == 0 && bOff == 0 && aOff == 0;
  }
  // this applied after `first`
  ColorTransform operator*(const ColorTransform& first) const {
    return {rMul * first.rMul,        gMul * first.gMul,        bMul * first.bMul,        aMul * first.aMul,
            rMul * first.rOff + rOff, gMul * first.gOff + gOff, bMul * first.bOff + bOff, aMul * first.aOff + aOff};
  }
  // A solid colour that keeps the alpha of what it tints.
  static ColorTransform tint(RGB c) {
    return {0, 0, 0, 1, float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF), 0};
  }
};

constexpr double kPi = 3.14159265358979323846;
inline double degToRad(double d) { return d * kPi / 180.0; }
inline double radToDeg(double r) { return r * 180.0 / kPi; }

}  // namespace core
