#include "gfx/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "core/Paths.h"
#include "gfx/GL.h"
#include "gfx/ImageIO.h"

namespace gfx {

namespace {

// Sprites are sent in batches of at most this many vertices (6 per quad).
constexpr std::size_t kMaxBatchVertices = 6 * 8192;

const char* const kBatchVertexShader = R"(#version 300 es
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 mul;
layout(location = 3) in vec4 off;
uniform vec4 projection;  // scale xy, offset zw: target pixels to clip space
out vec2 vUv;
out vec4 vMul;
out vec4 vOff;
void main() {
  vUv = texCoord;
  vMul = mul;
  vOff = off;
  gl_Position = vec4(pos * projection.xy + projection.zw, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour; the colour transform works on straight
// colour, so it is undone, transformed and premultiplied again.
const char* const kBatchFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D tex;
in vec2 vUv;
in vec4 vMul;
in vec4 vOff;
out vec4 fragColor;
void main() {
  vec4 p = texture(tex, vUv);
  vec3 straight = p.a > 0.0 ? p.rgb / p.a : vec3(0.0);
  vec4 c = clamp(vec4(straight, p.a) * vMul + vOff, 0.0, 1.0);
  fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// The antialiased rim of a vector fill: u carries the distance in pixels
// from the edge; a pixel centre on the edge is half covered.
const char* const kFringeFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vMul;
out vec4 fragColor;
void main() {
  float coverage = clamp(0.5 - abs(vUv.x), 0.0, 1.0);
  if (coverage <= 0.0) discard;  // leaves the stencil free for a neighbouring edge
  fragColor = vec4(vMul.rgb * vMul.a, vMul.a) * coverage;
}
)";

// All four premultiplied channels times the factor keeps the straight colour.
// The result is truncated, not rounded: rounding would hold a channel of 1 at
// 1 for any factor above 0.5 (1 x 0.6 = 0.6 rounds to 1), so a fading trail
// would leave faint pixels forever; truncated, every pixel reaches 0.
const char* const kAlphaScaleFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D source;
uniform float factor;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 p = texture(source, uv);
  fragColor = floor(p * 255.0 * factor + 0.001) / 255.0;
}
)";

void setBlend(Blend b) {
  glEnable(GL_BLEND);
  switch (b) {
    case Blend::Normal:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Multiply:
      // src*dst + dst*(1-srcA): white leaves the background, black blackens
      // it, partial alpha mixes towards the product. Alpha stays the
      // destination's (srcA*dstA + dstA*(1-srcA)), so multiplying over a
      // transparent pixel draws nothing.
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Add:
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::Subtract:
      // dst - src on colour; the destination keeps its alpha (a darkening
      // overlay must not make the canvas see-through).
      glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void colorOf(ARGB c, float (&mul)[4]) {
  const Color k = Color::fromARGB(c);
  mul[0] = k.r;
  mul[1] = k.g;
  mul[2] = k.b;
  mul[3] = k.a;
}

unsigned makeTexture(int w, int h, const void* premultipliedRgba, bool smooth) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultipliedRgba);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

std::string resolveAsset(const std::string& name) {
  const std::filesystem::path p(name);
  return p.is_absolute() ? name : core::assetPath(name).string();
}

}  // namespace

std::unique_ptr<Renderer> createGLRenderer() { return std::make_unique<GLRenderer>(); }

GLRenderer::GLRenderer()
    : batch_(kBatchVertexShader, kBatchFragmentShader, "sprite batch"),
      fringe_(kBatchVertexShader, kFringeFragmentShader, "fill fringe"),
      alphaScale_(kPassVertexShader, kAlphaScaleFragmentShader, "alpha scale") {
  batchProjection_ = batch_.uniform("projection");
  fringeProjection_ = fringe_.uniform("projection");
  glUseProgram(batch_.id());
  glUniform1i(batch_.uniform("tex"), 0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mul)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, off)));

  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  glGenVertexArrays(1, &passVao_);
  glGenBuffers(1, &passVbo_);
  glBindVertexArray(passVao_);
  glBindBuffer(GL_ARRAY_BUFFER, passVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const GLint filter = i ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = std::make_shared<Texture>(makeTexture(1, 1, white, false), 1, 1);

  GLint vp[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, vp);
  windowSize_ = {double(vp[2]), double(vp[3])};
  GLint stencilBits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  if (stencilBits < 8) core::trace("gfx: the window has no 8-bit stencil; vector fills on it will be wrong");
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  bindTarget(nullptr);
  verts_.reserve(kMaxBatchVertices);
}

