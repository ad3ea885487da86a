// GPU objects owned by Texture and RenderTarget.
#include <algorithm>
#include <utility>

#include "gfx/GL.h"
#include "gfx/Renderer.h"

namespace gfx {

namespace {
std::uint64_t bytesOf(int w, int h) { return std::uint64_t(std::max(0, w)) * std::uint64_t(std::max(0, h)) * 4; }

// A removal must pass the same size as its adding, or the unsigned totals drift or wrap below
// zero. A 2x3 texture adds 24 bytes and later takes 24 away; peakBytes stays where it was.
void count(const HeldPtr& held, int w, int h, bool in) {
  if (!held) return;
  if (in) {
    held->count += 1;
    held->bytes += bytesOf(w, h);
    held->peakBytes = std::max(held->peakBytes, held->bytes);
  } else {
    held->count -= 1;
    held->bytes -= bytesOf(w, h);
  }
}
}  // namespace

Texture::Texture(unsigned glId, int w, int h, HeldPtr held, int scale)
    : id_(glId), w_(w), h_(h), scale_(std::max(1, scale)), held_(std::move(held)) {
  count(held_, w_, h_, true);
}

// The counter moves along with the size, so each destructor later subtracts the bytes its counter
// was given. Serials stay put; the raised change counts mark the new pixels.
void Texture::swapPixels(Texture& other) {
  std::swap(id_, other.id_);
  std::swap(w_, other.w_);
  std::swap(h_, other.h_);
  std::swap(scale_, other.scale_);
  std::swap(held_, other.held_);
  markChanged();
  other.markChanged();
}

Texture::~Texture() {
  count(held_, w_, h_, false);
  if (id_ && hasCurrentContext()) glDeleteTextures(1, &id_);
}

void RenderTarget::adoptStencil(unsigned renderbuffer, HeldPtr held) {
  count(stencilHeld_, width(), height(), false);
  stencil_ = renderbuffer;
  stencilHeld_ = std::move(held);
  count(stencilHeld_, width(), height(), true);
}

// tex_ is destroyed after this body, so width() and height() still work here.
RenderTarget::~RenderTarget() {
  count(stencilHeld_, width(), height(), false);
  if (!hasCurrentContext()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
}

}  // namespace gfx
