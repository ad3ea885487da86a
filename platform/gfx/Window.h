#pragma once
// The SDL window with its GL ES 3.0 context (WebGL2 in the browser). Headless
// runs use SDL's offscreen driver: a real GL context with no display.
#include <memory>
#include <string>

#include "core/Geometry.h"

struct SDL_Window;

namespace gfx {

struct WindowOptions {
  std::string title = "Vantrel";
  int width = 640, height = 390;
  bool fullscreen = false;
  bool resizable = false;
  bool headless = false;  // offscreen driver, nothing shown
  // Natively: pixels a point of the window, whose size is in points (the
  // offscreen driver has no high-density screens of its own to stand in for).
  int pixelRatio = 1;
  bool vsync = true;
};

class Window {
 public:
  // Initialises SDL video; throws std::runtime_error with SDL's message on failure.
  static std::unique_ptr<Window> create(const WindowOptions& opts);
  ~Window();
  core::Vec2 drawableSize() const;  // pixels
  // The window's size in points (CSS pixels in the browser), which pointer
  // positions are given in; drawableSize() / pointSize() is the pixel ratio.
  core::Vec2 pointSize() const;
  // Browser only: gives the canvas a drawing buffer of its shown size times
  // the device pixel ratio. True when that changed the buffer (or the shown
  // size): the page was resized, rotated or zoomed. Natively always false.
  bool fitToPage();
  void swap();
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  core::Vec2 points_;   // browser: the canvas's shown size at the last fit
  int pixelRatio_ = 1;  // natively, pixels a point
};

}  // namespace gfx
