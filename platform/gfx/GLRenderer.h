#pragma once
// The OpenGL ES 3.0 renderer behind gfx::Renderer. Quads are batched and sent
// when the blend, target or clip changes, or a ninth texture (or smoothing of
// one) is wanted; vector fills go through the stencil buffer; shader passes
// work on a scratch copy.
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/Digest.h"
#include "gfx/GLProgram.h"
#include "gfx/GLState.h"
#include "gfx/PathGeometry.h"
#include "gfx/Renderer.h"

namespace gfx {

class GLRenderer : public Renderer {
 public:
  GLRenderer();
  ~GLRenderer() override;

  TexturePtr loadTexture(const std::string& path) override;
  TexturePtr loadFinerTexture(const std::string& path, int scale) override;
  TexturePtr createTexture(const Image& image, bool smooth = true) override;
  bool swapPixels(Texture& tex, Texture& from) override;
  RenderTargetPtr createTarget(int w, int h) override;
  RenderTargetPtr createScaledTarget(int w, int h, double scale) override;
  ShaderPassPtr loadShader(const std::string& fragmentPath) override;

  void setTarget(const RenderTargetPtr& target) override;
  RenderTargetPtr target() const override { return target_; }
  void setWindowSize(int w, int h) override;
  Vec2 windowSize() const override { return {windowSize_.x / windowScale_, windowSize_.y / windowScale_}; }
  void setWindowScale(double scale) override;
  double windowScale() const override { return windowScale_; }

  void clear(ARGB color) override;
  void drawImage(const Texture& tex, Rect src, const Mat2D& transform, const ColorTransform& ct = {},
                 Blend blend = Blend::Normal, bool smooth = false) override;
  void fillPath(const Path& path, ARGB color, const Mat2D& transform = {}, bool evenOdd = true,
                Blend blend = Blend::Normal) override;
  void strokePath(const Path& path, double width, ARGB color, const Mat2D& transform = {},
                  Blend blend = Blend::Normal) override;
  void fillRect(Rect r, ARGB color, const Mat2D& transform = {}, Blend blend = Blend::Normal) override;

  void applyShader(ShaderPass& pass) override;
  void scaleAlpha(const RenderTargetPtr& target, float factor) override;
  void setClip(Rect r) override;
  Rect clip() const override { return clip_; }
  bool limitDrawing(const RenderTargetPtr& target, Rect pixels) override;

  RenderStats stats() const override { return stats_; }
  void resetStats() override { stats_ = {}; }
  MemoryStats memory() const override;

  void flush() override;
  void finish() override;
  void present() override;
  void drawWindowDirect(bool on) override;
  void holdNewPrograms() override { batchTextureLimit_ = 1; }
  Image readPixels(const RenderTargetPtr& target) override;

  bool beginDigest() override;
  std::uint64_t endDigest() override;
  bool digesting() const override { return digest_.open(); }
  void addToDigest(std::uint64_t value) override;

 private:
  // A texture of `scale` pixels per unit.
  TexturePtr createTexture(const Image& image, bool smooth, int scale);
  struct Vertex {
    float x, y, u, v;
    float mul[4];
    float off[4];  // 0..1
    float slot;    // texture unit of the batch
  };
  // A texture of the batch, on the unit of its index, with its smoothing.
  struct Slot {
    unsigned texture = 0;
    bool smooth = false;
  };
  static constexpr int kBatchTextures = 8;
  // A program of the sprite vertex layout, with its projection uniform and
  // the value last set (a program keeps it between draws).
  struct VertexProgram {
    GLProgram program;
    int projection = -1;
    std::array<float, 4> projectionSet{};  // zero: never set
  };
  // The sprite program for 1, 2, 4 or 8 textures, made on first use.
  VertexProgram& batchProgram(int textures);
  // The fill fringe and the alpha scale pass, made on first use.
  VertexProgram& fringeProgram();
  const GLProgram& alphaScaleProgram();
  enum class StencilRule { EvenOdd, NonZero, Union };

