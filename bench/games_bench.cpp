// What the web edition keeps over games played one after another: the title
// menu, then N times a board played for a few shots and back to the menu,
// headless on a fresh store. Prints, on the menu before the first game and
// after each, the resident memory, the heap in use and held by the allocator
// (glibc's mallinfo2), and what our GPU objects hold.
//   games_bench [--frames N]   (N games, default 5)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Measure.h"
#include "fw/Game.h"
#include "game/standardBoards.h"
#include "menu/MenuState.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "startup/Main.h"
#include "table/Drennik.h"

namespace {

void run(fw::Game& game, int n) {
  for (int i = 0; i < n; ++i) game.runFrame();
}

// A press at (x, y) on the canvas dragged 10 units down and let go: a shot.
void shoot(fw::Game& game, double x, double y) {
  const core::Vec2 at = game.canvasToStage({x, y}), pulled = game.canvasToStage({x, y + 10});
  game.injectPointer({core::PointerPhase::Move, at.x, at.y});
  game.runFrame();
  game.injectPointer({core::PointerPhase::Press, at.x, at.y});
  game.runFrame();
  game.injectPointer({core::PointerPhase::Move, pulled.x, pulled.y});
  game.runFrame();
  game.injectPointer({core::PointerPhase::Release, pulled.x, pulled.y});
  run(game, 240);  // the balls roll out and the turn ends
}

double mb(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

void report(const char* when, fw::Game& game, double firstMenu) {
  const struct mallinfo2 heap = mallinfo2();
  const double rss = bench::residentMB();
  const gfx::MemoryStats held = game.renderer().memory();
  std::printf(
      "  %-20s resident %6.1f MB (%+5.1f on the first menu);  heap in use %5.1f MB, free %5.1f MB, mapped"
      " %4.1f MB;  our GPU objects %4.1f MB (images %llu, %.1f MB; targets %llu, %.1f MB; stencils %.1f MB)\n",
      when, rss, firstMenu > 0 ? rss - firstMenu : 0.0, mb(heap.uordblks), mb(heap.fordblks), mb(heap.hblkhd),
      mb(held.bytes()), static_cast<unsigned long long>(held.images.count), mb(held.images.bytes),
      static_cast<unsigned long long>(held.targets.count), mb(held.targets.bytes), mb(held.stencils.bytes));
}

}  // namespace

int main(int argc, char** argv) {
  const int games = bench::framesOption(argc, argv, "games_bench", 5, 1);
  const auto store = bench::useOwnStore("games_bench");

  bench::HeadlessGame headless;
  fw::Game& game = headless.game;
  auto main = Main::create(game, Edition::Web, services::Config{});
  std::printf("games_bench: the web edition's menu, then %d games of three shots each and back%s\n", games,
              bench::driverNote());
  std::printf(
      "  resident: the process (the driver's included); heap: what malloc holds for its callers, and what\n"
      "  it keeps free for them; mapped: its large blocks mapped on their own\n");
  std::printf("  %-20s resident %6.1f MB\n", "driver up", headless.memory.baseline());

  game.switchState(std::make_unique<MenuState>(*main));
  run(game, 600);
  const double firstMenu = bench::residentMB();
  report("first menu", game, 0);
  for (int g = 1; g <= games; ++g) {
    game.switchState(std::make_unique<Drennik>(*main, nullptr, standardBoards(*main)));
    run(game, 90);
    shoot(game, 319.5, 218.75);
    shoot(game, 469.71, 281.02);
    shoot(game, 354.43, 191.88);
    game.switchState(std::make_unique<MenuState>(*main));
    run(game, 300);
    report(("menu after game " + std::to_string(g)).c_str(), game, firstMenu);
  }
  std::printf("  peak resident %.1f MB\n", bench::peakMB());

  game.switchState(std::make_unique<fw::State>());
  game.runFrame();
  main.reset();
  GlobalVars::vars.clear();
  std::error_code ignored;
  std::filesystem::remove_all(store, ignored);
  return 0;
}
