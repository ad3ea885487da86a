// What a still screen of the real web edition costs: the title menu, and a
// board waiting for the shot, each left alone with the pointer resting on it.
// Runs headless (offscreen GL, fixed frame time) on a fresh store, settles
// each screen, then measures through the whole frame loop.
//   idle_bench [--frames N] [--shots DIR]   (default 300 measured frames a
//   screen; DIR gets a PNG of each screen as measured)
// Prints, per screen: our thread's CPU per frame (our code and the GL
// driver's work on this thread; run with GALLIUM_NOOP=1 to keep the driver's
// API work but skip rasterising) as a share of one core at 60 frames a
// second, every thread's CPU (the rasteriser's included), and how many of the
// frames were drawn and swapped (the rest showed no change and were skipped).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "fw/Game.h"
#include "game/standardBoards.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/startup/Main.h"
#include "menu/MenuState.h"
#include "table/Drennik.h"

namespace {

double cpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
  std::vector<double> thread;  // ms per frame
  double all = 0;              // ms per frame, every thread
  std::uint64_t shown = 0;
  double median() {
    std::sort(thread.begin(), thread.end());
    return thread.empty() ? 0 : thread[thread.size() / 2];
  }
};

Figures measure(fw::Game& game, int frames, const std::string& shot) {
  if (!shot.empty()) {
    game.captureNextFrame();
    game.runFrame();
    if (auto img = game.takeCapture()) gfx::writePng(shot, *img);
  }
  Figures f;
  const std::uint64_t shown0 = game.framesShown();
  const double all0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < frames; ++i) {
    const double t0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    game.runFrame();  // headless frames wait for the rasteriser at their end
    f.thread.push_back(cpuMs(CLOCK_THREAD_CPUTIME_ID) - t0);
  }
  f.all = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0) / frames;
  f.shown = game.framesShown() - shown0;
  return f;
}

void run(fw::Game& game, int n) {
  for (int i = 0; i < n; ++i) game.runFrame();
}

void pointAt(fw::Game& game, double x, double y) {
  const core::Vec2 at = game.canvasToStage({x, y});
  game.injectPointer({core::PointerPhase::Move, at.x, at.y});
}

void click(fw::Game& game, double x, double y) {
  const core::Vec2 at = game.canvasToStage({x, y});
  for (auto phase : {core::PointerPhase::Move, core::PointerPhase::Press, core::PointerPhase::Release}) {
    game.injectPointer({phase, at.x, at.y});
    run(game, 3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  std::string shots;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      frames = std::max(10, std::atoi(argv[++i]));
    } else if (a == "--shots" && i + 1 < argc) {
      shots = argv[++i];
      std::filesystem::create_directories(shots);
    } else {
      std::fprintf(stderr, "usage: idle_bench [--frames N] [--shots DIR]\n");
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A store of its own, so no player's progress changes what is shown.
  const auto store = std::filesystem::temp_directory_path() / ("vantrel_idle_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(store);
  setenv("XDG_DATA_HOME", store.c_str(), 1);

  fw::GameConfig config;
  config.headless = true;
  fw::Game game(config);
  auto main = Main::create(game, Edition::Web, services::Config{});
  std::vector<std::pair<const char*, Figures>> screens;

  // The title menu after its intro, with how to play (open by itself on a
  // first run) closed and the services' connection given up, the pointer
  // resting beside the buttons.
  game.switchState(std::make_unique<MenuState>());
  run(game, 240);
  click(game, 484, 46);
  pointAt(game, 600, 300);
  run(game, 2400);
  screens.emplace_back("title menu", measure(game, frames, shots.empty() ? "" : shots + "/title_menu.png"));

  // A board before the first shot, the pointer resting on the cloth.
  game.switchState(std::make_unique<Drennik>(nullptr, standardBoards()));
  pointAt(game, 320, 120);
  run(game, 600);  // the balls' motion trail takes a few seconds to settle
  screens.emplace_back("board, waiting", measure(game, frames, shots.empty() ? "" : shots + "/board_waiting.png"));

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const char* noop = std::getenv("GALLIUM_NOOP");
  std::printf("idle_bench: still screens of the web edition, %d frames each%s\n", frames,
              noop && *noop == '1' ? " (no-op driver)" : "");
  std::printf("  thread CPU per frame: our code plus the driver's API work on our thread; all threads: the\n"
              "  rasteriser's too; shown: frames drawn and swapped (the others drew what was shown)\n");
  const double budget = 1000.0 / 60;
  for (auto& [name, f] : screens)
    std::printf("  %-16s median %.3f ms = %.1f %% of a core at 60 fps;  all threads %.1f %%;  shown %llu of %d\n",
                name, f.median(), 100 * f.median() / budget, 100 * f.all / budget,
                static_cast<unsigned long long>(f.shown), frames);
  std::printf("  peak memory %.1f MB (driver and rasteriser included)\n", usage.ru_maxrss / 1024.0);

  game.switchState(std::make_unique<fw::State>());
  game.runFrame();
  main.reset();
  GlobalVars::vars.clear();
  std::error_code ignored;
  std::filesystem::remove_all(store, ignored);
  return 0;
}
