// Per-frame cost of a break on the real web board with its full HUD, through
// the game's own frame loop (headless, fixed frame time): the update phase
// (queue, tweens, sound, the play state: physics step, board, balls, shot
// input; the display tree) and the drawing of the frame to the window, from
// the strike until the table is at rest and the turn handed back, and a
// second after it (the score's count-up).
//   table_bench [--breaks N]      (default 5, each aimed a little differently)
// Besides times, the update phase is counted in what does not move with the
// machine's load: heap allocations on our thread, page faults, preemptions
// and, under callgrind, instructions (see support/FrameProbe.h):
//   GALLIUM_NOOP=1 valgrind --tool=callgrind build/native/bench/table_bench --breaks 1
// Each frame is tagged with what happened in it: the strike, ball contacts,
// pocketings, the turn's end, and the frames after it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameCounts.h"
#include "FrameProbe.h"
#include "Measure.h"
#include "fw/Game.h"
#include "game/defaultBoard.h"
#include "game/standardBoards.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "startup/Main.h"
#include "table/Drennik.h"
#include "table/ball.h"
#include "tween/Manager.h"

namespace {

constexpr int kFramesAfterTurn = 60;
constexpr int kMostFrames = 900;

struct FrameRow {
  int shot = 0;
  int frame = 0;  // 1: the frame that takes the release
  double updateUs = 0, stepUs = 0, renderUs = 0;
  double drawingCpuUs = 0;  // our thread's CPU outside the update: recording, replay, the driver's work on it
  bench::ProbeCounts counts;
  int contacts = 0, pocketed = 0, tweensMade = 0;
  bool strike = false, turnEnd = false, afterTurn = false;

  std::string what() const {
    std::string s;
    if (frame == 1) s += "release ";
    if (strike) s += "strike ";
    if (contacts) s += std::to_string(contacts) + " contacts ";
    if (pocketed) s += std::to_string(pocketed) + " pocketed ";
    if (tweensMade) s += std::to_string(tweensMade) + " tweens made ";
    if (turnEnd) s += "turn end ";
    if (afterTurn) s += "after the turn ";
    return s.empty() ? "rolling" : s;
  }
};

struct Break {
  std::vector<FrameRow> rows;
  bench::FrameCounts gl;
  int pocketed = 0;
  bool instructions = false;
};

// Contact records over every ball of the rack; a ball's list is emptied at
// the turn's end, so only growth counts.
int contactRecords(const std::vector<std::weak_ptr<ball>>& balls) {
  int n = 0;
  for (const auto& weak : balls)
    if (auto b = weak.lock()) n += int(b->_contactList.size());
  return n;
}

// One probe for the whole run: under callgrind its dumps are numbered per process.
Break breakOnce(std::uint64_t seed, bench::FrameProbe& probe) {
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
  // Aim at the rack, press 100 px ahead, drag 60 px; the release below
  // strikes at about 95 m/s. Each seed aims a little differently.
  const double aimY = 210 + double(seed);
  for (int f = 1; f < 15; ++f) {
    if (f == 5) pointer(core::PointerPhase::Move, 220, aimY);
    if (f == 10) pointer(core::PointerPhase::Press, 220, aimY);
    if (f == 12) pointer(core::PointerPhase::Move, 160, aimY);
    game.runFrame();
  }
  auto board = std::dynamic_pointer_cast<defaultBoard>(state->_board);
  std::vector<std::weak_ptr<ball>> rack(board->ballsOnBoard->begin(), board->ballsOnBoard->end());
  const std::size_t ballsBefore = board->ballsOnBoard->size();

  Break run;
  bench::ProbeCounts counts;
  game.probeUpdate([&probe] { probe.begin(); }, [&probe, &counts] { counts = probe.end(); });
  pointer(core::PointerPhase::Release, 160, aimY);
  bool struck = false;
  int afterTurn = -1;
  for (int f = 1; f <= kMostFrames && afterTurn < kFramesAfterTurn; ++f) {
    const int contacts0 = contactRecords(rack);
    const std::size_t balls0 = board->ballsOnBoard->size();
    const std::uint64_t tweens0 = game.tweens().made();
    game.renderer().resetStats();
    const bench::CpuSpan frameCpu;
    game.runFrame();
    const double frameCpuUs = frameCpu.threadMs() * 1e3;
    run.gl.add(game.renderer().stats());
    FrameRow row;
    row.shot = int(seed);
    row.frame = f;
    row.updateUs = game.lastTimings().update * 1e6;
    row.renderUs = game.lastTimings().render * 1e6;
    row.drawingCpuUs = std::max(0.0, frameCpuUs - counts.cpuMicros);
    row.stepUs = state->lastStepSeconds() * 1e6;
    row.counts = counts;
    row.contacts = std::max(0, contactRecords(rack) - contacts0);
    row.pocketed = std::max(0, int(balls0) - int(board->ballsOnBoard->size()));
    row.tweensMade = int(game.tweens().made() - tweens0);
    row.strike = !struck && board->boardState;
    struck = struck || board->boardState;
    if (afterTurn >= 0) {
      row.afterTurn = true;
      ++afterTurn;
    } else if (struck && !board->boardState) {
      row.turnEnd = true;
      afterTurn = 0;
    }
    run.rows.push_back(row);
  }
  game.probeUpdate(nullptr, nullptr);
  run.instructions = probe.countsInstructions();
  run.pocketed = int(ballsBefore - board->ballsOnBoard->size());
  game.switchState(std::make_unique<fw::State>());
  game.runFrame();
  main.reset();
  GlobalVars::vars.clear();
  return run;
}

int breaksOption(int argc, char** argv) {
  int breaks = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--breaks" && i + 1 < argc) {
      breaks = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: table_bench [--breaks N]\n");
      std::exit(2);
    }
  }
  return breaks;
}

