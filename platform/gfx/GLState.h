#pragma once
// Our one way into GL: every call the renderer makes goes through here, so the
// renderer's figures (calls, draws, bytes sent) are counted where the calls
// are made, not estimated. The state the renderer sets often (program,
// textures, samplers, blending, buffers, targets, viewport, scissor) is
// remembered, and a call that would set what is already set is left out.
#include <array>
#include <cstddef>
#include <utility>

#include "gfx/GL.h"
#include "gfx/Renderer.h"

namespace gfx {

class GLState {
 public:
  // Texture units the renderer binds to (the sprite batch samples up to this many).
  static constexpr int kUnits = 8;

  explicit GLState(RenderStats& stats) : stats_(stats) {}
  GLState(const GLState&) = delete;
  GLState& operator=(const GLState&) = delete;

  // Any GL entry point, counted: gl(glClear, GL_COLOR_BUFFER_BIT).
  template <class F, class... Args>
  auto operator()(F&& f, Args&&... args) {
    ++stats_.glCalls;
    return f(std::forward<Args>(args)...);
  }

  void useProgram(unsigned id);
  void bindTexture(int unit, unsigned id);
  // A new texture name may be a deleted one's: GL unbound that one everywhere.
  void forgetTexture(unsigned id);
  void bindSampler(int unit, unsigned id);
  void blend(Blend mode);
  void disableBlend();
  void bindVertexArray(unsigned id);
  void bindArrayBuffer(unsigned id);
  // GL_FRAMEBUFFER binds both; GL_READ_FRAMEBUFFER / GL_DRAW_FRAMEBUFFER one.
  void bindFramebuffer(GLenum target, unsigned id);
  void forgetFramebuffer(unsigned id);
  void viewport(int x, int y, int w, int h);
  void scissorOff();
  void scissor(int x, int y, int w, int h);
  void stencilTest(bool on);

  void drawArrays(GLenum mode, int first, int count);
  void drawElements(GLenum mode, int count, GLenum type);
  void bufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage);
  void texImage2D(int w, int h, const void* pixels);

  RenderStats& stats() { return stats_; }

 private:
  static constexpr unsigned kUnknown = ~0u;
  void activeTexture(int unit);

  RenderStats& stats_;
  unsigned program_ = kUnknown, vao_ = kUnknown, arrayBuffer_ = kUnknown;
  unsigned readFbo_ = kUnknown, drawFbo_ = kUnknown;
  int activeUnit_ = -1;
  std::array<unsigned, kUnits> textures_ = filled(), samplers_ = filled();
  int blendOn_ = -1, stencilOn_ = -1, scissorOn_ = -1;  // -1: not known yet
  int blendMode_ = -1;
  std::array<int, 4> viewport_{-1, -1, -1, -1}, scissor_{-1, -1, -1, -1};

  static std::array<unsigned, kUnits> filled() {
    std::array<unsigned, kUnits> a;
    a.fill(kUnknown);
    return a;
  }
};

}  // namespace gfx
