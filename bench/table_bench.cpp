// Per-frame cost of a break on the real web board with its full HUD: the
// physics step, the board's update (shot test, HUD, balls, shot input), the
// tweens, our drawing calls and the GL driver's work on them, median and
// worst over the frames from the strike until the table is at rest (or 900
// frames).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "FrameCounts.h"
#include "fw/Game.h"
#include "game/defaultBoard.h"
#include "game/standardBoards.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/startup/Main.h"
#include "table/Drennik.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

void report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("  %-19s median %8.1f us   99th %8.1f us   worst %8.1f us\n", what, v[v.size() / 2],
              v[v.size() * 99 / 100], v.back());
}

// This thread's CPU time: under the no-op driver (GALLIUM_NOOP=1) what is
// left of drawing is our own submission work and Mesa's API layer.
double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Run {
  std::vector<double> step, board, tweens, draw, flush, drawCpu;
  bench::FrameCounts counts;
  int frames = 0, pocketed = 0;
};

Run breakOnce(std::uint64_t seed) {
  fw::GameConfig c;
  c.headless = true;
  c.seed = seed;
  fw::Game game(c);
  auto main = Main::create(game, Edition::Web, services::Config{});
  GlobalVars::vars["cuehint"] = true;
  GlobalVars::vars["antialiasing"] = true;
  GlobalVars::vars["hints"] = true;
  auto owned = std::make_unique<Drennik>(*main, nullptr, standardBoards(*main));
  Drennik* state = owned.get();
  game.switchState(std::move(owned));
  auto pointer = [&game](core::PointerPhase phase, double x, double y) {
    const core::Vec2 at = game.canvasToStage({x, y});
    game.injectPointer({phase, at.x, at.y});
  };
  // Aim at the rack, press 100 px ahead, drag 60 px, release: about 95 m/s.
  // Each run aims a little differently, so the breaks differ.
  const double aimY = 210 + double(seed);
  for (int f = 1; f <= 50; ++f) {
    if (f == 5) pointer(core::PointerPhase::Move, 220, aimY);
    if (f == 10) pointer(core::PointerPhase::Press, 220, aimY);
    if (f == 12) pointer(core::PointerPhase::Move, 160, aimY);
    if (f == 15) pointer(core::PointerPhase::Release, 160, aimY);
    game.runFrame();
  }
  auto board = std::dynamic_pointer_cast<defaultBoard>(state->_board);
  const std::size_t ballsBefore = board->ballsOnBoard->size();
  Run run;
  fw::Frame frame{1.0 / 60, game.mouse(), game.keys(), false, 0, &game};
  gfx::Renderer& r = game.renderer();
  auto canvas = r.createTarget(640, 390);
  for (int f = 0; f < 900; ++f) {
    const auto t0 = Clock::now();
    state->_world->Step(1.0f / 60, 10, 10);
    const auto t1 = Clock::now();
    board->update(frame);
    const auto t2 = Clock::now();
    game.tweens().step(1.0 / 60);
    const auto t3 = Clock::now();
    r.resetStats();
    const double cpu0 = threadMicros();
    r.setTarget(canvas);
    r.clear(0xFFDDDDDD);
    state->render(r);
    const auto t4 = Clock::now();
    r.flush();
    r.setTarget(nullptr);
    const auto t5 = Clock::now();
    run.drawCpu.push_back(threadMicros() - cpu0);
    run.counts.add(r.stats());
    run.step.push_back(micros(t0, t1));
    run.board.push_back(micros(t1, t2));
    run.tweens.push_back(micros(t2, t3));
    run.draw.push_back(micros(t3, t4));
    run.flush.push_back(micros(t4, t5));
    ++run.frames;
    if (!board->boardState) break;  // the shot has been judged
  }
  run.pocketed = int(ballsBefore - board->ballsOnBoard->size());
  game.switchState(std::make_unique<fw::State>());
  game.runFrame();
  main.reset();
  GlobalVars::vars.clear();
  return run;
}

}  // namespace

int main() {
  std::printf("table_bench: a 16-ball break on the web board with its HUD, 60 frames per second, headless\n");
  Run all;
  for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
    Run run = breakOnce(seed);
    const auto worst = std::max_element(run.step.begin(), run.step.end());
    std::printf(" break %llu: %d frames until at rest, %d pocketed; slowest step %.1f us at frame %d\n",
                static_cast<unsigned long long>(seed), run.frames, run.pocketed, *worst,
                int(worst - run.step.begin()) + 1);
    all.step.insert(all.step.end(), run.step.begin(), run.step.end());
    all.board.insert(all.board.end(), run.board.begin(), run.board.end());
    all.tweens.insert(all.tweens.end(), run.tweens.begin(), run.tweens.end());
    all.draw.insert(all.draw.end(), run.draw.begin(), run.draw.end());
    all.flush.insert(all.flush.end(), run.flush.begin(), run.flush.end());
    all.drawCpu.insert(all.drawCpu.end(), run.drawCpu.begin(), run.drawCpu.end());
    all.counts.add(run.counts);
  }
  std::vector<double> update(all.step.size());
  for (std::size_t i = 0; i < update.size(); ++i) update[i] = all.step[i] + all.board[i] + all.tweens[i];
  std::printf(" per frame over %zu frames (goals: all update work under 200 us, our drawing under 1000 us):\n",
              all.step.size());
  report("physics step", all.step);
  report("board update", all.board);
  report("tweens", all.tweens);
  report("all update work", update);
  report("our drawing", all.draw);
  report("GL driver flush", all.flush);
  report("drawing, thread CPU", all.drawCpu);  // drawing and flush, this thread only
  all.counts.print("  ");
  std::printf("  (the table state drawn into a canvas target: board, balls, HUD; not the canvas to the window)\n");
  return 0;
}
