/*
 * Stores image and rectangle draws in a list that tests read back, and answers the other renderer
 * calls with nothing or a fixed value. The list grows until the test clears it.
 */
#pragma once
// A renderer that records what it was asked to draw, for tests without GL.
#include <string>
#include <vector>

#include "gfx/Renderer.h"

namespace fwtest {

struct DrawCall {
  std::string kind;  // "image" or "rect"
  // Not owned: it can be followed only while the drawn texture is still alive. Null for a
  // rectangle.
  const gfx::Texture* texture = nullptr;
  core::Rect src;
  core::Mat2D m;
  core::ColorTransform ct;
  core::ARGB color = 0;
  gfx::Blend blend = gfx::Blend::Normal;
  bool smooth = false;
};

class FakeRenderer : public gfx::Renderer {
 public:
  std::vector<DrawCall> calls;

  // This and the other loaders return null, so code run against this renderer cannot get a real
  // texture, target or shader from it.
  gfx::TexturePtr loadTexture(const std::string&) override { return nullptr; }
  gfx::TexturePtr createTexture(const gfx::Image&, bool) override { return nullptr; }
  gfx::RenderTargetPtr createTarget(int, int) override { return nullptr; }
  gfx::ShaderPassPtr loadShader(const std::string&) override { return nullptr; }
  void setTarget(const gfx::RenderTargetPtr&) override {}
  gfx::RenderTargetPtr target() const override { return nullptr; }
  void setWindowSize(int, int) override {}
  // Fixed size; setWindowSize does not change it.
  core::Vec2 windowSize() const override { return {640, 390}; }
  void clear(core::ARGB) override {}
  void drawImage(const gfx::Texture& tex, core::Rect src, const core::Mat2D& m, const core::ColorTransform& ct,
                 gfx::Blend blend, bool smooth) override {
    // An image has no fill colour, so color is recorded as 0.
    calls.push_back({"image", &tex, src, m, ct, 0, blend, smooth});
  }
  // Paths are dropped without a record, so a test cannot count them in calls.
  void fillPath(const gfx::Path&, core::ARGB, const core::Mat2D&, bool, gfx::Blend) override {}
  void strokePath(const gfx::Path&, double, core::ARGB, const core::Mat2D&, gfx::Blend) override {}
  void fillRect(core::Rect r, core::ARGB color, const core::Mat2D& m, gfx::Blend blend) override {
    // Keeps the default colour transform, since a rectangle is drawn without one.
    calls.push_back({"rect", nullptr, r, m, {}, color, blend, false});
  }
  void applyShader(gfx::ShaderPass&) override {}
  void scaleAlpha(const gfx::RenderTargetPtr&, float) override {}
  void setClip(core::Rect) override {}
  void flush() override {}
  gfx::Image readPixels(const gfx::RenderTargetPtr&) override { return {}; }
};

// A texture object with no GL behind it (id 0 is never released).
inline gfx::TexturePtr fakeTexture(int w, int h) { return std::make_shared<gfx::Texture>(0u, w, h); }

}  // namespace fwtest
