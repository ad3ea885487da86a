#include "fw/Runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/Log.h"
#include "core/ProcessStats.h"
#include "fw/Script.h"
#include "fw/TextFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace fw {

namespace {

std::string framePath(const std::string& dir, const char* prefix, std::uint64_t frame, const char* ext) {
  char name[64];
  std::snprintf(name, sizeof name, "%s_%05llu.%s", prefix, static_cast<unsigned long long>(frame), ext);
  return (std::filesystem::path(dir) / name).string();
}

// VANTREL_STARTUP_REPORT=1 (benchmarks): when the driver was up and when the
// first frame was shown, on the machine's monotonic clock, with the resident
// memory at each.
bool startupReport() {
  const char* on = std::getenv("VANTREL_STARTUP_REPORT");
  return on && *on == '1';
}

void reportStartup(const char* what) {
  std::fprintf(stderr, "startup: %s %.3f ms, resident %.1f MB, thread cpu %.3f ms\n", what, core::monotonicMs(),
               core::residentMB(), core::threadCpuMs());
}

// What the first frame cost and what the renderer sent to GL from its start
// up to the first swap (the frame loop never resets the renderer's counts).
void reportFirstFrame(Game& game) {
  reportStartup("first frame");
  const FrameTimings& t = game.lastTimings();
  const gfx::RenderStats s = game.renderer().stats();
  std::fprintf(stderr,
               "startup: first frame work: update %.3f ms, render %.3f ms; before it: target binds %llu, programs "
               "%llu, draws %llu, gl calls %llu, texture uploads %llu\n",
               t.update * 1e3, t.render * 1e3, static_cast<unsigned long long>(s.targetBinds),
               static_cast<unsigned long long>(s.programBuilds), static_cast<unsigned long long>(s.draws),
               static_cast<unsigned long long>(s.glCalls), static_cast<unsigned long long>(s.textureUploads));
}

int runHeadless(Game& game, const RunOptions& o, ScriptPlayer& script) {
  if (!o.screenshots.empty() || !o.dumps.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.outDir, ec);
    if (ec) {
      core::trace("error: cannot create output folder " + o.outDir + ": " + ec.message());
      return 1;
    }
  }
  // Frames drawn when only those near a screenshot are: the first, then each
  // screenshot's lead-in up to it.
  const auto drawn = [&](std::uint64_t f) {
    if (o.drawNearShots < 0 || f == 1) return true;
    const auto next = o.screenshots.lower_bound(f);
    return next != o.screenshots.end() && *next - f <= std::uint64_t(o.drawNearShots);
  };
  int status = 0;
  for (std::uint64_t f = 1; f <= std::uint64_t(o.frames) && game.running(); ++f) {
    script.apply(game, f);
    if (o.screenshots.count(f)) game.captureNextFrame();
    game.runFrame(drawn(f));
    if (f == 1 && startupReport()) reportFirstFrame(game);
    if (auto shot = game.takeCapture()) {
      const std::string path = framePath(o.outDir, "frame", f, "png");
      if (!gfx::writePng(path, *shot)) {
        core::trace("error: cannot write " + path);
        status = 1;
      }
    }
    if (o.dumps.count(f)) {
      const std::string path = framePath(o.outDir, "dump", f, "json");
      if (!writeTextAtomically(path, game.dump().dump(2) + "\n")) {
        core::trace("error: cannot write " + path);
        status = 1;
      }
    }
  }
  return status;
}

// Each press, in canvas pixels, for the browser tests and for anyone checking
// that input arrives where it should.
void traceInput(Game& game) {
  game.stage().addEventListener(rt::EventType::MouseDown, "runner.traceInput", [&game](const rt::Event& e) {
    const core::Vec2 c = game.stageToCanvas({e.stageX, e.stageY});
    std::printf("input: %s %ld %ld\n", e.touch ? "touch" : "click", std::lround(c.x), std::lround(c.y));
    std::fflush(stdout);
  });
}

#ifdef __EMSCRIPTEN__
// The page calls this once per animation frame. After Game::quit() the loop
// is stopped and the game let go (window, GL and sound with it): the page
// itself stays, as a browser tab cannot close itself.
void browserFrame(void* arg) {
  auto* game = static_cast<Game*>(arg);
  if (game->running()) {
    game->runFrame();
    // The page keeps its loading screen until the first frame is drawn.
    // clang-format off
    if (game->frameNumber() == 1) EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    // clang-format on
  }
  if (game->running()) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<Game> finished(game);  // the loop owned it since runEdition released it
}
#endif

}  // namespace

int runEdition(int argc, char** argv, const EditionDefaults& d, const std::function<void(Game&)>& startGame) {
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "vantrel";
  RunOptions o;
  std::unique_ptr<ScriptPlayer> script;
  try {
    o = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    script = std::make_unique<ScriptPlayer>(o.script.empty() ? std::vector<ScriptEvent>{} : loadScript(o.script));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), e.what(), usageText(program).c_str());
    return 2;
  }

  GameConfig c;
  c.title = d.title;
  c.windowWidth = o.windowW ? o.windowW : d.windowW;
  c.windowHeight = o.windowH ? o.windowH : d.windowH;
  c.fullscreen = d.fullscreen && !o.windowW && !o.headless;
  c.keepWindow = o.windowW != 0;
  c.pixelRatio = o.pixelRatio;
  c.headless = o.headless;
  c.fixedDt = o.dt;
  c.seed = o.seed;
  c.mouseIsTouch = d.mouseIsTouch;
  c.resizable = d.resizable;

  std::unique_ptr<Game> game;
  try {
    game = std::make_unique<Game>(c);
    if (startupReport()) reportStartup("driver up");
    if (o.traceInput) traceInput(*game);
    startGame(*game);
    if (startupReport()) reportStartup("game made");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: cannot start: %s\n", program.c_str(), e.what());
    return 1;
  }

#ifdef __EMSCRIPTEN__
  // The page runs the loop after main returns; the game lives until it quits.
  emscripten_set_main_loop_arg(browserFrame, game.release(), 0, 1);
  return 0;
#else
  int status = 0;
  try {
    if (o.headless) {
      status = runHeadless(*game, o, *script);
    } else {
      const bool report = startupReport();
      for (std::uint64_t f = 0; game->running() && (o.frames < 0 || f < std::uint64_t(o.frames)); ++f) {
        game->runFrame();
        if (f == 0 && report) reportFirstFrame(*game);
      }
    }
  } catch (const std::exception& e) {
    // Say what went wrong and at which frame rather than dying silently.
    std::fprintf(stderr, "%s: stopped at frame %llu: %s\n", program.c_str(),
                 static_cast<unsigned long long>(game->frameNumber()), e.what());
    status = 1;
  }
  game.reset();
  return status;
#endif
}

}  // namespace fw
