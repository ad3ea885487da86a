// GPU objects owned by Texture and RenderTarget.
#include "gfx/GL.h"
#include "gfx/Renderer.h"

namespace gfx {

Texture::~Texture() {
  if (id_ && hasCurrentContext()) glDeleteTextures(1, &id_);
}

RenderTarget::~RenderTarget() {
  if (!hasCurrentContext()) return;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (stencil_) glDeleteRenderbuffers(1, &stencil_);
}

}  // namespace gfx
