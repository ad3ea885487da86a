// The floor under every windowed figure: a window with the game's GL
// attributes (gfx::Window) that only clears and swaps. Prints exec to the
// driver up and to the first swap, our thread's and every thread's CPU a
// frame, and the peak memory: what the driver costs with nothing drawn.
//   floor_bench [--frames N]   (default 300; offscreen unless DISPLAY is set)
// Under VANTREL_STARTUP_REPORT=1 it says on stderr when its driver was up and
// its first swap returned, as the game does, so startup_bench can run it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "Floor.h"
#include "Measure.h"
#include "core/ProcessStats.h"
#include "gfx/GL.h"
#include "gfx/Window.h"

namespace {

// Milliseconds since this process was started, from /proc (the exec).
double msSinceExec() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return 0;
  unsigned long long start = 0;
  // Field 22 is the start time in clock ticks since boot; the command name (2) has no spaces here.
  const int read = std::fscanf(
      f, "%*d %*s %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu", &start);
  std::fclose(f);
  if (read != 1) return 0;
  std::FILE* up = std::fopen("/proc/uptime", "r");
  double uptime = 0;
  if (!up || std::fscanf(up, "%lf", &uptime) != 1) uptime = 0;
  if (up) std::fclose(up);
  return (uptime - double(start) / double(sysconf(_SC_CLK_TCK))) * 1000;
}

// The game's start-up report lines (platform/fw/Runner.cpp).
void reportStartup(const char* what) {
  const char* on = std::getenv("VANTREL_STARTUP_REPORT");
  if (!on || *on != '1') return;
  std::fprintf(stderr, "startup: %s %.3f ms, resident %.1f MB, thread cpu %.3f ms\n", what, core::monotonicMs(),
               core::residentMB(), core::threadCpuMs());
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = bench::framesOption(argc, argv, "floor_bench", 300, 10);
  const bool windowed = std::getenv("DISPLAY") != nullptr;
  if (!windowed) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::unique_ptr<gfx::Window> window;
  try {
    gfx::WindowOptions options;
    options.headless = !windowed;
    window = gfx::Window::create(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "floor_bench: %s\n", e.what());
    return 1;
  }
  const double driverUp = msSinceExec();
  reportStartup("driver up");
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  window->swap();
  const double firstSwap = msSinceExec();
  reportStartup("first frame");
  const bench::FloorFigures f = bench::measureFloor(frames);
  std::printf("floor_bench: a 640x390 window with the game's GL attributes, cleared and swapped%s%s\n",
              bench::driverNote(), windowed ? ", on $DISPLAY" : ", offscreen driver");
  std::printf("  exec to driver up %.0f ms, to the first swap %.0f ms (clock ticks of 10 ms)\n", driverUp, firstSwap);
  bench::printFloor(f);
  std::printf("  peak memory %.1f MB\n", bench::peakMB());
  return 0;
}
