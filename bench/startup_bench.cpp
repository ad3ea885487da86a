// Exec to the first frame shown, and the peak memory, of the real game: each
// run starts an edition's binary as a new process with a fresh store, and the
// game (VANTREL_STARTUP_REPORT=1) says on stderr when its window, GL context
// and driver were up and when its first frame was swapped.
//   startup_bench [--runs N] [--frames N]   (default 7 runs of 300 frames)
// Windowed runs use the display the environment names (Xvfb through DISPLAY),
// else SDL's offscreen driver; headless runs pass --headless. The floor
// (floor_bench: a window of the game's GL attributes only cleared and
// swapped) is run the same way first. Every run has the counter of
// llvmpipe's shader compiles preloaded (support/LlvmCompileCount.c), so the
// variants the driver compiled before the first swap are counted with the
// CPU they took.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Measure.h"
#include "core/ProcessStats.h"

// POSIX leaves this declaration to the program. runOnce copies the list for each child.
extern char** environ;

namespace {

struct Run {
  double driverUpMs = 0, gameMadeMs = 0, firstFrameMs = 0;  // from exec
  double updateMs = 0, renderMs = 0;                        // the first frame's own work
  double cpuAtUpMs = 0, cpuAtFirstMs = 0;                   // the main thread's CPU time so far
  double baselineMB = 0, peakMB = 0;
  double targetBinds = 0, programs = 0, draws = 0, glCalls = 0;
  // llvmpipe's compiles (variants) and their CPU, before the first swap and after it
  double variantsBefore = 0, compileMsBefore = 0, variantsAfter = 0, compileMsAfter = 0;
  bool ok = false;
};

// "llvm: <engine|passes|codegen> <ms> ms, cpu <ms> ms"; an engine is made once a variant.
bool parseCompile(const std::string& line, bool& variant, double& cpu) {
  char what[16] = {};
  double at = 0;
  if (std::sscanf(line.c_str(), "llvm: %15s %lf ms, cpu %lf ms", what, &at, &cpu) != 3) return false;
  variant = std::strcmp(what, "engine") == 0;
  return true;
}

// "startup: <what> <ms> ms, resident <MB> MB, thread cpu <ms> ms"
bool parseLine(const std::string& line, const char* what, double& ms, double& mb, double& cpu) {
  // rfind with position 0 matches only at the start of the line, so other stderr output that
  // merely contains the words is passed over.
  const std::string head = std::string("startup: ") + what + " ";
  if (line.rfind(head, 0) != 0) return false;
  // All three numbers must be read. This also rejects the "first frame work:" line when looking
  // for "first frame": the head matches, but "work:" is no number, so the line falls through to
  // parseWork.
  return std::sscanf(line.c_str() + head.size(), "%lf ms, resident %lf MB, thread cpu %lf ms", &ms, &mb, &cpu) == 3;
}

// "startup: first frame work: update <ms> ms, render <ms> ms; before it: target binds N, programs N, draws N,
// gl calls N, ..."
bool parseWork(const std::string& line, Run& run) {
  // Anything after the sixth number is ignored, so the report may carry more counts at its end.
  return std::sscanf(line.c_str(),
                     "startup: first frame work: update %lf ms, render %lf ms; before it: target binds %lf, "
                     "programs %lf, draws %lf, gl calls %lf",
                     &run.updateMs, &run.renderMs, &run.targetBinds, &run.programs, &run.draws, &run.glCalls) == 6;
}

// `game`: the run is an edition's, which also says when its objects were
// made and what its first frame sent (the floor says neither).
Run runOnce(const std::string& exe, const std::vector<std::string>& args, bool game) {
  Run run;
  char storeDir[] = "/tmp/startup_bench_XXXXXX";
  if (!mkdtemp(storeDir)) return run;
  int out[2];
  if (pipe(out) != 0) return run;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
  }
  env.push_back(std::string("XDG_DATA_HOME=") + storeDir);
  env.emplace_back("VANTREL_STARTUP_REPORT=1");
  const char* preload = std::getenv("LD_PRELOAD");
  for (auto& e : env)
    if (e.rfind("LD_PRELOAD=", 0) == 0) e.clear();
  env.push_back(std::string("LD_PRELOAD=") + VANTREL_COMPILE_COUNT + (preload && *preload ? ":" : "") +
                (preload ? preload : ""));
  std::vector<char*> envp, argv{const_cast<char*>(exe.c_str())};
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const double exec = core::monotonicMs();
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", exe.c_str(), std::strerror(spawned));
    return run;
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::filesystem::remove_all(storeDir);

  bool up = false, made = false, first = false, work = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    double ms = 0, mb = 0, cpu = 0;
    bool variant = false;
    if (parseCompile(line, variant, cpu)) {
      (first ? run.variantsAfter : run.variantsBefore) += variant;
      (first ? run.compileMsAfter : run.compileMsBefore) += cpu;
    } else if (parseLine(line, "driver up", ms, mb, cpu)) {
      run.driverUpMs = ms - exec;
      run.baselineMB = mb;
      run.cpuAtUpMs = cpu;
      up = true;
    } else if (parseLine(line, "game made", ms, mb, cpu)) {
      run.gameMadeMs = ms - exec;
      made = true;
    } else if (parseLine(line, "first frame", ms, mb, cpu)) {
      run.firstFrameMs = ms - exec;
      run.cpuAtFirstMs = cpu;
      first = true;
    } else if (parseWork(line, run)) {
      work = true;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  run.peakMB = usage.ru_maxrss / 1024.0;
  if (!game) run.gameMadeMs = run.driverUpMs;
  run.ok = up && first && (!game || (made && work)) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) std::fprintf(stderr, "startup_bench: a run of %s failed:\n%s", exe.c_str(), text.c_str());
  return run;
}

