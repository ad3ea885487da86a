/*
 * Queues sprites and solid rectangles as textured quads and sends them to GL in batches. A drawing
 * call maps its corners, gets a texture slot from use(), which may flush, and appends four
 * vertices with pushQuad(); flush() then uploads the queue through drawVertices(). Whatever
 * changes the target, clip, limit, scale or blend mode flushes first, because queued quads are
 * drawn with the state in force at the flush, not at the call. Drawing for the window goes to an
 * off-screen canvas when there is one, and present() copies it over. While a drawing digest is
 * open, calls are recorded in it instead of drawn.
 */
#include "gfx/GLRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/RegularFile.h"
#include "gfx/CoveredArea.h"
#include "gfx/GL.h"
#include "gfx/GLHelpers.h"
#include "gfx/GLShaders.h"
#include "gfx/ImageIO.h"

namespace gfx {

namespace {

// Sprites are sent in batches of at most this many quads, 4 vertices each,
// drawn through one static index buffer (16-bit indices reach 16384 quads).
constexpr std::size_t kMaxBatchQuads = 8192;
// The last quad starts at vertex 4 * 8191 = 32764 and ends at 32767, so each index fits in 16
// bits.
constexpr std::size_t kMaxBatchVertices = 4 * kMaxBatchQuads;
// A batch of several textures samples each of them at every pixel it covers
// on a software rasteriser, so only small quads share one: a batch takes a
// second texture while its quads cover at most this many square units.
constexpr double kSharedBatchArea = 256 * 256;

// Area of a quad mapped by an affine transform (a parallelogram).
double quadArea(const Vec2 (&p)[4]) {
  // The cross product of the two sides that meet at p[0]. A 10x5 picture drawn at twice its size
  // has sides (20, 0) and (0, 10), giving 200; a mirrored quad gives a negative product, hence the
  // abs.
  const Vec2 a = p[1] - p[0], b = p[3] - p[0];
  return std::abs(a.x * b.y - a.y * b.x);
}

// The result is also the key of loaded_ and passPrograms_, so names that resolve to the same
// string share one texture or program.
std::string resolveAsset(const std::string& name) {
  const std::filesystem::path p(name);
  return p.is_absolute() ? name : core::assetPath(name).string();
}
}  // namespace

std::unique_ptr<Renderer> createGLRenderer() { return std::make_unique<GLRenderer>(); }

// Needs the window's GL context current and the window's own framebuffer bound, as the viewport,
// stencil and alpha queries below describe whatever is bound.
GLRenderer::GLRenderer() {
  // Every frame draws sprites; the other programs are built on first use, as
  // each costs the driver a compile before the first frame.
  batchProgram(1);

  gl_(glGenVertexArrays, 1, &vao_);
  gl_(glGenBuffers, 1, &vbo_);
  gl_(glGenBuffers, 1, &ibo_);
  // Bound before the index buffer and the attributes, because GL records both in the current
  // vertex array. After this drawVertices() has only to bind the array and fill vbo_.
  gl_.bindVertexArray(vao_);
  gl_.bindArrayBuffer(vbo_);
  // Two triangles a quad: 0 1 2, 0 2 3. The element buffer is the VAO's.
  std::vector<std::uint16_t> indices;
  indices.reserve(6 * kMaxBatchQuads);
  for (std::size_t q = 0; q < kMaxBatchQuads; ++q) {
    // Quad 1 starts at vertex 4 and gets the indices 4 5 6, 4 6 7. The corner order must match the
    // one pushQuad() writes.
    const auto i = std::uint16_t(4 * q);
    indices.insert(indices.end(),
                   {i, std::uint16_t(i + 1), std::uint16_t(i + 2), i, std::uint16_t(i + 2), std::uint16_t(i + 3)});
  }
  gl_(glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, ibo_);
  gl_.bufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(indices[0]), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(Vertex);
  gl_(glEnableVertexAttribArray, 0);
  gl_(glVertexAttribPointer, 0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  gl_(glEnableVertexAttribArray, 1);
  gl_(glVertexAttribPointer, 1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl_(glEnableVertexAttribArray, 2);
  gl_(glVertexAttribPointer, 2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mul)));
  gl_(glEnableVertexAttribArray, 3);
  gl_(glVertexAttribPointer, 3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, off)));
  gl_(glEnableVertexAttribArray, 4);
  gl_(glVertexAttribPointer, 4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, slot)));

  // The unit square's corners, in an order that a triangle strip covers it with.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  gl_(glGenVertexArrays, 1, &passVao_);
  gl_(glGenBuffers, 1, &passVbo_);
  gl_.bindVertexArray(passVao_);
  gl_.bindArrayBuffer(passVbo_);
  gl_.bufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl_(glEnableVertexAttribArray, 0);
  gl_(glVertexAttribPointer, 0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  // Sampler 0 is nearest and sampler 1 linear. A bound sampler overrides the texture's own filter,
  // so one texture can be drawn both sharp and smooth without changing its parameters.
  gl_(glGenSamplers, 2, samplers_);
  for (int i = 0; i < 2; ++i) {
    const GLint filter = i ? GL_LINEAR : GL_NEAREST;
    gl_(glSamplerParameteri, samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    gl_(glSamplerParameteri, samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    gl_(glSamplerParameteri, samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_(glSamplerParameteri, samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  // fillRect() draws with this white texel times its colour, so solid rectangles go through the
  // sprite program and can share batches with pictures.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = serialed(std::make_shared<Texture>(makeTexture(gl_, 1, 1, white, false), 1, 1, heldImages_));

  // The starting viewport gives the window's size in pixels until setWindowSize() is told another.
  GLint vp[4] = {0, 0, 0, 0};
  gl_(glGetIntegerv, GL_VIEWPORT, vp);
  windowSize_ = {double(vp[2]), double(vp[3])};
  GLint stencilBits = 0;
  gl_(glGetIntegerv, GL_STENCIL_BITS, &stencilBits);
  if (stencilBits < 8) core::trace("gfx: the window has no 8-bit stencil; vector fills on it will be wrong");
  GLint alphaBits = 0;
  // With no alpha bits, readPixels() reports the window as fully opaque.
  gl_(glGetIntegerv, GL_ALPHA_BITS, &alphaBits);
  windowOpaque_ = alphaBits == 0;
  gl_(glDisable, GL_DEPTH_TEST);
  // A mirroring transform reverses a quad's winding, and so does the flipped projection used for
  // some targets; culling would drop those quads.
  gl_(glDisable, GL_CULL_FACE);
  // Must follow the size query above, since the canvas takes its size from windowSize_.
  remakeWindowCanvas();
  verts_.reserve(kMaxBatchVertices);
}

GLRenderer::~GLRenderer() {
  if (!hasCurrentContext()) return;
  gl_(glDeleteSamplers, 2, samplers_);
  gl_(glDeleteBuffers, 1, &vbo_);
  gl_(glDeleteBuffers, 1, &ibo_);
  gl_(glDeleteBuffers, 1, &passVbo_);
  gl_(glDeleteVertexArrays, 1, &vao_);
  gl_(glDeleteVertexArrays, 1, &passVao_);
}

// ---- resources -------------------------------------------------------------

TexturePtr GLRenderer::loadTexture(const std::string& path) {
  const std::string file = resolveAsset(path);
  // The map holds weak references, so it keeps no texture alive: once the last user lets go, the
  // next load decodes the file again.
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
  // A placeholder is remembered too, so a broken file is not decoded and reported again while
  // anyone still holds its placeholder.
  loaded_[file] = tex;
  return tex;
}

// Returns nullptr when no texture of exactly this scale can be had, leaving the caller to use the
// design-size picture. A file has one entry in loaded_, so if it is already held at another scale
// the answer is nullptr as well.
TexturePtr GLRenderer::loadFinerTexture(const std::string& path, int scale) {
  if (scale <= 1) return loadTexture(path);
  const std::string file = resolveAsset(path);
  if (auto it = loaded_.find(file); it != loaded_.end()) {
    if (auto tex = it->second.lock()) return tex->scale() == scale ? tex : nullptr;
  }
  std::string error;
  const Image img = decodeImageFile(file, error);
  // Each design pixel must be a whole block of scale x scale pixels: at scale 2 a picture 101
  // pixels wide leaves a remainder of 1 and is refused.
  if (img.width == 0 || img.width % scale || img.height % scale) {
    core::trace("gfx: no " + std::to_string(scale) + "x picture in '" + file + "' (" +
                (img.width == 0 ? error : "not whole design pixels") + "); the design-size one is drawn");
    return nullptr;
  }
  TexturePtr tex = createTexture(img, true, scale);
  // createTexture() answers an oversized image with a placeholder of scale 1, and scale is above 1
  // here, so a mismatch reveals it. It is not put in loaded_, which leaves loadTexture() free to
  // try the file itself.
  if (tex->scale() != scale) return nullptr;  // too large for this driver
  loaded_[file] = tex;
  return tex;
}

// When the base class refuses the swap, loaded_ is left as it was. Otherwise the entries of the
// two textures change places, so a later load of a file still finds that file's pixels.
bool GLRenderer::swapPixels(Texture& tex, Texture& from) {
  flush();  // a batch names the GL textures it binds
  if (!Renderer::swapPixels(tex, from)) return false;
  // Each file names the texture that now holds its pixels.
  for (auto& [file, held] : loaded_) {
    const TexturePtr t = held.lock();
    if (t.get() == &tex)
      held = from.weak_from_this();
    else if (t.get() == &from)
      held = tex.weak_from_this();
  }
  return true;
}

TexturePtr GLRenderer::createTexture(const Image& image, bool smooth) { return createTexture(image, smooth, 1); }

TexturePtr GLRenderer::createTexture(const Image& image, bool smooth, int scale) {
  // The upload reads width * height * 4 bytes, so a shorter buffer would be read past its end. The
  // product is taken in size_t, because an int could overflow on large sides.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
    core::trace("gfx: createTexture given an empty or short image; drawing a magenta placeholder");
    return createTexture(placeholderImage(), false);
  }
  // Asked of the driver once; 0 means not asked yet.
  if (maxTextureSide_ == 0) gl_(glGetIntegerv, GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
  if (image.width > maxTextureSide_ || image.height > maxTextureSide_) {
    // Some drivers abort on a texture beyond their limit rather than fail the call.
    core::trace("gfx: an image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is larger than this driver's " + std::to_string(maxTextureSide_) +
                " pixels a side; drawing a magenta placeholder");
    return createTexture(placeholderImage(), false);
  }
  // Images carry straight alpha, while textures, clear colours and blending here work with
  // premultiplied colour; readPixels() converts back.
  const auto bytes = premultiplied(image);
  return serialed(std::make_shared<Texture>(makeTexture(gl_, image.width, image.height, bytes.data(), smooth),
                                            image.width, image.height, heldImages_, scale));
}

RenderTargetPtr GLRenderer::createTarget(int w, int h) { return createScaledTarget(w, h, 1); }

// Makes a target of unitsW x unitsH drawing units with `scale` pixels to the unit. The scale is
// lowered when needed so that neither side passes 4096 pixels: 640x480 units at scale 10 come down
// to 6.4, which gives 4096x3072.
RenderTargetPtr GLRenderer::createScaledTarget(int unitsW, int unitsH, double scale) {
  flush();
  unitsW = std::max(1, unitsW);
  unitsH = std::max(1, unitsH);
  constexpr double kMaxSide = 4096;
  scale = std::clamp(scale, 1.0 / 64, std::min(kMaxSide / unitsW, kMaxSide / unitsH));
  // The small subtraction absorbs floating-point error before rounding up: 100 * 1.1 comes out
  // slightly above 110 and would otherwise make 111 pixels.
  const int w = std::max(1, int(std::ceil(unitsW * scale - 1e-6))),
            h = std::max(1, int(std::ceil(unitsH * scale - 1e-6)));
  auto tex = serialed(std::make_shared<Texture>(makeTexture(gl_, w, h, nullptr, true), w, h, heldTargets_));
  unsigned fbo = 0;
  gl_(glGenFramebuffers, 1, &fbo);
  gl_.forgetFramebuffer(fbo);  // the name may be a deleted target's
  gl_.bindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl_(glFramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->id(), 0);
  if (gl_(glCheckFramebufferStatus, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    core::trace("gfx: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
  auto rt = std::make_shared<RenderTarget>(fbo, 0, std::move(tex), scale);
  // New storage is undefined: start transparent.
  gl_.scissorOff();
  // This viewport and the scissor switched off above serve the clear alone; bindTarget() below
  // restores both for the current target.
  gl_.viewport(0, 0, w, h);
  gl_(glClearColor, 0, 0, 0, 0);
  gl_(glClear, GL_COLOR_BUFFER_BIT);
  bindTarget(target_.get());
  return rt;
}

// Gives the current target a stencil at its first need, so targets that never need one spend no
// memory on it. The target must already be the bound framebuffer. attachStencil() turns the
// scissor off, so it is set again afterwards.
void GLRenderer::ensureStencil() {
  RenderTarget* t = target_.get();
  if (!t || t->hasStencil()) return;  // the window canvas has one from the start
  attachStencil(*t);
  applyScissor();
}

// Attaches to whichever framebuffer is bound, so the caller must have bound t's own.
void GLRenderer::attachStencil(RenderTarget& t) {
  unsigned rb = 0;
  gl_(glGenRenderbuffers, 1, &rb);
  gl_(glBindRenderbuffer, GL_RENDERBUFFER, rb);
  // Depth+stencil is the one combined format every ES 3 / WebGL2 driver takes.
  gl_(glRenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width(), t.height());
  gl_(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
  t.adoptStencil(rb, heldStencils_);
  // A clear obeys both the scissor and the stencil write mask. Either one left narrow would keep
  // undefined values in part of the new buffer.
  gl_.scissorOff();
  gl_(glStencilMask, 0xFF);
  gl_(glClearStencil, 0);
  gl_(glClear, GL_STENCIL_BUFFER_BIT);
}

void GLRenderer::remakeWindowCanvas() {
  const int w = int(windowSize_.x), h = int(windowSize_.y);
  if (windowCanvas_ && windowCanvas_->width() == w && windowCanvas_->height() == h) return bindTarget(bound());
  windowCanvas_.reset();
  // 4096 is also the side limit in createScaledTarget(); a larger canvas would come back scaled
  // down and no longer match the window pixel for pixel. Without a canvas, drawing goes to the
  // window's own buffer.
  if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
    RenderTargetPtr canvas = createTarget(w, h);
    // createTarget() ended by binding the previous target again, and attachStencil() works on the
    // bound one.
    gl_.bindFramebuffer(GL_FRAMEBUFFER, canvas->fbo());
    attachStencil(*canvas);
    windowCanvas_ = std::move(canvas);
  }
  bindTarget(bound());
}

// Passes made from one file share its program while any of them is alive, each with a serial of
// its own so that the program can tell whose parameters it holds. An unreadable file gives a pass
// with an empty program rather than nullptr.
ShaderPassPtr GLRenderer::loadShader(const std::string& fragmentPath) {
  const std::string file = resolveAsset(fragmentPath);
  if (auto it = passPrograms_.find(file); it != passPrograms_.end()) {
    if (auto program = it->second.lock()) return std::make_shared<GLShaderPass>(std::move(program), ++lastPass_);
  }
  const core::FileText src = core::readRegularFile(file, core::kMaxAssetBytes);
  if (!src.ok() || src.text.empty()) {
    core::trace("gfx: cannot read shader '" + file + "'; the pass will do nothing");
    return std::make_shared<GLShaderPass>(std::make_shared<SharedPassProgram>(), ++lastPass_);
  }
  auto program = std::make_shared<SharedPassProgram>();
  program->program = GLProgram(gl_, kPassVertexShader, withVersionHeader(src.text), file);
  // One that failed to build is tried again next time (and reported again).
  if (program->program.valid()) passPrograms_[file] = program;
  return std::make_shared<GLShaderPass>(std::move(program), ++lastPass_);
}

MemoryStats GLRenderer::memory() const {
  MemoryStats m;
  m.images = *heldImages_;
  m.targets = *heldTargets_;
  m.stencils = *heldStencils_;
  // Entries outlive their programs in this map, so expired ones are not counted.
  for (const auto& [file, program] : passPrograms_) m.passPrograms += program.expired() ? 0 : 1;
  return m;
}

// ---- targets and state -----------------------------------------------------

Vec2 GLRenderer::targetSize() const {
  // In pixels; drawVertices() divides by targetScale() to get drawing units.
  return target_ ? Vec2{double(target_->width()), double(target_->height())} : windowSize_;
}

// Null means the window: its canvas if that is in use, else framebuffer 0. It does not flush, so
// callers do that first, or queued quads would land on the new target. The scissor is set again
// because the limit and the direction of rows depend on the target.
void GLRenderer::bindTarget(const RenderTarget* t) {
  if (!t) t = windowHere();
  gl_.bindFramebuffer(GL_FRAMEBUFFER, t ? t->fbo() : 0);
  const Vec2 size = t ? Vec2{double(t->width()), double(t->height())} : windowSize_;
  gl_.viewport(0, 0, int(size.x), int(size.y));
  applyScissor();
}

// While a digest is open the target stays as it is and the digest is marked as unknown. Otherwise
// the flush has to come before target_ changes, since drawVertices() takes its size and scale from
// the current target.
void GLRenderer::setTarget(const RenderTargetPtr& target) {
  if (digest_.open()) return digestUnknown();
  flush();
  // Whatever is drawn from now on changes the target's texture.
  if (target) target->texture()->markChanged();
  target_ = target;
  clip_ = {};  // a clip belongs to the target it was set on
  bindTarget(target_.get());
}

void GLRenderer::setWindowSize(int w, int h) {
  flush();
  windowSize_ = {double(std::max(0, w)), double(std::max(0, h))};
  remakeWindowCanvas();
}

void GLRenderer::setWindowScale(double scale) {
  // Written as a negation so that NaN is refused along with zero and negative scales.
  if (!(scale > 0) || scale == windowScale_) return;
  flush();
  windowScale_ = scale;
  // The clip is kept in units, so a new scale moves its pixel edges. The projection needs no care
  // here, as drawVertices() works it out at each draw.
  if (onWindow()) applyScissor();
}

void GLRenderer::setClip(Rect r) {
  // Setting the same clip again would otherwise flush and split a batch for nothing.
  if (r == clip_) return;
  if (digest_.open()) {
    clip_ = r;
    digestDraw(4, nullptr, r, {}, {}, 0, 0, 0);
    return;
  }
  flush();
  clip_ = r;
  applyScissor();
}

// Restricts drawing on one target (null for the window canvas) to a rectangle in pixels, on top of
// any clip; an empty rectangle lifts the limit. With no target and no canvas it returns true only
// for an empty rectangle, as no limit can be kept there.
bool GLRenderer::limitDrawing(const RenderTargetPtr& t, Rect pixels) {
  const RenderTargetPtr& which = t ? t : windowCanvas_;
  if (!which) return pixels.empty();  // the window's own buffer keeps nothing between frames
  flush();
  limited_ = pixels.empty() ? nullptr : which;  // kept alive: its name is not reused while limited
  limit_ = pixels;
  applyScissor();
  return true;
}

// The limit counts only while its own target is bound; elsewhere the empty rectangle means no
// limit.
Rect GLRenderer::limitHere() const { return limited_ && limited_.get() == bound() ? limit_ : Rect{}; }

void GLRenderer::applyScissor() {
  const Rect limit = limitHere();
  if (clip_.empty() && limit.empty()) {
    gl_.scissorOff();
    return;
  }
  const Rect box = drawableBox();
  // On a window buffer 480 pixels high, a box from row 10 to row 110 starts at GL row 480 - 110 =
  // 370.
  const int x0 = int(box.x), y0 = int(box.y), x1 = int(box.x + box.w), y1 = int(box.y + box.h);
  // Target rows are stored top-down in render targets, bottom-up on the window.
  const int glY = rowsUp() ? int(windowSize_.y) - y1 : y0;
  gl_.scissor(x0, glY, x1 - x0, y1 - y0);
}

// The pixels that drawing can reach, counted from the target's top-left: clip, limit and target
// size intersected. applyScissor() and countShaded() both use it, so the count follows the real
// scissor.
Rect GLRenderer::drawableBox() const {
  const Rect limit = limitHere();
  // The clip is in units; the scissor in pixels.
  const double k = targetScale();
  // Rounded outwards so that partly covered pixels stay in: at 1.5 pixels to the unit, a clip from
  // 5 to 10 spans 7.5 to 15 and becomes 7 to 15.
  int x0 = int(std::floor(clip_.x * k)), y0 = int(std::floor(clip_.y * k));
  int x1 = int(std::ceil((clip_.x + clip_.w) * k)), y1 = int(std::ceil((clip_.y + clip_.h) * k));
  // An empty clip means no clip; the huge far edge is cut back to the target's size below.
  if (clip_.empty()) x0 = y0 = 0, x1 = y1 = 1 << 30;
  if (!limit.empty()) {
    x0 = std::max(x0, int(limit.x)), y0 = std::max(y0, int(limit.y));
    // Taking the maximum with x0 and y0 keeps sizes from going negative: a clip of 0 to 10 under a
    // limit of 20 to 30 gives x0 = x1 = 20, a box of zero width that lets nothing through.
    x1 = std::max(x0, std::min(x1, int(limit.x + limit.w))), y1 = std::max(y0, std::min(y1, int(limit.y + limit.h)));
  }
  const Vec2 size = targetSize();
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::max(x0, std::min(x1, int(size.x)));
  y1 = std::max(y0, std::min(y1, int(size.y)));
  return {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
}

void GLRenderer::clear(ARGB color) {
  if (digest_.open()) return digestDraw(5, nullptr, {}, {}, {}, color, 0, 0);
  flush();
  const Color c = Color::fromARGB(color);
  // A clear takes the whole target, or all the limit lets through.
  const Rect keepClip = clip_;
  clip_ = {};
  applyScissor();
  gl_(glClearColor, c.r * c.a, c.g * c.a, c.b * c.a, c.a);
  // Opened fully because a clear skips stencil bits that the write mask protects.
  gl_(glStencilMask, 0xFF);
  gl_(glClear, GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  clip_ = keepClip;
  applyScissor();
}

// ---- batching --------------------------------------------------------------

GLRenderer::VertexProgram& GLRenderer::batchProgram(int textures) {
  static_assert(kBatchTextures == 8 && kBatchTextures <= GLState::kUnits);
  // Rounds up to programs for 1, 2, 4 or 8 textures: 3 textures use variant 2, built for 1 << 2 =
  // 4.
  const int variant = textures <= 1 ? 0 : textures <= 2 ? 1 : textures <= 4 ? 2 : 3;
  VertexProgram& p = batch_[variant];
  // A projection of -2 marks a program that failed to build. It differs from the -1 that uniform()
  // gives for a missing name.
  if (p.program.valid() || p.projection == -2) return p;
  const int n = 1 << variant;
  p.program = GLProgram(gl_, kBatchVertexShader, batchFragmentShader(n), "sprite batch of " + std::to_string(n));
  if (!p.program.valid()) {
    p.projection = -2;  // reported once; not built again
    return p;
  }
  p.projection = p.program.uniform(gl_, "projection");
  gl_.useProgram(p.program.id());
  const GLint units[kBatchTextures] = {0, 1, 2, 3, 4, 5, 6, 7};
  gl_(glUniform1iv, p.program.uniform(gl_, "tex"), n, units);
  return p;
}

GLRenderer::VertexProgram& GLRenderer::fringeProgram() {
  if (fringe_.program.valid() || fringe_.projection == -2) return fringe_;
  fringe_.program = GLProgram(gl_, kBatchVertexShader, kFringeFragmentShader, "fill fringe");
  fringe_.projection = fringe_.program.valid() ? fringe_.program.uniform(gl_, "projection") : -2;
  return fringe_;
}

const GLProgram& GLRenderer::alphaScaleProgram() {
  if (!alphaScaleTried_) {
    alphaScale_ = GLProgram(gl_, kPassVertexShader, kAlphaScaleFragmentShader, "alpha scale");
    alphaScaleTried_ = true;  // a failure is reported once
  }
  return alphaScale_;
}

// Returns the slot the next quad must carry, having made room for its four vertices. It may flush
// and renumber the slots, so call it before pushQuad() and do not keep its result for a later
// quad.
int GLRenderer::use(const Texture& tex, bool smooth, Blend blend, double area, bool anySmoothing) {
  if (blend != blend_) {
    flush();
    blend_ = blend;
  }
  if (verts_.size() + 4 > kMaxBatchVertices) flush();
  // Added after the flushes above, which reset the sum to zero.
  batchArea_ += area;
  for (int i = 0; i < slotCount_; ++i) {
    if (slots_[i].texture == tex.id() && (anySmoothing || slots_[i].smooth == smooth)) {
      // The area cap applies to shared batches; a batch with one texture may cover any area.
      if (slotCount_ == 1 || batchArea_ <= kSharedBatchArea) return i;
      flush();  // too big a quad for a shared batch: it starts its own
      batchArea_ = area;
      // The flush emptied the slots, so the code below puts this texture into slot 0.
      break;
    }
  }
  // One texture already covering 300x300 = 90000 units is over the cap of 65536, so a second
  // texture starts a new batch.
  if (slotCount_ >= batchTextureLimit_ || (slotCount_ > 0 && batchArea_ > kSharedBatchArea)) {
    flush();
    batchArea_ = area;
  }
  slots_[slotCount_] = {tex.id(), smooth};
  // Holds the texture until flush(), so its GL name cannot be deleted while queued quads still
  // refer to it.
  slotTextures_[slotCount_] = tex.weak_from_this().lock();
  return slotCount_++;
}

void GLRenderer::pushQuad(const Vec2 (&p)[4], const Rect& uv, const float (&mul)[4], const float (&off)[4], int slot) {
  const float u0 = float(uv.x), v0 = float(uv.y), u1 = float(uv.x + uv.w), v1 = float(uv.y + uv.h);
  auto vert = [&](int i, float u, float v) {
    return Vertex{
        float(p[i].x), float(p[i].y), u, v, {mul[0], mul[1], mul[2], mul[3]}, {off[0], off[1], off[2], off[3]},
        float(slot)};
  };
  // Corners run top-left, top-right, bottom-right, bottom-left, as the index buffer expects.
  verts_.insert(verts_.end(), {vert(0, u0, v0), vert(1, u1, v0), vert(2, u1, v1), vert(3, u0, v1)});
}

void GLRenderer::drawImage(const Texture& tex, Rect src, const Mat2D& m, const ColorTransform& ct, Blend blend,
                           bool smooth) {
  if (src.w == 0 || src.h == 0 || tex.width() <= 0 || tex.height() <= 0) return;
  if (digest_.open()) return digestDraw(smooth ? 7 : 6, &tex, src, m, ct, 0, int(blend), 0);
  const Vec2 corners[4] = {m.apply({0, 0}), m.apply({src.w, 0}), m.apply({src.w, src.h}), m.apply({0, src.h})};
  const int slot = use(tex, smooth, blend, quadArea(corners));
  const double tw = tex.width(), th = tex.height();
  // From texture pixels to 0..1: a 32-pixel frame at x 64 of a 256-pixel sheet starts at 0.25 and
  // is 0.125 wide.
  const Rect uv{src.x / tw, src.y / th, src.w / tw, src.h / th};
  const float mul[4] = {ct.rMul, ct.gMul, ct.bMul, ct.aMul};
  const float off[4] = {ct.rOff / 255.f, ct.gOff / 255.f, ct.bOff / 255.f, ct.aOff / 255.f};
  pushQuad(corners, uv, mul, off, slot);
}

void GLRenderer::fillRect(Rect r, ARGB color, const Mat2D& m, Blend blend) {
  if (r.empty()) return;
  if (digest_.open()) return digestDraw(1, nullptr, r, m, {}, color, int(blend), 0);
  const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                           m.apply({r.x, r.y + r.h})};
  // The white texel looks the same under either filter, so the quad may join a slot of any
  // smoothing.
  const int slot = use(*white_, false, blend, quadArea(corners), true);
  float mul[4];
  colorOf(color, mul);
  const float off[4] = {0, 0, 0, 0};
  // A zero-size rectangle at the texel's centre gives all four corners the same sample point.
  pushQuad(corners, {0.5, 0.5, 0, 0}, mul, off, slot);
}

void GLRenderer::drawVertices(const std::vector<Vertex>& verts, const Slot* slots, int slotCount, Blend blend,
                              VertexProgram* program, bool quads) {
  const double k = targetScale();
  // In units the projection sends x 0 to -1 and x = size.x to 1, whatever the target's pixel
  // scale.
  const Vec2 size{targetSize().x / k, targetSize().y / k};  // vertices are in units
  if (size.x <= 0 || size.y <= 0 || verts.empty()) return;
  // Null stands for the sprite batch program that fits the number of slots.
  if (!program) program = &batchProgram(slotCount);
  if (!program->program.valid()) return;
  gl_.useProgram(program->program.id());
  // Target pixel y runs down. Render targets keep row 0 at the top (so their
  // textures read like uploaded images), and so does the window canvas; the
  // window's own GL rows run bottom-up.
  const std::array<float, 4> projection = rowsUp()
                                              ? std::array<float, 4>{float(2 / size.x), float(-2 / size.y), -1.f, 1.f}
                                              : std::array<float, 4>{float(2 / size.x), float(2 / size.y), -1.f, -1.f};
  // A program keeps its uniforms: set the projection only when it changed.
  if (program->projectionSet != projection) {
    program->projectionSet = projection;
    gl_(glUniform4f, program->projection, projection[0], projection[1], projection[2], projection[3]);
  }
  for (int i = 0; i < slotCount; ++i) {
    gl_.bindTexture(i, slots[i].texture);
    gl_.bindSampler(i, samplers_[slots[i].smooth ? 1 : 0]);
  }
  gl_.blend(blend);
  gl_.bindVertexArray(vao_);
  gl_.bindArrayBuffer(vbo_);
  gl_.bufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(Vertex), verts.data(), GL_STREAM_DRAW);
  countShaded(verts, quads);
  // Quads go through the index buffer, 8 vertices making 12 indices, so they must not exceed
  // kMaxBatchVertices. Other vertices are plain triangles, three at a time.
  if (quads)
    gl_.drawElements(GL_TRIANGLES, int(verts.size() / 4 * 6), GL_UNSIGNED_SHORT);
  else
    gl_.drawArrays(GL_TRIANGLES, 0, int(verts.size()));
}

// Estimates shading work from geometry: overlapping shapes count each time, and parts outside
// drawableBox() do not count. The sum is rounded once at the end, so many shapes smaller than a
// pixel still add up.
void GLRenderer::countShaded(const std::vector<Vertex>& verts, bool quads) {
  const Rect box = drawableBox();
  const double k = targetScale();
  const std::size_t n = quads ? 4 : 3;
  double area = 0;
  Vec2 p[4];
  for (std::size_t i = 0; i + n <= verts.size(); i += n) {
    for (std::size_t j = 0; j < n; ++j) p[j] = {verts[i + j].x * k, verts[i + j].y * k};
    area += coveredArea(p, int(n), box);
  }
  stats_.pixelsShaded += std::uint64_t(std::llround(area));
}

void GLRenderer::flush() {
  if (verts_.empty()) return;
  drawVertices(verts_, slots_, slotCount_, blend_, nullptr, true);
  verts_.clear();
  // The textures can be let go only now that the draw call has been issued.
  for (int i = 0; i < slotCount_; ++i) slotTextures_[i].reset();
  slotCount_ = 0;
  batchArea_ = 0;
}

void GLRenderer::drawWindowDirect(bool on) {
  if (on == windowDirect_) return;
  flush();
  windowDirect_ = on;
  // With a render target bound, the choice takes effect when the window is next bound.
  if (!target_) bindTarget(nullptr);
}

void GLRenderer::present() {
  flush();
  // From the first present on, batches may use all the slots.
  batchTextureLimit_ = kBatchTextures;
  if (!windowCanvas_ || windowDirect_) return;
  const int w = windowCanvas_->width(), h = windowCanvas_->height();
  gl_.bindFramebuffer(GL_READ_FRAMEBUFFER, windowCanvas_->fbo());
  gl_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.scissorOff();  // blits are scissored too
  stats_.pixelsShaded += std::uint64_t(w) * std::uint64_t(h);
  // The canvas keeps row 0 at the top, the window's buffer at the bottom.
  gl_(glBlitFramebuffer, 0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Puts back the framebuffer, viewport and scissor that the copy replaced.
  bindTarget(target_.get());
}

void GLRenderer::finish() {
  flush();
  gl_(glFinish);
}

// ---- read-back -------------------------------------------------------------

Image GLRenderer::readPixels(const RenderTargetPtr& t) {
  // What the caller does with the pixels cannot be seen by the digest, so it can no longer vouch
  // for the drawing.
  if (digest_.open()) digestUnknown();
  flush();
  Image img;
  const Vec2 size = t ? Vec2{double(t->width()), double(t->height())} : windowSize_;
  img.width = int(size.x);
  img.height = int(size.y);
  if (img.width <= 0 || img.height <= 0) return {};
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  const RenderTarget* from = t ? t.get() : windowHere();
  gl_.bindFramebuffer(GL_FRAMEBUFFER, from ? from->fbo() : 0);
  gl_(glPixelStorei, GL_PACK_ALIGNMENT, 1);
  gl_(glReadPixels, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  bindTarget(target_.get());
  if (!t && windowOpaque_) {
    // The window's own buffer keeps no alpha: it shows, and read back, opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  }
  // Only the window's own buffer comes back bottom row first; targets and the canvas already store
  // the top row first. An odd middle row stays where it is.
  if (!from) {
    const std::size_t row = std::size_t(img.width) * 4;
    for (int y = 0; y < img.height / 2; ++y)
      std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row,
                       img.rgba.begin() + (img.height - 1 - y) * row);
  }
  // Comes after the alpha was forced to 255 for an opaque window, so those colours are kept as
  // shown instead of being divided by a meaningless alpha.
  unpremultiply(img.rgba);
  return img;
}

}  // namespace gfx
