#pragma once
// A fixture for the runtime tests that draw: a fresh 64x64 target on the
// shared offscreen window. Without a GL context they skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GlTestSupport.h"
#include "gfx/Renderer.h"
#include "gfx/Window.h"

namespace rttest {

inline gfx::Window* glWindow() { return testsupport::sharedGlWindow(); }
using testsupport::alphaOf;
using testsupport::blueOf;
using testsupport::greenOf;
using testsupport::redOf;

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!glWindow()) GTEST_SKIP() << "no GL context can be made here";
    renderer = gfx::createGLRenderer();
    renderer->setWindowSize(64, 64);
    target = renderer->createTarget(64, 64);
    renderer->setTarget(target);
    renderer->clear(0);
  }

  gfx::Image read() { return renderer->readPixels(target); }

  gfx::TexturePtr solidTexture(std::uint32_t argb, int w, int h) {
    return testsupport::solidTexture(*renderer, argb, w, h);
  }

  // Screenshots for a look by eye, beside the test binary.
  void save(const gfx::Image& img, const std::string& name) {
    std::filesystem::create_directories("rt-shots");
    gfx::writePng("rt-shots/" + name + ".png", img);
  }

  std::unique_ptr<gfx::Renderer> renderer;
  gfx::RenderTargetPtr target;
};

}  // namespace rttest
