#pragma once
// The OpenGL ES 3.0 renderer behind gfx::Renderer. Quads are batched and sent
// when the texture, blend, smoothing, target or clip changes; vector fills go
// through the stencil buffer; shader passes work on a scratch copy.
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
  TexturePtr createTexture(const Image& image, bool smooth = true) override;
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

  RenderStats stats() const override { return stats_; }
  void resetStats() override { stats_ = {}; }

  void flush() override;
  void finish() override;
  Image readPixels(const RenderTargetPtr& target) override;

  bool beginDigest() override;
  std::uint64_t endDigest() override;
  bool digesting() const override { return digesting_; }
  void addToDigest(std::uint64_t value) override;

 private:
  struct Vertex {
    float x, y, u, v;
    float mul[4];
    float off[4];  // 0..1
  };
  struct BatchState {
    unsigned texture = 0;
    Blend blend = Blend::Normal;
    bool smooth = false;
    friend bool operator==(const BatchState&, const BatchState&) = default;
  };
  enum class StencilRule { EvenOdd, NonZero, Union };

  void use(const BatchState& s);
  void pushQuad(const Vec2 (&corners)[4], const Rect& uv, const float (&mul)[4], const float (&off)[4]);
  // program: the sprite batch (default) or the fill fringe; both share the vertex layout.
  // quads: 4 vertices a quad through the index buffer; otherwise a triangle list.
  void drawVertices(const std::vector<Vertex>& verts, const BatchState& s, const GLProgram* program = nullptr,
                    bool quads = false);
  // Gives the current target its stencil buffer the first time a fill needs it.
  void ensureStencil();
  // `edges` get the antialiased fringe outside the stencilled coverage.
  void fillStencilled(const Triangles& tris, const Triangles& edges, StencilRule rule, ARGB color, Blend blend);
  // Runs a full-target program over a scratch copy of the bound target.
  void runPass(const GLProgram& program, const std::function<void()>& setUniforms);
  const RenderTargetPtr& copyTargetToScratch(int w, int h);

  void bindTarget(const RenderTarget* t);
  void applyScissor();
  Vec2 targetSize() const;  // pixels
  double targetScale() const { return target_ ? target_->scale() : windowScale_; }
  bool onWindow() const { return !target_; }
  TexturePtr serialed(TexturePtr t) {
    t->setSerial(++lastSerial_);
    return t;
  }
  // Digest mode: what a drawing call would draw, added instead of drawn.
  void digestDraw(int kind, const Texture* tex, const Rect& r, const Mat2D& m, const ColorTransform& ct, ARGB color,
                  int blend, double width);
  void digestPath(const Path& path);
  void digestUnknown() { digestKnown_ = false; }

  RenderStats stats_;
  GLState gl_{stats_};
  GLProgram batch_, fringe_, alphaScale_;
  int batchProjection_ = -1, fringeProjection_ = -1;
  std::array<float, 4> batchProjectionSet_{}, fringeProjectionSet_{};  // zero: never set
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, passVao_ = 0, passVbo_ = 0;
  unsigned samplers_[2] = {0, 0};  // nearest, linear
  TexturePtr white_;
  RenderTargetPtr target_;
  std::vector<RenderTargetPtr> scratch_;  // most recently used last
  Vec2 windowSize_;  // pixels
  double windowScale_ = 1;
  Rect clip_;
  std::vector<Vertex> verts_;
  BatchState state_;
  std::shared_ptr<const Texture> batchTexture_;  // kept alive until the batch is sent
  std::unordered_map<std::string, std::weak_ptr<Texture>> loaded_;
  std::uint64_t lastSerial_ = 0;
  bool digesting_ = false, digestKnown_ = true;
  Digest digest_;
  Rect digestClip_;  // the clip when the digest began, put back at its end
};

}  // namespace gfx
