/*
 * Sets GL state through a remembered copy, so a setter whose value is already in force returns
 * without a GL call. Otherwise it records the new value and issues the call through operator(),
 * which counts it; draws and uploads go out every time and add their own figures. The copy starts
 * as unknown, so first settings reach GL. It is right only while this state is changed through
 * here and the forget calls are made when names may be reused.
 */
#include "gfx/GLState.h"

namespace gfx {

void GLState::useProgram(unsigned id) {
  if (program_ == id) return;
  program_ = id;
  (*this)(glUseProgram, id);
}

void GLState::activeTexture(int unit) {
  if (activeUnit_ == unit) return;
  activeUnit_ = unit;
  (*this)(glActiveTexture, GLenum(GL_TEXTURE0 + unit));
}

// unit indexes the array unchecked, so it must be below kUnits. glBindTexture acts on the active
// unit, hence the switch before the bind.
void GLState::bindTexture(int unit, unsigned id) {
  if (textures_[unit] == id) return;
  activeTexture(unit);
  textures_[unit] = id;
  (*this)(glBindTexture, GL_TEXTURE_2D, id);
}

// Without this, if texture 7 were deleted and its name handed out again, the copy would still say
// 7 and the bind would be skipped.
void GLState::forgetTexture(unsigned id) {
  for (unsigned& t : textures_)
    if (t == id) t = kUnknown;
}

void GLState::bindSampler(int unit, unsigned id) {
  if (samplers_[unit] == id) return;
  samplers_[unit] = id;
  (*this)(glBindSampler, GLuint(unit), id);
}

void GLState::blend(Blend b) {
  if (blendOn_ != 1) {
    blendOn_ = 1;
    (*this)(glEnable, GL_BLEND);
  }
  // The mode outlives disableBlend(), so going back to the same mode costs only the glEnable.
  if (blendMode_ == int(b)) return;
  blendMode_ = int(b);
  switch (b) {
    // The source factor is one because the shaders output premultiplied colour; GL_SRC_ALPHA would
    // apply alpha twice.
    case Blend::Normal:
      (*this)(glBlendEquation, GL_FUNC_ADD);
      (*this)(glBlendFunc, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Multiply:
      // src*dst + dst*(1-srcA): white leaves the background, black blackens
      // it, partial alpha mixes towards the product. Alpha stays the
      // destination's (srcA*dstA + dstA*(1-srcA)), so multiplying over a
      // transparent pixel draws nothing.
      (*this)(glBlendEquation, GL_FUNC_ADD);
      (*this)(glBlendFunc, GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Add:
      (*this)(glBlendEquation, GL_FUNC_ADD);
      (*this)(glBlendFunc, GL_ONE, GL_ONE);
      break;
    case Blend::Subtract:
      // dst - src on colour; the destination keeps its alpha (a darkening
      // overlay must not make the canvas see-through).
      (*this)(glBlendEquationSeparate, GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      (*this)(glBlendFuncSeparate, GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void GLState::disableBlend() {
  if (blendOn_ == 0) return;
  blendOn_ = 0;
  (*this)(glDisable, GL_BLEND);
}

void GLState::bindVertexArray(unsigned id) {
  if (vao_ == id) return;
  vao_ = id;
  (*this)(glBindVertexArray, id);
}

void GLState::bindArrayBuffer(unsigned id) {
  if (arrayBuffer_ == id) return;
  arrayBuffer_ = id;
  (*this)(glBindBuffer, GL_ARRAY_BUFFER, id);
}

void GLState::bindFramebuffer(GLenum target, unsigned id) {
  const bool read = target != GL_DRAW_FRAMEBUFFER, draw = target != GL_READ_FRAMEBUFFER;
  // Skipped only if every side asked for matches: with 5 read and 9 drawn to, binding
  // GL_FRAMEBUFFER to 5 still goes through.
  if ((!read || readFbo_ == id) && (!draw || drawFbo_ == id)) return;
  if (read) readFbo_ = id;
  if (draw) drawFbo_ = id;
  ++stats_.targetBinds;
  (*this)(glBindFramebuffer, target, id);
}

void GLState::forgetFramebuffer(unsigned id) {
  if (readFbo_ == id) readFbo_ = kUnknown;
  if (drawFbo_ == id) drawFbo_ = kUnknown;
}

void GLState::viewport(int x, int y, int w, int h) {
  const std::array<int, 4> v{x, y, w, h};
  if (viewport_ == v) return;
  viewport_ = v;
  (*this)(glViewport, x, y, GLsizei(w), GLsizei(h));
}

void GLState::scissorOff() {
  if (scissorOn_ == 0) return;
  scissorOn_ = 0;
  (*this)(glDisable, GL_SCISSOR_TEST);
}

void GLState::scissor(int x, int y, int w, int h) {
  if (scissorOn_ != 1) {
    scissorOn_ = 1;
    (*this)(glEnable, GL_SCISSOR_TEST);
  }
  const std::array<int, 4> v{x, y, w, h};
  // GL keeps the box while the test is off, so the remembered one stays valid across scissorOff().
  if (scissor_ == v) return;
  scissor_ = v;
  (*this)(glScissor, x, y, GLsizei(w), GLsizei(h));
}

void GLState::stencilTest(bool on) {
  if (stencilOn_ == int(on)) return;
  stencilOn_ = int(on);
  if (on)
    (*this)(glEnable, GL_STENCIL_TEST);
  else
    (*this)(glDisable, GL_STENCIL_TEST);
}

void GLState::drawArrays(GLenum mode, int first, int count) {
  ++stats_.glCalls;
  ++stats_.draws;
  glDrawArrays(mode, first, GLsizei(count));
}

void GLState::drawElements(GLenum mode, int count, GLenum type) {
  ++stats_.glCalls;
  ++stats_.draws;
  // The null pointer is offset 0 in the index buffer of the bound vertex array, so that array must
  // be bound first.
  glDrawElements(mode, GLsizei(count), type, nullptr);
}

void GLState::bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
  ++stats_.glCalls;
  stats_.vertexBytes += bytes;
  glBufferData(target, GLsizeiptr(bytes), data, usage);
}

void GLState::texImage2D(int w, int h, const void* pixels) {
  ++stats_.glCalls;
  // Null pixels only reserve storage, so no upload is counted; a 100x50 image with pixels adds
  // 20000 bytes.
  if (pixels) {
    ++stats_.textureUploads;
    stats_.textureBytes += std::size_t(w) * std::size_t(h) * 4;
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace gfx
