// Random input through the editions, headless: scripts of mouse, touch, key
// and focus events at random frames, with positions on the canvas, just off
// it, far off it and absurdly far (1e300), in canvas and stage space. Each run
// must end by itself with exit 0 and no sanitizer report.
//
//   input_fuzz --exe NAME=PATH [--exe ...] [--runs N] [--events N] [--frames N]
//              [--seed S] [--parallel N]
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "ChildLog.h"
#include "Launch.h"
#include "Tally.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

double coordinate(std::mt19937& random, double size) {
  std::uniform_real_distribution<double> unit(0, 1);
  const double pick = unit(random);
  if (pick < 0.55) return unit(random) * size;                 // on the canvas
  if (pick < 0.75) return -100 + unit(random) * (size + 200);  // just off it
  if (pick < 0.90) return (unit(random) < 0.5 ? -1 : 1) * std::pow(10.0, 4 + unit(random) * 8);
  static const double extremes[] = {0, -0.0, 1e300, -1e300, 1.7e308, -1.7e308, 1e-300};
  return extremes[random() % std::size(extremes)];
}

json randomScript(std::mt19937& random, int events, int frames, double height) {
  static const char* pointerTypes[] = {"mouse_move", "mouse_move", "mouse_down", "mouse_up",
                                       "touch_down", "touch_move", "touch_move", "touch_up"};
  static const char* keys[] = {"P",  "SPACE", "ESCAPE", "A",   "Z", "LEFT", "RIGHT",
                               "UP", "DOWN",  "ENTER",  "TAB", "1", "F1"};
  std::uniform_int_distribution<int> frame(1, frames);
  std::uniform_real_distribution<double> unit(0, 1);
  json list = json::array();
  for (int i = 0; i < events; ++i) {
    json e = {{"frame", frame(random)}};
    const double kind = unit(random);
    if (kind < 0.80) {
      const std::string type = pointerTypes[random() % std::size(pointerTypes)];
      e["type"] = type;
      const bool needsPosition = type == "mouse_move" || type == "touch_move" || type == "touch_down";
      if (needsPosition || unit(random) < 0.5) {
        e["x"] = coordinate(random, 640);
        e["y"] = coordinate(random, height);
        if (unit(random) < 0.15) e["space"] = "stage";
      }
    } else if (kind < 0.96) {
      e["type"] = unit(random) < 0.5 ? "key_down" : "key_up";
      e["key"] = keys[random() % std::size(keys)];
    } else {
      e["type"] = unit(random) < 0.5 ? "focus_lost" : "focus_gained";
    }
    list.push_back(e);
  }
  return {{"events", list}};
}

struct Target {
  std::string name;
  std::string path;
};

std::vector<Target> targets(int argc, char** argv) {
  std::vector<Target> found;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "--exe") continue;
    const std::string assignment = argv[i + 1];
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) continue;
    found.push_back({assignment.substr(0, eq), assignment.substr(eq + 1)});
  }
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const auto exes = targets(argc, argv);
  const long runs = stress::option(argc, argv, "runs", 2);
  const int events = int(stress::option(argc, argv, "events", 150));
  const int frames = int(std::max(1L, stress::option(argc, argv, "frames", 120)));
  const long seed = stress::option(argc, argv, "seed", 1);
  const int parallel = int(stress::option(argc, argv, "parallel", 4));
  if (exes.empty()) {
    std::fprintf(stderr, "usage: input_fuzz --exe NAME=PATH [--exe ...] [--runs N] [--events N] [--frames N]\n");
    return 2;
  }
  TempFolder scratch("vantrel-input-fuzz");
  std::vector<stress::Launch> launches;
  std::vector<std::string> what;
  const char* steps[] = {"0.016666666666666666", "0.033333333333333333", "0.05"};
  for (const auto& exe : exes) {
    const bool device = exe.name.find("device") != std::string::npos;
    for (long r = 0; r < runs; ++r) {
      std::mt19937 random(unsigned(seed * 7919 + r * 104729 + long(launches.size())));
      const fs::path folder = scratch.path / (exe.name + "-" + std::to_string(r));
      fs::create_directories(folder);
      writeText(folder / "script.json", randomScript(random, events, frames, device ? 375 : 390).dump());
      const std::string dt = steps[random() % std::size(steps)];
      launches.push_back(
          {{exe.path, "--headless", "--frames", std::to_string(frames), "--dt", dt, "--seed", std::to_string(r + 1),
            "--script", (folder / "script.json").string(), "--out", (folder / "out").string()},
           {"XDG_DATA_HOME=" + (folder / "data").string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
           folder / "run.log",
           180});
      what.push_back(exe.name + " run " + std::to_string(r) + ", dt " + dt.substr(0, 5));
    }
  }
  stress::runAll(launches, parallel);

  stress::Tally tally("input fuzz, " + std::to_string(events) + " events a run");
  for (size_t i = 0; i < launches.size(); ++i) {
    tally.tried();
    const auto& launch = launches[i];
    tally.worst(launch.seconds, std::to_string(launch.seconds).substr(0, 4) + " s (" + what[i] + ")");
    std::string problem = launch.exitedWith(0) ? stress::sanitizerReport(readText(launch.log)) : launch.outcome();
    if (!problem.empty())
      tally.fail(what[i] + ": " + problem + " (script and log in " + launch.log.parent_path().string() + ")");
  }
  std::printf("  %ld events in %zu runs\n", long(events) * long(launches.size()), launches.size());
  const int status = tally.report();
  if (status != 0) {
    scratch.keep();
    std::fprintf(stderr, "input_fuzz: scripts and logs kept in %s\n", scratch.path.c_str());
  }
  return status;
}
