// What a still screen of the real web edition costs: the title menu, and a
// board waiting for the shot, each left alone with the pointer resting on it.
// Runs headless (offscreen GL, fixed frame time) on a fresh store, settles
// each screen, then measures through the whole frame loop.
//   idle_bench [--frames N]   (default 300 measured frames a screen)
// Prints, per screen: our thread's CPU per frame (our code and the GL
// driver's work on this thread; run with GALLIUM_NOOP=1 to keep the driver's
// API work but skip rasterising) as a share of one core at 60 frames a
// second, every thread's CPU (the rasteriser's included), and how many of the
// frames were drawn and swapped (the rest showed no change and were skipped),
// and the pixels drawn a frame: on the window, and on every target with it
// (a frame that changes is drawn again only over what changed), and the
// pixels shaded a frame: what every draw covers, each pass and each copy.
// Beside them, the floor: the same context's window only cleared and swapped.
// A PNG of each screen as measured goes to idle-bench-shots/ for a look.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Floor.h"
#include "HeldMemory.h"
#include "Measure.h"
#include "fw/Game.h"
#include "game/standardBoards.h"
#include "menu/MenuState.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "startup/Main.h"
#include "table/Drennik.h"

namespace {

struct Figures {
  bench::Samples thread;  // ms per frame
  double all = 0;         // ms per frame, every thread
  std::uint64_t shown = 0;
  double windowPixels = 0, allPixels = 0;  // drawn a frame
  double shaded = 0;                       // pixels the rasteriser ran for, a frame
  double windowArea = 0;                   // the window's pixels
};

double windowArea(gfx::Renderer& renderer) {
  const core::Vec2 size = renderer.windowSize();
  return size.x * size.y * renderer.windowScale() * renderer.windowScale();
}

Figures measure(fw::Game& game, int frames, const std::string& shot) {
  game.captureNextFrame();
  game.runFrame();
  std::filesystem::create_directories("idle-bench-shots");
  if (auto img = game.takeCapture()) gfx::writePng("idle-bench-shots/" + shot + ".png", *img);
  Figures f;
  const std::uint64_t shown0 = game.framesShown();
  gfx::Renderer& renderer = game.renderer();
  std::uint64_t window = 0, all = 0, shaded = 0;
  const bench::CpuSpan span;
  for (int i = 0; i < frames; ++i) {
    renderer.resetStats();
    const bench::CpuSpan frame;
    game.runFrame();  // headless frames wait for the rasteriser at their end
    f.thread.add(frame.threadMs());
    window += renderer.stats().windowPixelsRedrawn;
    all += renderer.stats().pixelsRedrawn;
    shaded += renderer.stats().pixelsShaded;
  }
  f.all = span.processMs() / frames;
  f.shown = game.framesShown() - shown0;
  f.windowPixels = double(window) / frames;
  f.allPixels = double(all) / frames;
  f.shaded = double(shaded) / frames;
  f.windowArea = windowArea(renderer);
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
  const int frames = bench::framesOption(argc, argv, "idle_bench", 300, 10);
  const auto store = bench::useOwnStore("idle_bench");

  bench::HeadlessGame headless;
  fw::Game& game = headless.game;
  const bench::Memory& memory = headless.memory;
  auto main = Main::create(game, Edition::Web, services::Config{});
  std::vector<std::pair<const char*, Figures>> screens;

  // The title menu after its intro, with how to play (open by itself on a
  // first run) closed, the pointer resting beside the buttons.
  game.switchState(std::make_unique<MenuState>(*main));
  run(game, 240);
  click(game, 484, 46);
  pointAt(game, 600, 300);
  run(game, 600);
  screens.emplace_back("title menu", measure(game, frames, "title_menu"));

  // A board before the first shot, the pointer resting on the cloth.
  game.switchState(std::make_unique<Drennik>(*main, nullptr, standardBoards(*main)));
  pointAt(game, 320, 120);
  // The balls' motion trail takes a few seconds to settle: until then the
  // board is drawn all over.
  int lastFull = -1;
  for (int i = 0; i < 600; ++i) {
    game.renderer().resetStats();
    game.runFrame();
    if (game.renderer().stats().pixelsShaded > 2 * windowArea(game.renderer())) lastFull = i;
  }
  screens.emplace_back("board, waiting", measure(game, frames, "board_waiting"));

  const bench::FloorFigures floor = bench::measureFloor(frames);

  std::printf("idle_bench: still screens of the web edition, %d frames each%s\n", frames, bench::driverNote());
  std::printf(
      "  thread CPU per frame: our code plus the driver's API work on our thread; all threads: the\n"
      "  rasteriser's too; shown: frames drawn and swapped (the others drew what was shown);\n"
      "  drawn: pixels a frame drawn on the window (of all its pixels) and on every target with it\n");
  for (auto& [name, f] : screens)
    std::printf("  %-16s median %.3f ms = %.1f %% of a core at 60 fps;  all threads %.1f %%;  shown %llu of %d\n", name,
                f.thread.median(), bench::shareOfCore(f.thread.median()), bench::shareOfCore(f.all),
                static_cast<unsigned long long>(f.shown), frames);
  bench::printFloor(floor);
  for (auto& [name, f] : screens)
    std::printf("  %-16s drawn a frame: window %.0f px (%.1f %% of %.0f), all targets %.0f px\n", name, f.windowPixels,
                100 * f.windowPixels / f.windowArea, f.windowArea, f.allPixels);
  for (auto& [name, f] : screens)
    std::printf("  %-16s shaded a frame: %.0f px = %.2f window areas (draws, passes and copies; clears not)\n", name,
                f.shaded, f.shaded / f.windowArea);
  std::printf("  board, waiting   shaded over two window areas until frame %d after it appeared (of 600)\n",
              lastFull + 1);
  memory.print();
  bench::printHeld(game.renderer().memory());

  game.switchState(std::make_unique<fw::State>());
  game.runFrame();
  main.reset();
  GlobalVars::vars.clear();
  std::error_code ignored;
  std::filesystem::remove_all(store, ignored);
  return 0;
}
