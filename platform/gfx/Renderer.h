#pragma once
// The renderer: batched textured quads and vector fills on OpenGL ES 3.0 /
// WebGL2. Everything is drawn with premultiplied alpha into the current target
// (a RenderTarget, or the window when none is bound).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace gfx {

using core::ARGB;
using core::Color;
using core::ColorTransform;
using core::Mat2D;
using core::Rect;
using core::Vec2;

enum class Blend { Normal, Multiply, Add, Subtract };

// GPU memory held now by what a renderer made, as GL stores it: textures are
// RGBA8 and stencils depth24-stencil8, 4 bytes a pixel either way.
struct MemoryStats {
  struct Held {
    std::uint64_t count = 0, bytes = 0;
    std::uint64_t peakBytes = 0;  // the most held at once
  };
  Held images;                     // textures made from pixels: image files, texts, generated pictures
  Held targets;                    // render targets' colour textures: bitmaps, filter work, scratch copies
  Held stencils;                   // render targets' stencil buffers (taken with their first vector fill)
  std::uint64_t passPrograms = 0;  // shader pass programs built, shared by passes of one file
  std::uint64_t bytes() const { return images.bytes + targets.bytes + stencils.bytes; }
};
// Where a texture or stencil counts itself while it lives.
using HeldPtr = std::shared_ptr<MemoryStats::Held>;

// A GPU texture. Pixels are kept premultiplied. Textures made by the renderer
// are shared_ptr-owned, so a batch can keep the one it draws alive until sent.
// A picture drawn finer than its design size holds `scale` pixels per unit;
// its width and height are its design size, so it is cut and drawn as that.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  Texture(unsigned glId, int w, int h) : id_(glId), w_(w), h_(h) {}
  // Counted in `held` until destroyed. w and h are pixels, whole units each.
  Texture(unsigned glId, int w, int h, HeldPtr held, int scale = 1);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  unsigned id() const { return id_; }
  int width() const { return w_ / scale_; }  // units
  int height() const { return h_ / scale_; }
  int scale() const { return scale_; }  // pixels per unit
  // Tells textures apart in drawing digests: GL names are reused after a
  // delete, serials are not; `changes` counts drawing into a target's texture.
  std::uint64_t serial() const { return serial_; }
  void setSerial(std::uint64_t s) { serial_ = s; }
  std::uint64_t changes() const { return changes_; }
  void markChanged() { ++changes_; }
  // Trades pixels with `other` (GL texture, pixel size, scale and what counts
  // them): everything holding either draws the other's pixels from now on.
  // Both count as changed. The renderer's swapPixels checks the sizes.
  void swapPixels(Texture& other);

 private:
  unsigned id_;
  int w_, h_;  // pixels
  int scale_ = 1;
  std::uint64_t serial_ = 0, changes_ = 0;
  HeldPtr held_;
};
using TexturePtr = std::shared_ptr<Texture>;

// An offscreen surface that can be drawn into and then drawn from. A scaled
// target holds `scale` pixels per unit: drawing calls, clips and shader
// parameters are in units, so the same drawing comes out finer.
class RenderTarget {
 public:
  RenderTarget(unsigned fbo, unsigned stencilRb, TexturePtr tex, double scale = 1)
      : fbo_(fbo), stencil_(stencilRb), tex_(std::move(tex)), scale_(scale) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  unsigned fbo() const { return fbo_; }
  // The stencil comes with the first vector fill drawn into the target;
  // targets that only take textures and passes never hold one.
  bool hasStencil() const { return stencil_ != 0; }
  // Counted in `held` (when given) until the target is destroyed.
  void adoptStencil(unsigned renderbuffer, HeldPtr held = {});
  const TexturePtr& texture() const { return tex_; }
  int width() const { return tex_->width(); }  // pixels
  int height() const { return tex_->height(); }
  double scale() const { return scale_; }

 private:
  unsigned fbo_, stencil_;
  TexturePtr tex_;
  double scale_;
  HeldPtr stencilHeld_;
};
using RenderTargetPtr = std::shared_ptr<RenderTarget>;

// A vector path: contours of straight lines and quadratic curves.
class Path {
 public:
  // Triangles a renderer made of the path for one transform (and stroke
  // width), kept with the path so a path drawn again as it was is not
  // tessellated again. Changing the path drops them; copies share them both
  // ways (a recorded copy drawn later fills the original's too).
  struct Tessellation {
    Mat2D transform;
    double width = 0;  // strokes
    std::vector<Vec2> triangles, edges;
  };
  using TessellationPtr = std::shared_ptr<const Tessellation>;
  TessellationPtr& fillCache() const { return shared()->fill; }
  TessellationPtr& strokeCache() const { return shared()->stroke; }