GLRenderer::~GLRenderer() {
  if (!hasCurrentContext()) return;
  glDeleteSamplers(2, samplers_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &passVbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteVertexArrays(1, &passVao_);
}

// ---- resources -------------------------------------------------------------

TexturePtr GLRenderer::loadTexture(const std::string& path) {
  const std::string file = resolveAsset(path);
  if (auto it = loaded_.find(file); it != loaded_.end()) {
    if (auto tex = it->second.lock()) return tex;
  }
  std::string error;
  Image img = decodeImageFile(file, error);
  TexturePtr tex;
  if (img.width == 0) {
    core::trace("gfx: cannot load image '" + file + "' (" + error + "); drawing a magenta placeholder");
    tex = createTexture(placeholderImage(), false);
  } else {
    tex = createTexture(img, true);
  }
  loaded_[file] = tex;
  return tex;
}

TexturePtr GLRenderer::createTexture(const Image& image, bool smooth) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < std::size_t(image.width) * image.height * 4) {
    core::trace("gfx: createTexture given an empty or short image; drawing a magenta placeholder");
    return createTexture(placeholderImage(), false);
  }
  const auto bytes = premultiplied(image);
  return std::make_shared<Texture>(makeTexture(image.width, image.height, bytes.data(), smooth), image.width,
                                   image.height);
}

RenderTargetPtr GLRenderer::createTarget(int w, int h) {
  flush();
  w = std::max(1, w);
  h = std::max(1, h);
  auto tex = std::make_shared<Texture>(makeTexture(w, h, nullptr, true), w, h);
  unsigned fbo = 0, rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  // Depth+stencil is the one combined format every ES 3 / WebGL2 driver takes.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    core::trace("gfx: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
  auto rt = std::make_shared<RenderTarget>(fbo, rb, std::move(tex));
  // New storage is undefined: start transparent.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 0);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  bindTarget(target_.get());
  return rt;
}

ShaderPassPtr GLRenderer::loadShader(const std::string& fragmentPath) {
  const std::string file = resolveAsset(fragmentPath);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream src;
  if (in) src << in.rdbuf();
  if (!in || src.str().empty()) {
    core::trace("gfx: cannot read shader '" + file + "'; the pass will do nothing");
    return std::make_shared<GLShaderPass>("", file);
  }
  return std::make_shared<GLShaderPass>(src.str(), file);
}

// ---- targets and state -----------------------------------------------------

Vec2 GLRenderer::targetSize() const {
  return target_ ? Vec2{double(target_->width()), double(target_->height())} : windowSize_;
}

void GLRenderer::bindTarget(const RenderTarget* t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo() : 0);
  const Vec2 size = t ? Vec2{double(t->width()), double(t->height())} : windowSize_;
  glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
  applyScissor();
}

void GLRenderer::setTarget(const RenderTargetPtr& target) {
  flush();
  target_ = target;
  clip_ = {};  // a clip belongs to the target it was set on
  bindTarget(target_.get());
}

void GLRenderer::setWindowSize(int w, int h) {
  flush();
  windowSize_ = {double(std::max(0, w)), double(std::max(0, h))};
  if (onWindow()) bindTarget(nullptr);
}

void GLRenderer::setClip(Rect r) {
  if (r == clip_) return;
  flush();
  clip_ = r;
  applyScissor();
}

void GLRenderer::applyScissor() {
  if (clip_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const int x0 = int(std::floor(clip_.x)), y0 = int(std::floor(clip_.y));
  const int x1 = int(std::ceil(clip_.x + clip_.w)), y1 = int(std::ceil(clip_.y + clip_.h));
  // Target rows are stored top-down in render targets, bottom-up on the window.
  const int glY = onWindow() ? int(windowSize_.y) - y1 : y0;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, glY, x1 - x0, y1 - y0);
}

void GLRenderer::clear(ARGB color) {
  flush();
  const Color c = Color::fromARGB(color);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  glStencilMask(0xFF);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  applyScissor();
}

// ---- batching --------------------------------------------------------------

void GLRenderer::use(const BatchState& s) {
  if (!(s == state_)) {
    flush();
    state_ = s;
  }
  if (verts_.size() + 6 > kMaxBatchVertices) flush();
}

