#pragma once
// One hidden offscreen GL window for the whole test program, and a fixture
// that draws into a fresh render target. Without a GL context the tests skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "gfx/GL.h"
#include "gfx/Renderer.h"
#include "gfx/Window.h"

namespace gfxtest {

inline gfx::Window* sharedWindow() {
  static std::unique_ptr<gfx::Window> window = [] {
    try {
      gfx::WindowOptions opts;
      opts.headless = true;
      opts.vsync = false;
      opts.width = 96;
      opts.height = 64;
      return gfx::Window::create(opts);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "no GL context: %s\n", e.what());
      return std::unique_ptr<gfx::Window>();
    }
  }();
  return window.get();
}

// Channels of 0xAARRGGBB.
inline int alphaOf(std::uint32_t p) { return int(p >> 24); }
inline int redOf(std::uint32_t p) { return int((p >> 16) & 0xFF); }
inline int greenOf(std::uint32_t p) { return int((p >> 8) & 0xFF); }
inline int blueOf(std::uint32_t p) { return int(p & 0xFF); }

// True when every channel is within `tol` of the expected pixel.
inline ::testing::AssertionResult pixelNear(std::uint32_t got, std::uint32_t want, int tol = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
    if (std::abs(g - w) > tol) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got 0x%08X, want 0x%08X", got, want);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sharedWindow();
    if (!window) GTEST_SKIP() << "no GL context can be made here";
    renderer = gfx::createGLRenderer();
    const auto size = window->drawableSize();
    renderer->setWindowSize(int(size.x), int(size.y));
    target = renderer->createTarget(64, 64);
    renderer->setTarget(target);
  }

  void TearDown() override {
    if (!renderer) return;
    renderer->flush();
    // Every call the renderer makes must be valid OpenGL ES 3.0.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  gfx::Image read() { return renderer->readPixels(target); }

  // A w x h texture of one straight-alpha colour.
  gfx::TexturePtr solidTexture(std::uint32_t argb, int w = 4, int h = 4) {
    gfx::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i)
      img.rgba.insert(img.rgba.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb),
                                       std::uint8_t(argb >> 24)});
    return renderer->createTexture(img, false);
  }

  gfx::Window* window = nullptr;
  std::unique_ptr<gfx::Renderer> renderer;
  gfx::RenderTargetPtr target;
};

}  // namespace gfxtest
