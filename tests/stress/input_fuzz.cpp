// Random input through the editions, headless: scripts of mouse, touch, key
// and focus events at random frames, with positions on the canvas, just off
// it, far off it and absurdly far (1e300), in canvas and stage space. Each run
// must end by itself with exit 0 and no sanitizer report.
//
// Roads reach the states deeper in: a road is a scenario script of clicks
// through an edition (on a fresh store, or a given one). A road run plays the
// road up to a random click (none: the state the edition opens in, such as the
// first run's how to play), then random events where that click would have
// come, then the road's last two clicks (its way back to the menu), twice.
// `--cut N` holds every road run at click N; `--replays N` plays each road
// run's script N times over, each on a fresh copy of its store, for faults
// that come only with the timing of the other threads. `--keep 1` keeps the
// scripts and logs after a clean run too (they always stay after a failure);
// `--time-limit S` gives each road run S seconds (900), for slow builds.
//
//   input_fuzz --exe NAME=PATH [--exe ...] [--road NAME=SCRIPT[,STORE] ...]
//              [--runs N] [--road-runs N] [--cut N] [--replays N] [--keep 1] [--time-limit S]
//              [--events N] [--frames N] [--seed S] [--parallel N]
#include <algorithm>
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

struct Road {
  std::string exe;  // the --exe name it runs on
  fs::path script;
  fs::path store;                 // the player's store to start from; empty: a fresh one
  json events;                    // sorted by frame
  std::vector<size_t> clickEnds;  // index of each click's last event (an up)
};

std::vector<Road> roads(int argc, char** argv) {
  std::vector<Road> found;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "--road") continue;
    const std::string assignment = argv[i + 1];
    const auto eq = assignment.find('='), comma = assignment.find(',');
    if (eq == std::string::npos) continue;
    Road road;
    road.exe = assignment.substr(0, eq);
    road.script = assignment.substr(eq + 1, comma == std::string::npos ? comma : comma - eq - 1);
    if (comma != std::string::npos) road.store = assignment.substr(comma + 1);
    const json doc = json::parse(readText(road.script), nullptr, false);
    road.events = doc.is_object() ? doc.value("events", json::array()) : doc;
    if (!road.events.is_array() || road.events.empty()) {
      std::fprintf(stderr, "input_fuzz: no events in road %s\n", road.script.c_str());
      std::exit(2);
    }
    std::stable_sort(road.events.begin(), road.events.end(),
                     [](const json& a, const json& b) { return a["frame"].get<int>() < b["frame"].get<int>(); });
    for (size_t e = 0; e < road.events.size(); ++e) {
      const std::string type = road.events[e].value("type", "");
      if (type == "mouse_up" || type == "touch_up") road.clickEnds.push_back(e);
    }
    found.push_back(std::move(road));
  }
  return found;
}

