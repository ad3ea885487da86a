#pragma once
// One hidden offscreen GL window for the runtime tests that draw, and a
// fixture rendering into a fresh target. Without a GL context they skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "gfx/Renderer.h"
#include "gfx/Window.h"

namespace rttest {

inline gfx::Window* glWindow() {
  static std::unique_ptr<gfx::Window> window = [] {
    try {
      gfx::WindowOptions opts;
      opts.headless = true;
      opts.vsync = false;
      opts.width = 64;
      opts.height = 64;
      return gfx::Window::create(opts);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "no GL context: %s\n", e.what());
      return std::unique_ptr<gfx::Window>();
    }
  }();
  return window.get();
}

inline int alphaOf(std::uint32_t p) { return int(p >> 24); }
inline int redOf(std::uint32_t p) { return int((p >> 16) & 0xFF); }
inline int greenOf(std::uint32_t p) { return int((p >> 8) & 0xFF); }
inline int blueOf(std::uint32_t p) { return int(p & 0xFF); }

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

  // A w x h texture of one straight-alpha colour.
  gfx::TexturePtr solidTexture(std::uint32_t argb, int w, int h) {
    gfx::Image img;
    img.width = w;
    img.height = h;
    for (int i = 0; i < w * h; ++i)
      img.rgba.insert(img.rgba.end(), {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb),
                                       std::uint8_t(argb >> 24)});
    return renderer->createTexture(img, false);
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
