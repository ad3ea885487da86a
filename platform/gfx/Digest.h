#pragma once
// FNV-1a over plain values (by words where it can), for drawing digests.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "gfx/Renderer.h"

namespace gfx {

class Digest {
 public:
  void add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Whole words first (a frame hashes a few hundred calls), the high bits folded down.
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h_ = (h_ ^ w) * 1099511628211ull;
      h_ ^= h_ >> 29;
    }
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "plain values only (padding would hash noise)");
    add(&v, sizeof v);
  }
  // One drawing call's values; `kind` tells calls of like values apart.
  void addDraw(int kind, const Rect& r, const Mat2D& m, const ColorTransform& ct, ARGB color, int blend, double width) {
    add(kind);
    for (double v : {r.x, r.y, r.w, r.h, m.a, m.b, m.c, m.d, m.tx, m.ty, width}) add(v);
    for (float v : {ct.rMul, ct.gMul, ct.bMul, ct.aMul, ct.rOff, ct.gOff, ct.bOff, ct.aOff}) add(v);
    add(color);
    add(blend);
  }
  void addPath(const Path& path) {
    add(path.contours().size());
    for (const auto& contour : path.contours()) {
      add(contour.size());
      for (const Vec2& p : contour) add(p.x), add(p.y);
    }
  }
  std::uint64_t value() const { return h_ ? h_ : 1; }  // 0 means "unknown"

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

// A drawing digest taken between a renderer's beginDigest and endDigest.
// Clips set while it is open draw nothing, so the clip in force when it
// opened is put back when it closes.
class DrawingDigest {
 public:
  bool open() const { return open_; }
  // False when one is open already: a nested caller just draws into the open one.
  bool begin(const Rect& clip) {
    if (open_) return false;
    open_ = true;
    known_ = true;
    digest_ = {};
    clip_ = clip;
    return true;
  }
  // The digest, or 0 when the drawing cannot be told apart; `clip` gets the
  // one in force when it opened.
  std::uint64_t end(Rect& clip) {
    if (!open_) return 0;
    open_ = false;
    clip = clip_;
    return known_ ? digest_.value() : 0;
  }
  void unknown() { known_ = false; }
  void add(std::uint64_t value) {
    if (open_) digest_.add(value);
  }
  Digest& digest() { return digest_; }

 private:
  bool open_ = false, known_ = true;
  Digest digest_;
  Rect clip_;
};

}  // namespace gfx