template <class Field>
bench::Samples column(const std::vector<FrameRow>& rows, Field field) {
  bench::Samples s;
  for (const auto& r : rows) s.add(double(field(r)));
  return s;
}

void report(const char* what, const bench::Samples& s, const char* unit, int digits) {
  std::printf("  %-24s median %9.*f   99th %9.*f   worst %9.*f %s\n", what, digits, s.median(), digits,
              s.percentile(99), digits, s.worst(), unit);
}

// The frames that cost most by one figure, with what happened in them.
template <class Field>
void worstFrames(const char* by, std::vector<FrameRow> rows, Field field, int count) {
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return field(a) > field(b); });
  std::printf("  the %d worst frames by %s:\n", count, by);
  for (int i = 0; i < count && i < int(rows.size()); ++i) {
    const FrameRow& r = rows[std::size_t(i)];
    std::printf(
        "    break %d frame %3d: update %7.1f us (step %6.1f), cpu %7.1f us, %6llu instr, %3llu allocs, %3ld faults, "
        "%ld preempted, %ld waits  | %s\n",
        r.shot, r.frame, r.updateUs, r.stepUs, r.counts.cpuMicros,
        static_cast<unsigned long long>(r.counts.instructions), static_cast<unsigned long long>(r.counts.allocations),
        r.counts.minorFaults + r.counts.majorFaults, r.counts.preempted, r.counts.yielded, r.what().c_str());
  }
}

// What a frame is counted as in the split below: the first that fits.
const char* const kKinds[] = {"release, strike", "turn end",    "after the turn",       "pocketing",
                              "contacts",        "tweens made", "rolling, nothing else"};

int kindOf(const FrameRow& r) {
  if (r.frame == 1 || r.strike) return 0;
  if (r.turnEnd) return 1;
  if (r.afterTurn) return 2;
  if (r.pocketed) return 3;
  if (r.contacts) return 4;
  if (r.tweensMade) return 5;
  return 6;
}

