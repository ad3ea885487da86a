// Whole-target work: shader passes and alpha scaling on a scratch copy.
#include <algorithm>

#include "gfx/GL.h"
#include "gfx/GLRenderer.h"
#include "gfx/GLShaders.h"

namespace gfx {

namespace {
constexpr size_t kScratchSizes = 4;
}  // namespace

const RenderTargetPtr& GLRenderer::copyTargetToScratch(int w, int h, const Rect& part) {
  // One scratch per size in use, so passes on targets of a few sizes in one
  // frame (filters on objects, the whole canvas) do not remake them each time.
  auto it = std::find_if(scratch_.begin(), scratch_.end(),
                         [&](const RenderTargetPtr& t) { return t->width() == w && t->height() == h; });
  if (it == scratch_.end()) {
    if (scratch_.size() >= kScratchSizes) scratch_.erase(scratch_.begin());  // the least recently used
    scratch_.push_back(createTarget(w, h));
  } else {
    std::rotate(it, it + 1, scratch_.end());
  }
  const RenderTargetPtr& scratch = scratch_.back();
  const unsigned src = bound() ? bound()->fbo() : 0;
  gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, src);
  gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->fbo());
  gl_.scissorOff();  // blits are scissored too
  // The copy keeps row 0 at the top, so `uv` means the same on every target.
  if (rowsUp()) {
    stats_.pixelsShaded += std::uint64_t(w) * std::uint64_t(h);
    gl_(glBlitFramebuffer, 0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else {
    const int x0 = part.empty() ? 0 : int(part.x), y0 = part.empty() ? 0 : int(part.y);
    const int x1 = part.empty() ? w : int(part.x + part.w), y1 = part.empty() ? h : int(part.y + part.h);
    stats_.pixelsShaded += std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
    gl_(glBlitFramebuffer, x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  gl_.bindFramebuffer(GL_FRAMEBUFFER, src);
  return scratch;
}

void GLRenderer::runPass(const GLProgram& program, const std::function<void()>& setUniforms) {
  const Vec2 size = targetSize();
  const int w = int(size.x), h = int(size.y);
  if (!program.valid() || w <= 0 || h <= 0) return;
  flush();
  // A pass covers the whole target, or all the limit lets through (only
  // passes that read nothing but their own pixel are run under a limit).
  const Rect keepClip = clip_;
  clip_ = {};
  const Rect box = drawableBox();
  // Under a limit only the pixels the pass runs on are read: only they are
  // copied (a pixel round them too, as a smoothed read may reach it).
  const Rect limit = limitHere();
  Rect part;
  if (!limit.empty() && !box.empty()) {
    const double x0 = std::max(0.0, box.x - 1), y0 = std::max(0.0, box.y - 1);
    part = {x0, y0, std::min(double(w), box.x + box.w + 1) - x0, std::min(double(h), box.y + box.h + 1) - y0};
  }
  const RenderTargetPtr& scratch = copyTargetToScratch(w, h, part);
  gl_.viewport(0, 0, w, h);
  applyScissor();
  stats_.pixelsShaded += std::uint64_t(box.w * box.h);
  clip_ = keepClip;
  gl_.disableBlend();
  gl_.useProgram(program.id());
  gl_(glUniform1i, program.uniform(gl_, "source"), 0);
  const double k = targetScale();
  gl_(glUniform2f, program.uniform(gl_, "resolution"), float(w / k), float(h / k));
  gl_(glUniform1f, program.uniform(gl_, "passFlipY"), rowsUp() ? -1.f : 1.f);
  setUniforms();
  gl_.bindTexture(0, scratch->texture()->id());
  gl_.bindSampler(0, samplers_[1]);
  gl_.bindVertexArray(passVao_);
  gl_.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  bindTarget(target_.get());
}

void GLRenderer::applyShader(ShaderPass& pass) {
  if (digest_.open()) return digestUnknown();
  auto* glPass = dynamic_cast<GLShaderPass*>(&pass);
  if (!glPass) return;
  runPass(glPass->program(), [this, glPass] { glPass->applyParameters(gl_); });
}

void GLRenderer::scaleAlpha(const RenderTargetPtr& t, float factor) {
  if (digest_.open()) return digestUnknown();
  flush();
  if (t) t->texture()->markChanged();
  const RenderTargetPtr keep = target_;
  const Rect keepClip = clip_;
  target_ = t;
  clip_ = {};
  bindTarget(target_.get());
  const float f = std::clamp(factor, 0.f, 1.f);
  const GLProgram& program = alphaScaleProgram();
  runPass(program, [this, &program, f] { gl_(glUniform1f, program.uniform(gl_, "factor"), f); });
  target_ = keep;
  clip_ = keepClip;
  bindTarget(target_.get());
}

}  // namespace gfx
