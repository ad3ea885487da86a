// Drawing digests: drawing calls hashed instead of drawn.
#include "gfx/GLRenderer.h"

namespace gfx {

bool GLRenderer::beginDigest() {
  if (digest_.open()) return false;
  flush();
  return digest_.begin(clip_);
}

// Clips set while digesting never reached GL: the one put back is in force there.
std::uint64_t GLRenderer::endDigest() { return digest_.end(clip_); }

void GLRenderer::addToDigest(std::uint64_t value) { digest_.add(value); }

void GLRenderer::digestDraw(int kind, const Texture* tex, const Rect& r, const Mat2D& m, const ColorTransform& ct,
                            ARGB color, int blend, double width) {
  Digest& d = digest_.digest();
  if (tex) {
    d.add(tex->serial());
    d.add(tex->changes());
    // A texture of this renderer always has a serial; one without cannot be told apart.
    if (!tex->serial()) digestUnknown();
  }
  d.addDraw(kind, r, m, ct, color, blend, width);
}

}  // namespace gfx
