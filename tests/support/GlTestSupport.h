#pragma once
// What the tests that draw share: one hidden offscreen GL window for the whole
// test program (null where no GL context can be made, so the tests skip), and
// solid test pictures.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "gfx/Renderer.h"
#include "gfx/Window.h"

namespace testsupport {

inline gfx::Window* sharedGlWindow() {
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

// A w x h texture of one straight-alpha 0xAARRGGBB colour.
inline gfx::TexturePtr solidTexture(gfx::Renderer& renderer, std::uint32_t argb, int w, int h) {
  gfx::Image img;
  img.width = w;
  img.height = h;
  for (int i = 0; i < w * h; ++i)
    img.rgba.insert(img.rgba.end(),
                    {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
  return renderer.createTexture(img, false);
}

}  // namespace testsupport
