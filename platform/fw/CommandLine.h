#pragma once
// The options every edition's executable takes (see docs/headless.md).
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

struct RunOptions {
  bool headless = false;
  int frames = -1;       // -1: until the window closes (headless: 120)
  double dt = 1.0 / 60;  // fixed frame time of a headless run
  std::uint64_t seed = 1;
  std::string script;                          // JSON input script
  std::set<std::uint64_t> screenshots, dumps;  // frame numbers
  std::string outDir = ".";
  int windowW = 0, windowH = 0;  // --window WxH; 0 = the edition's default
  // --pixel-ratio N: a headless window of N pixels a point (its size in
  // points), as a high-density screen or a browser's device pixel ratio.
  int pixelRatio = 1;
  bool traceInput = false;  // --trace-input: one line per press on stdout
  // --draw-near-shots N: a headless run draws only its first frame and the N
  // frames before each screenshot (trails and fades settle in them); the
  // others update alone. -1: every frame is drawn.
  int drawNearShots = -1;
};

// Bad options: the message says what was wrong.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

RunOptions parseCommandLine(const std::vector<std::string>& args);
std::string usageText(const std::string& program);

}  // namespace fw