struct Medians {
  bench::Samples up, first, variants, compileMs, variantsAfter, compileMsAfter;
  void add(const Run& r) {
    up.add(r.driverUpMs);
    first.add(r.firstFrameMs);
    variants.add(r.variantsBefore);
    compileMs.add(r.compileMsBefore);
    variantsAfter.add(r.variantsAfter);
    compileMsAfter.add(r.compileMsAfter);
  }
};

// The floor's figures of this run, printed and handed to the editions' lines.
Medians measureFloor(int runs) {
  Medians f;
  for (int i = 0; i < runs; ++i) {
    const Run r = runOnce(VANTREL_FLOOR_BENCH, {"--frames", "10"}, false);
    if (r.ok) f.add(r);
  }
  if (f.first.empty()) return f;
  std::printf(
      "  %-15s exec to first swap median %6.1f ms (%.1f-%.1f): exec to driver up %6.1f, driver up to first"
      " swap %6.1f;  %.0f shader variants compiled, %.1f ms CPU\n",
      "floor", f.first.median(), f.first.percentile(0), f.first.worst(), f.up.median(),
      f.first.median() - f.up.median(), f.variants.median(), f.compileMs.median());
  return f;
}

void measure(const char* edition, const std::string& exe, bool headless, int runs, int frames, const Medians& f) {
  std::vector<std::string> args{"--frames", std::to_string(frames)};
  if (headless) args.insert(args.begin(), "--headless");
  if (!headless && std::string(edition) == "device") args.insert(args.end(), {"--window", "640x375"});
  bench::Samples loading, frame, update, render, cpu, baseline, peak, binds, programs, draws, calls;
  Medians m;
  bench::Samples &up = m.up, &first = m.first;
  for (int i = 0; i < runs; ++i) {
    const Run r = runOnce(exe, args, true);
    if (!r.ok) continue;
    m.add(r);
    loading.add(r.gameMadeMs - r.driverUpMs);
    frame.add(r.firstFrameMs - r.gameMadeMs);
    update.add(r.updateMs);
    render.add(r.renderMs);
    cpu.add(r.cpuAtFirstMs - r.cpuAtUpMs);
    baseline.add(r.baselineMB);
    peak.add(r.peakMB);
    binds.add(r.targetBinds);
    programs.add(r.programs);
    draws.add(r.draws);
    calls.add(r.glCalls);
  }
  if (first.empty()) return;
  std::printf(
      "  %-6s %-8s exec to first frame median %6.1f ms (%.1f-%.1f): exec to driver up %6.1f, driver up to"
      " first frame %6.1f;  peak memory %6.1f MB = %5.1f at driver up + %5.1f since\n",
      edition, headless ? "headless" : "windowed", first.median(), first.percentile(0), first.worst(), up.median(),
      first.median() - up.median(), peak.median(), baseline.median(), peak.median() - baseline.median());
  std::printf(
      "  %-15s driver up to first frame: start-up %5.1f ms, first frame %5.1f ms (update %5.1f, render and swap"
      " %5.1f); main thread CPU %5.1f ms;  before the first swap: %.0f target binds, %.0f programs, %.0f draws,"
      " %.0f GL calls\n",
      "", loading.median(), frame.median(), update.median(), render.median(), cpu.median(), binds.median(),
      programs.median(), draws.median(), calls.median());
  std::printf(
      "  %-15s llvmpipe's shader compiles before the first swap: %.0f variants, %.1f ms CPU (floor %.0f, %.1f ms);"
      " driver up to first swap %.1f ms (floor %.1f); after the first swap, over the run: %.0f variants, %.1f ms\n",
      "", m.variants.median(), m.compileMs.median(), f.variants.median(), f.compileMs.median(),
      first.median() - up.median(), f.first.median() - f.up.median(), m.variantsAfter.median(),
      m.compileMsAfter.median());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7, frames = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--frames") && i + 1 < argc) {
      (a == "--runs" ? runs : frames) = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: startup_bench [--runs N] [--frames N]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path apps = VANTREL_APPS_DIR;
  std::printf("startup_bench: %d runs of %d frames an edition and mode, fresh store each%s%s\n", runs, frames,
              bench::driverNote(), std::getenv("DISPLAY") ? ", on $DISPLAY" : ", offscreen driver");
  std::printf("  exec to first frame: from starting the process to the first frame's swap returning\n");
  std::printf(
      "  driver up: the window, GL context and driver made, before any of our loading; driver up to\n"
      "  first frame: our loading, the first frame's drawing and the driver's shader compiles for it;\n"
      "  start-up: the edition's objects made before the frame loop; first frame: its update (the first\n"
      "  state and views made) and its drawing up to the swap; main thread CPU: from driver up to the first\n"
      "  swap; the counts: what the renderer sent to GL from its start to the first swap\n");
  std::printf(
      "  peak memory: the process's most resident memory over the run; 'since': ours and the\n"
      "  driver's work for it (rasteriser buffers included)\n"
      "  shader compiles: the variants llvmpipe compiled (one per program and state) and the CPU it took on\n"
      "  the main thread; none under the no-op driver\n");
  const Medians floor = measureFloor(runs);
  for (const char* edition : {"web", "device"}) {
    const std::string exe = (apps / (std::string("vantrel-") + edition)).string();
    for (bool headless : {false, true}) measure(edition, exe, headless, runs, frames, floor);
  }
  return 0;
}
