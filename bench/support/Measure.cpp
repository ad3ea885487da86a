/*
 * Reads CPU clocks and resident memory, prepares the environment a bench runs in, and reduces
 * per-frame samples to percentiles. The environment has to be set before a game is constructed,
 * which HeadlessGame does while building its config. Its memory baseline is then marked, and
 * print() later subtracts that from the peak.
 */
#include "Measure.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/ProcessStats.h"

namespace bench {

namespace {
double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
}  // namespace

double threadCpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }
double processCpuMs() { return clockMs(CLOCK_PROCESS_CPUTIME_ID); }

double residentMB() { return core::residentMB(); }
double peakMB() { return core::peakMB(); }

bool noopDriver() {
  const char* noop = std::getenv("GALLIUM_NOOP");
  return noop && *noop == '1';
}

const char* driverNote() { return noopDriver() ? " (no-op driver)" : ""; }

void useHeadlessDrivers() {
  // The last argument 0 keeps a value that is already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::filesystem::path useOwnStore(const std::string& bench) {
  const auto store = std::filesystem::temp_directory_path() / ("vantrel_" + bench + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(store);
  // Unlike the drivers above, this replaces any value already in the environment.
  setenv("XDG_DATA_HOME", store.c_str(), 1);
  return store;
}

int framesOption(int argc, char** argv, const char* bench, int fallback, int least) {
  int frames = fallback;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      // Text that is not a number reads as 0 and is raised to `least`; a trailing --frames without
      // a value ends in the usage exit.
      frames = std::max(least, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--frames N]\n", bench);
      std::exit(2);
    }
  }
  return frames;
}

double Samples::percentile(double p) const {
  if (values_.empty()) return 0;
  // Sorting a copy keeps the order of adding, which front() and dropFirst() rely on.
  std::vector<double> sorted = values_;
  std::sort(sorted.begin(), sorted.end());
  // Seven samples at p = 50 give 3.5, cut to index 3, the middle one; p = 100 gives 7, held to 6.
  // An even count takes the upper middle.
  const auto at = std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * p / 100));
  return sorted[at];
}

double Samples::worst() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }

void Samples::dropFirst() {
  if (!values_.empty()) values_.erase(values_.begin());
}

void Memory::print() const {
  const double peak = peakMB();
  std::printf("  peak memory %.1f MB = %.1f MB at start + %.1f MB since\n", peak, baseline_, peak - baseline_);
  std::printf("    at start: the process with its window, GL context and driver up, before our loading\n");
  std::printf("    since: ours (textures, targets, sounds, objects) and the driver's work for it%s\n",
              noopDriver() ? " (no rasteriser buffers under the no-op driver)" : ", rasteriser buffers included");
}

namespace {
fw::GameConfig headlessConfig() {
  useHeadlessDrivers();
  fw::GameConfig config;
  config.headless = true;
  return config;
}
}  // namespace

HeadlessGame::HeadlessGame() : game(headlessConfig()) { memory.mark(); }

// A 60 fps frame lasts 16.67 ms, so 0.5 ms is 3 %.
double shareOfCore(double msPerFrame) { return 100 * msPerFrame / (1000.0 / 60); }

}  // namespace bench