  Path() = default;
  Path(const Path& o) : contours_(o.contours_), open_(o.open_), caches_(o.shared()) {}
  Path& operator=(const Path& o) {
    contours_ = o.contours_;
    open_ = o.open_;
    caches_ = o.shared();
    return *this;
  }
  Path(Path&&) noexcept = default;
  Path& operator=(Path&&) noexcept = default;

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y, int steps = 8);  // quadratic
  void circle(double cx, double cy, double r, int segments = 0);          // closed contour
  void rect(double x, double y, double w, double h);
  void close();
  bool empty() const { return contours_.empty(); }
  const std::vector<std::vector<Vec2>>& contours() const { return contours_; }

 private:
  struct Caches {
    TessellationPtr fill, stroke;
  };
  const std::shared_ptr<Caches>& shared() const {
    if (!caches_) caches_ = std::make_shared<Caches>();
    return caches_;
  }
  void changed() { caches_.reset(); }  // copies keep theirs

  std::vector<std::vector<Vec2>> contours_;
  bool open_ = false;
  mutable std::shared_ptr<Caches> caches_;
};

// A pixel shader pass written in GLSL ES 3.00. It reads the target as drawn so
// far through `uniform sampler2D source;` and `in vec2 uv;`, writes
// `out vec4 fragColor;`, and sees its parameters as uniforms by name.
// `uniform vec2 resolution;` is the target's size in pixels (in units on a
// scaled target or window, so parameters given in pixels keep their size). uv (0,0) is the
// target's top-left pixel on every target. Colours in and out are
// premultiplied. A missing "#version" line is supplied (300 es, highp).
class ShaderPass {
 public:
  virtual ~ShaderPass() = default;
  virtual void setFloat(const std::string& name, float v) = 0;
  virtual void setVec2(const std::string& name, float x, float y) = 0;
  // Whether each pixel the pass writes reads only the same pixel of the target
  // (a colour change, no blur): such a pass may run over part of a target.
  // Unknown until said: a pass is taken to read around each pixel.
  virtual void setReadsOwnPixelOnly(bool only) {}
};
using ShaderPassPtr = std::shared_ptr<ShaderPass>;

// RGBA bytes, rows from the top, straight (not premultiplied) alpha.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint32_t pixel(int x, int y) const;  // 0xAARRGGBB
};

// What the renderer sent to GL since the stats were last reset (the frame
// loop or a bench resets them once a frame). Calls are every GL entry point
// the renderer made, draws included; deleting textures and targets (in their
// owners' destructors) is not counted.
struct RenderStats {
  std::uint64_t glCalls = 0;
  std::uint64_t draws = 0;           // glDrawArrays and glDrawElements
  std::uint64_t vertexBytes = 0;     // vertex and index data sent
  std::uint64_t textureUploads = 0;  // textures made with pixels (images, text)
  std::uint64_t textureBytes = 0;
  std::uint64_t tessellations = 0;  // paths turned into triangles
  std::uint64_t targetBinds = 0;    // framebuffers bound (the window's included)
  std::uint64_t programBuilds = 0;  // GL programs compiled and linked
  // Pixels the rasteriser ran for: what draws cover inside the viewport and
  // scissor (each stencil, cover and fringe draw of a fill counted), shader
  // passes, and the copies of blits (the present included). Clears are not.
  std::uint64_t pixelsShaded = 0;
  // Pixels of targets and the window that frames were drawn over: a whole
  // target, or the changed rectangle where only that was drawn again.
  std::uint64_t pixelsRedrawn = 0;
  std::uint64_t windowPixelsRedrawn = 0;  // of those, on the window
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual RenderStats stats() const { return {}; }
  virtual void resetStats() {}
  virtual MemoryStats memory() const { return {}; }

  // Resources. Images are PNG or JPEG files; a missing or broken file gives a
  // clear error and a magenta placeholder of the requested size (or 16x16).
  virtual TexturePtr loadTexture(const std::string& path) = 0;
  // A picture drawn `scale` times finer than its design size, measured in
  // design units; none when the file is missing, broken or not whole units.
  virtual TexturePtr loadFinerTexture(const std::string& path, int scale) {
    (void)path, (void)scale;
    return nullptr;
  }
  virtual TexturePtr createTexture(const Image& image, bool smooth = true) = 0;
  // Gives `tex` the pixels of `from`, a picture of the same design size drawn
  // at another scale, in place: whatever holds `tex` draws them from now on,
  // and `from` is left with the old ones (freed with it). False, changing
  // nothing, where the design sizes differ or there is nothing to swap.
  virtual bool swapPixels(Texture& tex, Texture& from) {
    if (&tex == &from || tex.width() != from.width() || tex.height() != from.height()) return false;
    tex.swapPixels(from);
    return true;
  }
  virtual RenderTargetPtr createTarget(int w, int h) = 0;
  // A target of w x h units at `scale` pixels per unit (at most 4096 pixels a side).
  virtual RenderTargetPtr createScaledTarget(int w, int h, double scale) {
    (void)scale;
    return createTarget(w, h);
  }
  virtual ShaderPassPtr loadShader(const std::string& fragmentPath) = 0;

