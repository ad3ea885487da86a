#pragma once
// What every benchmark reports the same way: CPU time of our thread and of
// the whole process, resident memory against a baseline taken once the GL
// context and the driver are up, and medians of per-frame samples.
#include <filesystem>
#include <string>
#include <vector>

#include "fw/Game.h"

namespace bench {

// CPU time so far, in milliseconds: the calling thread's (our code and the GL
// driver's API work on it), and every thread's (the rasteriser's included).
double threadCpuMs();
double processCpuMs();

// Resident memory now and the peak so far, in MB.
double residentMB();
double peakMB();

// True under Mesa's no-op driver (GALLIUM_NOOP=1): the API work stays, the
// rasterising goes.
bool noopDriver();
// " (no-op driver)" under it, else "": for a bench's title line.
const char* driverNote();

// Offscreen video and dummy audio, unless the environment already names them.
void useHeadlessDrivers();

// A store folder of the bench's own (under the temporary folder, by bench and
// process), so no player's progress changes what is shown; returns it.
std::filesystem::path useOwnStore(const std::string& bench);

// The benches' one option, --frames N (at least `least`); anything else
// prints the usage line and exits with 2.
int framesOption(int argc, char** argv, const char* bench, int fallback, int least = 1);

// Per-frame figures in milliseconds.
class Samples {
 public:
  void add(double ms) { values_.push_back(ms); }
  bool empty() const { return values_.empty(); }
  std::size_t size() const { return values_.size(); }
  double median() const { return percentile(50); }
  double percentile(double p) const;
  double worst() const;
  double front() const { return values_.empty() ? 0 : values_.front(); }
  void dropFirst();

 private:
  std::vector<double> values_;
};

// CPU of our thread and of the whole process over a span of frames.
class CpuSpan {
 public:
  CpuSpan() : thread0_(threadCpuMs()), process0_(processCpuMs()) {}
  double threadMs() const { return threadCpuMs() - thread0_; }
  double processMs() const { return processCpuMs() - process0_; }

 private:
  double thread0_, process0_;
};

// Peak memory with the driver's share apart: mark() once the window, the GL
// context and the driver are up and before our loading; print() then says
// the peak, the baseline and the difference.
class Memory {
 public:
  void mark() { baseline_ = residentMB(); }
  double baseline() const { return baseline_; }
  void print() const;

 private:
  double baseline_ = 0;
};

// A headless game for a bench (offscreen video and dummy audio unless the
// environment names others), with the memory baseline marked once its
// window, GL context and driver are up, before anything of ours loads.
struct HeadlessGame {
  HeadlessGame();
  fw::Game game;
  Memory memory;
};

// "12.3 %": a per-frame time as a share of one core at 60 frames a second.
double shareOfCore(double msPerFrame);

}  // namespace bench
