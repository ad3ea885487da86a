#include "gfx/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gfx/GL.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace gfx {

namespace {
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

bool hasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

std::unique_ptr<Window> Window::create(const WindowOptions& opts) {
  // The hint yields to an SDL_VIDEODRIVER set in the environment.
  if (opts.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video init failed");

  std::unique_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // vector fills go through the stencil
  // Nothing is depth tested: a depth buffer would only be cleared (the browser
  // clears a WebGL canvas's buffers after each frame it shows).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  Uint32 flags = SDL_WINDOW_OPENGL;
#ifndef __EMSCRIPTEN__
  // In the browser the page sizes the canvas (fitToPage) and asks for full
  // screen itself, from a player's gesture: SDL asking outside one is refused.
  if (opts.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
  if (opts.headless) flags |= SDL_WINDOW_HIDDEN;
#ifndef __EMSCRIPTEN__
  w->pixelRatio_ = std::max(1, opts.pixelRatio);
#endif
  w->window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                opts.width * w->pixelRatio_, opts.height * w->pixelRatio_, flags);
  if (!w->window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("Cannot create the window");
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) fail("Cannot create an OpenGL ES 3.0 context");
  if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) fail("Cannot make the GL context current");
#ifndef __EMSCRIPTEN__
  // Vsync is a wish: the offscreen driver may refuse it. The browser paces
  // frames itself (and warns if asked before its main loop exists).
  SDL_GL_SetSwapInterval(opts.vsync ? 1 : 0);
#endif
  w->points_ = {double(opts.width), double(opts.height)};
  w->fitToPage();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

#ifdef __EMSCRIPTEN__
namespace {
constexpr const char* kCanvas = "#canvas";
}

core::Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return {double(w), double(h)};
}

core::Vec2 Window::pointSize() const { return points_; }

bool Window::fitToPage() {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1)
    return false;  // not laid out (hidden): keep what it has
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int wantW = std::max(1, int(std::lround(cssW * ratio))), wantH = std::max(1, int(std::lround(cssH * ratio)));
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  const bool shownChanged = std::abs(cssW - points_.x) > 0.01 || std::abs(cssH - points_.y) > 0.01;
  points_ = {cssW, cssH};
  if (w == wantW && h == wantH) return shownChanged;
  emscripten_set_canvas_element_size(kCanvas, wantW, wantH);
  return true;
}
#else
core::Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {double(w), double(h)};
}

core::Vec2 Window::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {double(w) / pixelRatio_, double(h) / pixelRatio_};
}

bool Window::fitToPage() { return false; }
#endif

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace gfx