void GLRenderer::pushQuad(const Vec2 (&p)[4], const Rect& uv, const float (&mul)[4], const float (&off)[4]) {
  const float u0 = float(uv.x), v0 = float(uv.y), u1 = float(uv.x + uv.w), v1 = float(uv.y + uv.h);
  auto vert = [&](int i, float u, float v) {
    return Vertex{float(p[i].x), float(p[i].y), u, v, {mul[0], mul[1], mul[2], mul[3]}, {off[0], off[1], off[2], off[3]}};
  };
  const Vertex a = vert(0, u0, v0), b = vert(1, u1, v0), c = vert(2, u1, v1), d = vert(3, u0, v1);
  verts_.insert(verts_.end(), {a, b, c, a, c, d});
}

void GLRenderer::drawImage(const Texture& tex, Rect src, const Mat2D& m, const ColorTransform& ct, Blend blend,
                           bool smooth) {
  if (src.w == 0 || src.h == 0 || tex.width() <= 0 || tex.height() <= 0) return;
  use({tex.id(), blend, smooth});
  // A caller may drop its last reference before the batch is sent.
  if (batchTexture_.get() != &tex) batchTexture_ = tex.weak_from_this().lock();
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({src.w, 0}), m.apply({src.w, src.h}), m.apply({0, src.h})};
  const double tw = tex.width(), th = tex.height();
  const Rect uv{src.x / tw, src.y / th, src.w / tw, src.h / th};
  const float mul[4] = {ct.rMul, ct.gMul, ct.bMul, ct.aMul};
  const float off[4] = {ct.rOff / 255.f, ct.gOff / 255.f, ct.bOff / 255.f, ct.aOff / 255.f};
  pushQuad(corners, uv, mul, off);
}

void GLRenderer::fillRect(Rect r, ARGB color, const Mat2D& m, Blend blend) {
  if (r.empty()) return;
  // Smoothing means nothing on the 1x1 white texture: keep the current one.
  use({white_->id(), blend, state_.smooth});
  const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x, r.y + r.h})};
  float mul[4];
  colorOf(color, mul);
  const float off[4] = {0, 0, 0, 0};
  pushQuad(corners, {0.5, 0.5, 0, 0}, mul, off);
}

void GLRenderer::drawVertices(const std::vector<Vertex>& verts, const BatchState& s, const GLProgram* program) {
  const Vec2 size = targetSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (!program) program = &batch_;
  glUseProgram(program->id());
  // Target pixel y runs down. Render targets keep row 0 at the top (so their
  // textures read like uploaded images); the window's GL rows run bottom-up.
  const int projection = program == &batch_ ? batchProjection_ : fringeProjection_;
  if (onWindow()) glUniform4f(projection, float(2 / size.x), float(-2 / size.y), -1.f, 1.f);
  else glUniform4f(projection, float(2 / size.x), float(2 / size.y), -1.f, -1.f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture);
  glBindSampler(0, samplers_[s.smooth ? 1 : 0]);
  setBlend(s.blend);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
  glBindVertexArray(0);
}

void GLRenderer::flush() {
  if (verts_.empty()) return;
  drawVertices(verts_, state_);
  verts_.clear();
  batchTexture_.reset();
}

// ---- vector fills ----------------------------------------------------------

void GLRenderer::fillStencilled(const Triangles& tris, const Triangles& edges, StencilRule rule, ARGB color,
                                Blend blend) {
  if (tris.empty()) return;
  flush();
  float mul[4];
  colorOf(color, mul);
  auto vertex = [&](Vec2 p, float dist) {
    return Vertex{float(p.x), float(p.y), dist, 0.5f, {mul[0], mul[1], mul[2], mul[3]}, {0, 0, 0, 0}};
  };
  std::vector<Vertex> verts;
  verts.reserve(tris.size());
  for (const Vec2& p : tris) verts.push_back(vertex(p, 0.5f));
  const BatchState st{white_->id(), blend, state_.smooth};

  // 1. Coverage of pixel centres into the stencil only.
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  switch (rule) {
    case StencilRule::EvenOdd:
      glStencilFunc(GL_ALWAYS, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
      break;
    case StencilRule::NonZero:
      glStencilFunc(GL_ALWAYS, 0, 0xFF);
      glStencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
      glStencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
      break;
    case StencilRule::Union:
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      break;
  }
  drawVertices(verts, st);

  // 2. A cover quad paints the covered pixels (stencil & 0x7F set) and marks
  // them 0x80.
  const Rect b = bounds(tris);
  const double x0 = std::floor(b.x) - 2, y0 = std::floor(b.y) - 2, x1 = std::ceil(b.x + b.w) + 2,
               y1 = std::ceil(b.y + b.h) + 2;
  std::vector<Vertex> cover;
  for (const Vec2& p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y0}, Vec2{x1, y1}, Vec2{x0, y1}})
    cover.push_back(vertex(p, 0.5f));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilFunc(GL_NOTEQUAL, 0x80, 0x7F);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  drawVertices(cover, st);

  // 3. The fringe: pixels just outside the edges get their partial coverage,
  // each once (a drawn pixel is marked so a second edge skips it).
  verts.clear();
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
    const Vec2 a = edges[i], e = edges[i + 1], d = e - a;
    const double len = d.length();
    if (len == 0) continue;
    const Vec2 dir = d * (1 / len), n{-dir.y, dir.x};
    const Vec2 a0 = a - dir * 0.5, e0 = e + dir * 0.5;  // reach round the corners
    const Vertex q[4] = {vertex(a0 + n, 1), vertex(e0 + n, 1), vertex(e0 - n, -1), vertex(a0 - n, -1)};
    verts.insert(verts.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  }
  if (!verts.empty() && fringe_.valid()) {
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    drawVertices(verts, st, &fringe_);
  }

  // 4. Clear the stencil again for the next fill.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
  drawVertices(cover, st);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
}

