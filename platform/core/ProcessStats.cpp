/*
 * Reads memory and time figures from the operating system, keeping no state between calls; the
 * memory figures are native only.
 */
#include "core/ProcessStats.h"

#include <ctime>

#ifndef __EMSCRIPTEN__
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

namespace core {

double residentMB() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  // statm's second field: resident pages.
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  // A file that cannot be opened or parsed gives 0.
  if (!(statm >> size >> resident)) return 0;
  // Pages to megabytes: 256 pages of 4096 bytes make 1.
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
#endif
}

double peakMB() {
#ifdef __EMSCRIPTEN__
  return 0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
#endif
}

double monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace core