  // Target selection; nullptr is the window (backbuffer) of size windowSize().
  virtual void setTarget(const RenderTargetPtr& target) = 0;
  virtual RenderTargetPtr target() const = 0;
  virtual void setWindowSize(int w, int h) = 0;  // pixels
  virtual Vec2 windowSize() const = 0;           // units (pixels / windowScale())
  // Pixels per unit on the window: drawing there is in units too.
  virtual void setWindowScale(double scale) { (void)scale; }
  virtual double windowScale() const { return 1; }

  virtual void clear(ARGB color) = 0;

  // A textured quad: the `src` rectangle of `tex` (in texel units) is mapped by
  // `transform` from its own pixel space (0..src.w, 0..src.h) to target pixels.
  virtual void drawImage(const Texture& tex, Rect src, const Mat2D& transform, const ColorTransform& ct = {},
                         Blend blend = Blend::Normal, bool smooth = false) = 0;
  // Solid fills and strokes; the path is in its own space, mapped by transform
  // (stroke widths too). Fills are even-odd or non-zero, without antialiasing.
  virtual void fillPath(const Path& path, ARGB color, const Mat2D& transform = {}, bool evenOdd = true,
                        Blend blend = Blend::Normal) = 0;
  virtual void strokePath(const Path& path, double width, ARGB color, const Mat2D& transform = {},
                          Blend blend = Blend::Normal) = 0;
  virtual void fillRect(Rect r, ARGB color, const Mat2D& transform = {}, Blend blend = Blend::Normal) = 0;

  // Runs a shader over the whole current target, in place (the clip is not
  // applied). A shader that failed to load or compile does nothing.
  virtual void applyShader(ShaderPass& pass) = 0;
  // Multiplies the alpha of every pixel of the target, keeping its colour.
  // The factor is clamped to 0..1; results are truncated to 8 bits, so
  // repeated fading always reaches fully transparent.
  virtual void scaleAlpha(const RenderTargetPtr& target, float factor) = 0;
  // Restricts drawing to a rectangle of the target (empty rect = no clip).
  // Selecting a target (setTarget) drops the clip.
  virtual void setClip(Rect r) = 0;
  // The clip in force (empty = none), so a caller can restore it.
  virtual Rect clip() const { return {}; }
  // Restricts every drawing call and clear on one target (nullptr: the
  // window) to a rectangle of its pixels, on top of its clips, until called
  // again; an empty rectangle lifts it. Shader passes and alpha scaling are
  // not restricted. False where it cannot be done: the caller draws in full.
  virtual bool limitDrawing(const RenderTargetPtr& target, Rect pixels) {
    (void)target;
    (void)pixels;
    return false;
  }

  // Sends batched work to the GPU. Called by the frame loop; drawing calls
  // flush by themselves whenever state changes.
  virtual void flush() = 0;
  // Sends batched work and waits until the GPU has done it: headless runs
  // call it once a frame so the driver's queue (and its memory) stays bounded.
  virtual void finish() { flush(); }
  // Shows the window's drawing: the window is drawn into a canvas of its own
  // that keeps its pixels between frames, copied to the window's buffer here
  // (the frame loop calls it before the swap). readPixels reads the canvas.
  virtual void present() { flush(); }
  // Until turned off, the window is drawn straight into its own buffer, not
  // into the canvas that keeps its pixels: for a frame drawn in full that no
  // later frame builds on. present() then has nothing to copy, and
  // readPixels reads that buffer (until the swap).
  virtual void drawWindowDirect(bool on) { (void)on; }
  // Until the next present(), draws with the programs built so far wherever
  // that gives the same pixels (sprites in batches of one texture each): a
  // software driver compiles every new program and state at its first use,
  // which a first frame would wait for.
  virtual void holdNewPrograms() {}
  virtual Image readPixels(const RenderTargetPtr& target) = 0;  // nullptr = window

  // Drawing digests, so costly work on a drawing (filters) can be skipped when
  // the drawing did not change. Between beginDigest and endDigest drawing
  // calls draw nothing: they only add what they would draw to a digest.
  // beginDigest is false where digests are not kept; endDigest gives 0 when
  // the drawing cannot be told apart (shader passes, target switches).
  virtual bool beginDigest() { return false; }
  virtual std::uint64_t endDigest() { return 0; }
  virtual bool digesting() const { return false; }
  // Adds a caller's own value (a filter's settings) to the open digest.
  virtual void addToDigest(std::uint64_t value) { (void)value; }
};

// Creates the GL renderer on the current GL context.
std::unique_ptr<Renderer> createGLRenderer();

// PNG files for screenshots and test references.
bool writePng(const std::string& path, const Image& image);
Image readPng(const std::string& path);

}  // namespace gfx
