// Drawing digests: drawing calls hashed instead of drawn.
#include "gfx/GLRenderer.h"

namespace gfx {

bool GLRenderer::beginDigest() {
  if (digesting_) return false;  // one at a time; a nested caller just draws into the open one
  flush();
  digesting_ = true;
  digestKnown_ = true;
  digest_ = {};
  digestClip_ = clip_;
  return true;
}

std::uint64_t GLRenderer::endDigest() {
  if (!digesting_) return 0;
  digesting_ = false;
  clip_ = digestClip_;  // clips set while digesting never reached GL
  return digestKnown_ ? digest_.value() : 0;
}

void GLRenderer::addToDigest(std::uint64_t value) {
  if (digesting_) digest_.add(value);
}

void GLRenderer::digestDraw(int kind, const Texture* tex, const Rect& r, const Mat2D& m, const ColorTransform& ct,
                            ARGB color, int blend, double width) {
  digest_.add(kind);
  if (tex) {
    digest_.add(tex->serial());
    digest_.add(tex->changes());
    // A texture of this renderer always has a serial; one without cannot be told apart.
    if (!tex->serial()) digestUnknown();
  }
  for (double v : {r.x, r.y, r.w, r.h, m.a, m.b, m.c, m.d, m.tx, m.ty, width}) digest_.add(v);
  for (float v : {ct.rMul, ct.gMul, ct.bMul, ct.aMul, ct.rOff, ct.gOff, ct.bOff, ct.aOff}) digest_.add(v);
  digest_.add(color);
  digest_.add(blend);
}

void GLRenderer::digestPath(const Path& path) {
  for (const auto& contour : path.contours()) {
    digest_.add(contour.size());
    for (const Vec2& p : contour) digest_.add(p.x), digest_.add(p.y);
  }
}

}  // namespace gfx