  // The slot of `tex` in the current batch for a quad of `area` square
  // units, flushing first when the blend changes, every slot is taken, or a
  // batch of several textures grows too big. anySmoothing: a slot of either
  // smoothing will do (the 1x1 white texture looks the same either way).
  int use(const Texture& tex, bool smooth, Blend blend, double area, bool anySmoothing = false);
  void pushQuad(const Vec2 (&corners)[4], const Rect& uv, const float (&mul)[4], const float (&off)[4], int slot);
  // program: the sprite batch (default) or the fill fringe; both share the vertex layout.
  // quads: 4 vertices a quad through the index buffer; otherwise a triangle list.
  void drawVertices(const std::vector<Vertex>& verts, const Slot* slots, int slotCount, Blend blend,
                    VertexProgram* program = nullptr, bool quads = false);
  // Gives the current target its stencil buffer the first time a fill needs it.
  void ensureStencil();
  void attachStencil(RenderTarget& t);  // t bound
  // The window is drawn into a canvas of its size that keeps its pixels
  // between frames; present() copies it to the window's own buffer.
  void remakeWindowCanvas();
  const RenderTarget* bound() const { return target_ ? target_.get() : windowHere(); }
  // What the window is drawn into: its canvas, or nothing (its own buffer).
  const RenderTarget* windowHere() const { return windowDirect_ ? nullptr : windowCanvas_.get(); }
  // The path's triangles and fringe edges for this transform, made again
  // only when the path, transform or width changed.
  Path::TessellationPtr tessellated(const Path& path, const Mat2D& m, double width, bool stroke);
  // `edges` get the antialiased fringe outside the stencilled coverage.
  void fillStencilled(const Triangles& tris, const Triangles& edges, StencilRule rule, ARGB color, Blend blend);
  // Runs a full-target program over a scratch copy of the bound target.
  void runPass(const GLProgram& program, const std::function<void()>& setUniforms);
  // Copies the bound target (or only `part` of it, in its pixels, rows down) into a scratch of its size.
  const RenderTargetPtr& copyTargetToScratch(int w, int h, const Rect& part = {});

  void bindTarget(const RenderTarget* t);
  void applyScissor();
  // Where drawing lands on the bound target, in its pixels, rows down: the
  // viewport cut by the clip and the limit.
  Rect drawableBox() const;
  void countShaded(const std::vector<Vertex>& verts, bool quads);
  // The limit on the bound target (empty: none), in its pixels, rows down.
  Rect limitHere() const;
  Vec2 targetSize() const;  // pixels
  double targetScale() const { return target_ ? target_->scale() : windowScale_; }
  bool onWindow() const { return !target_; }
  // The window's own buffer keeps GL's rows, bottom-up; targets and the
  // window canvas keep row 0 at the top.
  bool rowsUp() const { return !bound(); }
  TexturePtr serialed(TexturePtr t) {
    t->setSerial(++lastSerial_);
    return t;
  }
  // Digest mode: what a drawing call would draw, added instead of drawn.
  void digestDraw(int kind, const Texture* tex, const Rect& r, const Mat2D& m, const ColorTransform& ct, ARGB color,
                  int blend, double width);
  void digestUnknown() { digest_.unknown(); }

  RenderStats stats_;
  GLState gl_{stats_};
  VertexProgram batch_[4], fringe_;
  GLProgram alphaScale_;
  bool alphaScaleTried_ = false;
  int maxTextureSide_ = 0;  // GL_MAX_TEXTURE_SIZE, asked on the first texture
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, passVao_ = 0, passVbo_ = 0;
  unsigned samplers_[2] = {0, 0};  // nearest, linear
  TexturePtr white_;
  RenderTargetPtr target_;
  RenderTargetPtr windowCanvas_;          // none while the window has no size
  bool windowOpaque_ = true;              // the window's buffer has no alpha: it reads back opaque
  bool windowDirect_ = false;             // see drawWindowDirect
  std::vector<RenderTargetPtr> scratch_;  // most recently used last
  Vec2 windowSize_;                       // pixels
  double windowScale_ = 1;
  Rect clip_;
  RenderTargetPtr limited_;  // the window canvas or a target
  Rect limit_;               // pixels
  std::vector<Vertex> verts_;
  Blend blend_ = Blend::Normal;
  Slot slots_[kBatchTextures];
  int slotCount_ = 0;
  int batchTextureLimit_ = kBatchTextures;  // 1 while new programs are held
  double batchArea_ = 0;                    // square units the batch's quads cover
  // A caller may drop its last reference to a texture before the batch is sent.
  std::shared_ptr<const Texture> slotTextures_[kBatchTextures];
  std::unordered_map<std::string, std::weak_ptr<Texture>> loaded_;
  // Pass programs by file: every filter's blur is the same program (a
  // driver's compiled shader is costly to hold), each pass has its own
  // parameters.
  std::unordered_map<std::string, std::weak_ptr<SharedPassProgram>> passPrograms_;
  std::uint64_t lastPass_ = 0;
  HeldPtr heldImages_ = std::make_shared<MemoryStats::Held>(), heldTargets_ = std::make_shared<MemoryStats::Held>(),
          heldStencils_ = std::make_shared<MemoryStats::Held>();
  std::uint64_t lastSerial_ = 0;
  DrawingDigest digest_;
};

}  // namespace gfx
