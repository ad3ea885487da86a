// Stand-in for the editions while they do not build for the browser yet: a
// WebGL2 frame loop on SDL that links every browser library, and prints one
// console line per input so the browser tests can see it arrive.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <GLES3/gl3.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

struct Probe {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  b2World world{b2Vec2(0.0f, 10.0f)};
  int frame = 0;
};

void drawFrame(Probe& probe) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(probe.window, &w, &h);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.10f, 0.35f, 0.20f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // A moving block, so consecutive frames differ.
  const int size = h / 4;
  const int x = static_cast<int>((std::sin(probe.frame * 0.05) * 0.5 + 0.5) * (w - size));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, h / 2 - size / 2, size, size);
  glClearColor(0.95f, 0.85f, 0.20f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(probe.window);
}

// Reports presses in the game's canvas coordinates, as the editions do: the
// device edition's 640x375 design is scaled to fit the window and centred.
void report(Probe& probe, const char* kind, double x, double y) {
#ifdef PROBE_DEVICE
  int w = 0, h = 0;
  SDL_GetWindowSize(probe.window, &w, &h);
  const double scale = std::min(w / 640.0, h / 375.0);
  x = (x - (w - 640 * scale) / 2) / scale;
  y = (y - (h - 375 * scale) / 2) / scale;
#endif
  std::printf("input: %s %d %d\n", kind, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void handleEvents(Probe& probe) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) {
      report(probe, "click", e.button.x, e.button.y);
    } else if (e.type == SDL_FINGERDOWN) {
      int w = 0, h = 0;
      SDL_GetWindowSize(probe.window, &w, &h);
      report(probe, "touch", e.tfinger.x * w, e.tfinger.y * h);
    }
  }
}

void tick(void* arg) {
  auto& probe = *static_cast<Probe*>(arg);
  handleEvents(probe);
  probe.world.Step(1.0f / 60.0f, 10, 10);
  drawFrame(probe);
  if (++probe.frame == 10) std::printf("probe: %d frames\n", probe.frame);
}

int countAssets() {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::recursive_directory_iterator("/lib", ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::printf("probe: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#ifdef PROBE_DEVICE
  // Takes the canvas's CSS size (the whole window) and follows resizes.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  const int width = 640, height = 375;
#else
  const Uint32 flags = SDL_WINDOW_OPENGL;
  const int width = 640, height = 390;
#endif
  static Probe probe;
  probe.window = SDL_CreateWindow("probe", 0, 0, width, height, flags);
  probe.gl = probe.window ? SDL_GL_CreateContext(probe.window) : nullptr;
  if (!probe.gl) {
    std::printf("probe: no WebGL2 context: %s\n", SDL_GetError());
    return 1;
  }
  const bool audio = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  const bool fonts = TTF_Init() == 0;
  const auto info = nlohmann::json{{"audio", audio}, {"fonts", fonts}, {"assets", countAssets()}};
  std::printf("probe: started %s gl=%s\n", info.dump().c_str(),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  emscripten_set_main_loop_arg(tick, &probe, 0, false);
  return 0;
}