// The road up to click `cut` (0: none), random events from where the next
// click would have come, then the way back twice. `lastFrame` is the script's
// end, a little after the way back.
json roadScript(const Road& road, size_t cut, std::mt19937& random, int events, int frames, double height,
                int& lastFrame) {
  const size_t prefixEnd = cut == 0 ? 0 : road.clickEnds[cut - 1] + 1;
  json list = json::array();
  for (size_t e = 0; e < prefixEnd; ++e) list.push_back(road.events[e]);
  const int start = prefixEnd < road.events.size() ? road.events[prefixEnd]["frame"].get<int>()
                                                   : road.events.back()["frame"].get<int>() + 20;
  const json fuzz = randomScript(random, events, frames, height);  // kept: the loop reads into it
  for (json e : fuzz["events"]) {
    e["frame"] = start + e["frame"].get<int>() - 1;
    list.push_back(e);
  }
  const size_t clicks = road.clickEnds.size();
  const size_t backFrom = clicks >= 3 ? road.clickEnds[clicks - 3] + 1 : 0;
  const int backFirst = road.events[backFrom]["frame"].get<int>();
  int at = start + frames + 10;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t e = backFrom; e < road.events.size(); ++e) {
      json copy = road.events[e];
      copy["frame"] = at + copy["frame"].get<int>() - backFirst;
      list.push_back(copy);
    }
    at += road.events.back()["frame"].get<int>() - backFirst + 60;
  }
  lastFrame = at;
  return {{"events", list}};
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
  // Road runs: one random cut of each road a run, so many runs reach every state on it.
  const long roadRuns = stress::option(argc, argv, "road-runs", 2);
  const long fixedCut = stress::option(argc, argv, "cut", -1);
  const long replays = std::max(1L, stress::option(argc, argv, "replays", 1));
  const double roadSeconds = double(stress::option(argc, argv, "time-limit", 900));
  std::vector<std::string> endStates(launches.size());
  size_t statesOnRoads = 0;
  long scriptsMade = long(launches.size());  // seeds each script, whatever the replays
  for (const auto& road : roads(argc, argv)) {
    const auto exe = std::find_if(exes.begin(), exes.end(), [&](const Target& t) { return t.name == road.exe; });
    if (exe == exes.end()) continue;
    statesOnRoads += road.clickEnds.size() + 1;
    const bool device = exe->name.find("device") != std::string::npos;
    for (long r = 0; r < roadRuns; ++r) {
      std::mt19937 random(unsigned(seed * 7919 + r * 104729 + scriptsMade++));
      const size_t randomCut = size_t(random() % (road.clickEnds.size() + 1));
      const size_t cut = fixedCut < 0 ? randomCut : std::min(size_t(fixedCut), road.clickEnds.size());
      const std::string name = road.exe + "-" + road.script.stem().string() + "-" + std::to_string(r);
      const fs::path folder = scratch.path / name;
      fs::create_directories(folder);
      int lastFrame = 0;
      writeText(folder / "script.json",
                roadScript(road, cut, random, events, frames, device ? 375 : 390, lastFrame).dump());
      for (long play = 0; play < replays; ++play) {
        const fs::path at = replays == 1 ? folder : folder / ("play-" + std::to_string(play));
        fs::create_directories(at / "data" / "vantrel");
        if (!road.store.empty()) fs::copy_file(road.store, at / "data" / "vantrel" / "drennikOsData.json");
        const std::string dt = "0.05";  // the roads' own step
        launches.push_back(
            {{exe->path, "--headless", "--frames", std::to_string(lastFrame), "--dt", dt, "--seed",
              std::to_string(r + 1), "--script", (folder / "script.json").string(), "--out", (at / "out").string(),
              "--dump", std::to_string(lastFrame)},
             {"XDG_DATA_HOME=" + (at / "data").string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
             at / "run.log",
             roadSeconds});
        what.push_back(road.exe + " road " + road.script.stem().string() + " from click " + std::to_string(cut) +
                       ", run " + std::to_string(r) + (replays == 1 ? "" : ", play " + std::to_string(play)));
        char dump[32];
        std::snprintf(dump, sizeof dump, "dump_%05d.json", lastFrame);
        endStates.push_back((at / "out" / dump).string());
      }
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
  // Where the road runs ended: a figure, not a check (random events may leave a game running).
  long roadEnds = 0, backInMenu = 0;
  for (const auto& file : endStates) {
    if (file.empty()) continue;
    ++roadEnds;
    const json dump = json::parse(readText(file), nullptr, false);
    if (dump.is_object() && dump.value("game", json::object()).value("state", "") == "MenuState") ++backInMenu;
  }
  std::printf("  %ld events in %zu runs; %zu states on the roads, %ld road runs, %ld back in the menu\n",
              long(events) * long(launches.size()), launches.size(), statesOnRoads, roadEnds, backInMenu);
  const int status = tally.report();
  if (status != 0 || stress::option(argc, argv, "keep", 0) != 0) {
    scratch.keep();
    std::fprintf(stderr, "input_fuzz: scripts and logs kept in %s\n", scratch.path.c_str());
  }
  return status;
}
