#pragma once
// A fixture that draws into a fresh render target on the shared offscreen
// window. Without a GL context the tests skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlTestSupport.h"
#include "gfx/GL.h"
#include "gfx/Renderer.h"
#include "gfx/Window.h"

namespace gfxtest {

using testsupport::alphaOf;
using testsupport::blueOf;
using testsupport::greenOf;
using testsupport::redOf;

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
    window = testsupport::sharedGlWindow();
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

  gfx::TexturePtr solidTexture(std::uint32_t argb, int w = 4, int h = 4) {
    return testsupport::solidTexture(*renderer, argb, w, h);
  }

  gfx::Window* window = nullptr;
  std::unique_ptr<gfx::Renderer> renderer;
  gfx::RenderTargetPtr target;
};

}  // namespace gfxtest