// Allocations split by what the frame held, so a kind of frame that always
// allocates stands out from one that did once.
void allocationsByKind(const std::vector<FrameRow>& rows) {
  std::printf("  update allocations by what the frame held (frames: allocating / all; allocations median, worst):\n");
  for (int k = 0; k < int(std::size(kKinds)); ++k) {
    std::vector<FrameRow> of;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(of), [k](const FrameRow& r) { return kindOf(r) == k; });
    if (of.empty()) continue;
    const auto allocs = column(of, [](const FrameRow& r) { return r.counts.allocations; });
    const auto allocating =
        std::count_if(of.begin(), of.end(), [](const FrameRow& r) { return r.counts.allocations > 0; });
    std::printf("    %-22s %4lld / %-4zu  %6.0f  %6.0f\n", kKinds[k], static_cast<long long>(allocating), of.size(),
                allocs.median(), allocs.worst());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int breaks = breaksOption(argc, argv);
  bench::useHeadlessDrivers();
  std::printf("table_bench: a 16-ball break on the web board with its HUD, 60 frames a second, headless%s\n",
              bench::driverNote());
  std::vector<FrameRow> all;
  bench::FrameCounts gl;
  bool instructions = false;
  bench::FrameProbe probe;
  for (int seed = 1; seed <= breaks; ++seed) {
    Break run = breakOnce(std::uint64_t(seed), probe);
    const auto worst = std::max_element(run.rows.begin(), run.rows.end(),
                                        [](const auto& a, const auto& b) { return a.updateUs < b.updateUs; });
    std::printf(" break %d: %zu frames, %d pocketed; slowest update %.1f us at frame %d (%s)\n", seed, run.rows.size(),
                run.pocketed, worst->updateUs, worst->frame, worst->what().c_str());
    all.insert(all.end(), run.rows.begin(), run.rows.end());
    gl.add(run.gl);
    instructions = instructions || run.instructions;
  }
  std::printf(" per frame over %zu frames (goal: the update under 200 us, worst included):\n", all.size());
  report("update, wall", column(all, [](const FrameRow& r) { return r.updateUs; }), "us", 1);
  report("update, thread CPU", column(all, [](const FrameRow& r) { return r.counts.cpuMicros; }), "us", 1);
  report("  of it physics step", column(all, [](const FrameRow& r) { return r.stepUs; }), "us", 1);
  if (instructions)
    report("update, instructions", column(all, [](const FrameRow& r) { return r.counts.instructions; }), "", 0);
  report("update, allocations", column(all, [](const FrameRow& r) { return r.counts.allocations; }), "", 0);
  report("update, KB allocated", column(all, [](const FrameRow& r) { return double(r.counts.allocatedBytes) / 1024; }),
         "KB", 1);
  report("update, page faults",
         column(all, [](const FrameRow& r) { return r.counts.minorFaults + r.counts.majorFaults; }), "", 0);
  report("update, preempted", column(all, [](const FrameRow& r) { return r.counts.preempted; }), "times", 0);
  report("update, waits", column(all, [](const FrameRow& r) { return r.counts.yielded; }), "times", 0);
  report("drawing to swap, wall", column(all, [](const FrameRow& r) { return r.renderUs; }), "us", 1);
  report("drawing, thread CPU", column(all, [](const FrameRow& r) { return r.drawingCpuUs; }), "us", 1);
  std::printf(
      "  (update: queue, tweens, sound, the play state, the display tree; drawing to swap: wall time from the\n"
      "  update's end to the swap's return, the driver's work and on llvmpipe its rasteriser's waited for\n"
      "  included; drawing, thread CPU: our thread outside the update, the recording and its replay with\n"
      "  the driver's own work on this thread; under GALLIUM_NOOP=1 that is ours and its API work alone)\n");
  gl.print("  ");
  allocationsByKind(all);
  worstFrames(
      "update time", all, [](const FrameRow& r) { return r.updateUs; }, 8);
  if (instructions)
    worstFrames(
        "instructions", all, [](const FrameRow& r) { return r.counts.instructions; }, 8);
  worstFrames(
      "allocations", all, [](const FrameRow& r) { return r.counts.allocations; }, 5);
  return 0;
}