void GLRenderer::fillPath(const Path& path, ARGB color, const Mat2D& m, bool evenOdd, Blend blend) {
  fillStencilled(fillFans(path, m), fillEdges(path, m), evenOdd ? StencilRule::EvenOdd : StencilRule::NonZero,
                 color, blend);
}

void GLRenderer::strokePath(const Path& path, double width, ARGB color, const Mat2D& m, Blend blend) {
  // Quads and joins overlap; the stencil merges them so alpha is applied once.
  fillStencilled(strokeTriangles(path, width, m), strokeEdges(path, width, m), StencilRule::Union, color, blend);
}

// ---- whole-target passes ---------------------------------------------------

void GLRenderer::copyTargetToScratch(int w, int h) {
  if (!scratch_ || scratch_->width() != w || scratch_->height() != h) {
    scratch_.reset();
    scratch_ = createTarget(w, h);
  }
  const unsigned src = target_ ? target_->fbo() : 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch_->fbo());
  glDisable(GL_SCISSOR_TEST);  // blits are scissored too
  // The copy keeps row 0 at the top, so `uv` means the same on every target.
  if (onWindow()) glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  else glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, src);
}

void GLRenderer::runPass(const GLProgram& program, const std::function<void()>& setUniforms) {
  const Vec2 size = targetSize();
  const int w = int(size.x), h = int(size.y);
  if (!program.valid() || w <= 0 || h <= 0) return;
  flush();
  copyTargetToScratch(w, h);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);  // a pass covers the whole target
  glDisable(GL_BLEND);
  glUseProgram(program.id());
  glUniform1i(program.uniform("source"), 0);
  glUniform2f(program.uniform("resolution"), float(w), float(h));
  glUniform1f(program.uniform("passFlipY"), onWindow() ? -1.f : 1.f);
  setUniforms();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scratch_->texture()->id());
  glBindSampler(0, samplers_[1]);
  glBindVertexArray(passVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  bindTarget(target_.get());
}

void GLRenderer::applyShader(ShaderPass& pass) {
  auto* glPass = dynamic_cast<GLShaderPass*>(&pass);
  if (!glPass) return;
  runPass(glPass->program(), [glPass] { glPass->applyParameters(); });
}

void GLRenderer::scaleAlpha(const RenderTargetPtr& t, float factor) {
  flush();
  const RenderTargetPtr keep = target_;
  const Rect keepClip = clip_;
  target_ = t;
  clip_ = {};
  bindTarget(target_.get());
  const float f = std::clamp(factor, 0.f, 1.f);
  runPass(alphaScale_, [this, f] { glUniform1f(alphaScale_.uniform("factor"), f); });
  target_ = keep;
  clip_ = keepClip;
  bindTarget(target_.get());
}

// ---- read-back -------------------------------------------------------------

Image GLRenderer::readPixels(const RenderTargetPtr& t) {
  flush();
  Image img;
  const Vec2 size = t ? Vec2{double(t->width()), double(t->height())} : windowSize_;
  img.width = int(size.x);
  img.height = int(size.y);
  if (img.width <= 0 || img.height <= 0) return {};
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo() : 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  bindTarget(target_.get());
  if (!t) {
    const std::size_t row = std::size_t(img.width) * 4;
    for (int y = 0; y < img.height / 2; ++y)
      std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row,
                       img.rgba.begin() + (img.height - 1 - y) * row);
  }
  unpremultiply(img.rgba);
  return img;
}

}  // namespace gfx
