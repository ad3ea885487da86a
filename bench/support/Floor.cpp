/*
 * Clears and swaps the current window in a loop to time an otherwise empty frame, then prints the
 * cost as a share of one core. GL state is read before the loop and put back after it.
 */
#include "Floor.h"

#include <SDL.h>

#include <cstdio>

#include "gfx/GL.h"

namespace bench {

FloorFigures measureFloor(int frames) {
  FloorFigures f;
  f.frames = frames;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  // With no current window the times stay zero, though the frame count is already set.
  if (!window) return f;
  GLint fbo = 0;
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  const CpuSpan span;
  for (int i = 0; i < frames; ++i) {
    const CpuSpan frame;
    glClearColor(0, 0, float(i % 2), 1);  // a frame unlike the last, as a drawn one would be
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    SDL_GL_SwapWindow(window);
    f.thread.add(frame.threadMs());
  }
  // Process CPU is averaged over the whole loop, unlike the thread's per-frame samples; the test
  // avoids dividing by zero frames.
  f.all = frames > 0 ? span.processMs() / frames : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(fbo));
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return f;
}

void printFloor(const FloorFigures& f) {
  std::printf("  %-16s median %.3f ms = %.1f %% of a core at 60 fps;  all threads %.1f %%;  %d frames\n", "floor",
              f.thread.median(), shareOfCore(f.thread.median()), shareOfCore(f.all), f.frames);
  std::printf("  (floor: the same window and context only cleared and swapped, no pixel shaded)\n");
}

}  // namespace bench
