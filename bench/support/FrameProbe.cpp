/*
 * Takes a snapshot of the calling thread's running totals at begin() and another at end() and
 * returns the difference, so both must run on the same thread, begin() first. Instructions take
 * another path: callgrind zeroes its counts, later writes them to a file, and the total is parsed
 * back from that text.
 */
#include "FrameProbe.h"

#include <sys/resource.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "AllocationCount.h"

namespace bench {

namespace {

ProbeCounts now() {
  ProbeCounts c;
  c.allocations = allocationsSoFar();
  c.allocatedBytes = allocatedBytesSoFar();
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  c.minorFaults = u.ru_minflt;
  c.majorFaults = u.ru_majflt;
  c.preempted = u.ru_nivcsw;
  c.yielded = u.ru_nvcsw;
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  c.cpuMicros = t.tv_sec * 1e6 + t.tv_nsec / 1e3;
  return c;
}

// The "summary:" total of one callgrind dump file, 0 if it cannot be read.
std::uint64_t readDumpTotal(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  char line[512];
  unsigned long long total = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "summary: %llu", &total) == 1) break;
  std::fclose(f);
  return total;
}

// This thread's instructions in dump `n`: with --separate-threads=yes the
// main thread's own file (-01), else the one file of every thread. The dump's
// files are removed once read.
std::uint64_t readDump(unsigned n) {
  const std::string base = "callgrind.out." + std::to_string(getpid()) + "." + std::to_string(n);
  const std::string own = base + "-01";
  std::uint64_t total = readDumpTotal(own);
  // Zero stands for a file that is missing or has no summary line, so the undivided dump is tried
  // next.
  if (total == 0) total = readDumpTotal(base);
  std::error_code ignored;
  std::remove(base.c_str());
  // The dash keeps dump 1 from claiming dump 12's files: a name ending in ".12-01" does not match
  // ".1-".
  for (const auto& entry : std::filesystem::directory_iterator(".", ignored))
    if (entry.path().filename().string().starts_with(base + "-")) std::filesystem::remove(entry.path(), ignored);
  return total;
}

}  // namespace

FrameProbe::FrameProbe() : underValgrind_(RUNNING_ON_VALGRIND != 0) {}

void FrameProbe::begin() {
  if (underValgrind_) CALLGRIND_ZERO_STATS;
  start_ = now();
}

ProbeCounts FrameProbe::end() {
  // Dumping before now() keeps the closing snapshot's instructions out of the total; the files are
  // read after it, so that work stays out of the other counts.
  if (underValgrind_) CALLGRIND_DUMP_STATS;
  const ProbeCounts e = now();
  ProbeCounts d;
  d.allocations = e.allocations - start_.allocations;
  d.allocatedBytes = e.allocatedBytes - start_.allocatedBytes;
  d.minorFaults = e.minorFaults - start_.minorFaults;
  d.majorFaults = e.majorFaults - start_.majorFaults;
  d.preempted = e.preempted - start_.preempted;
  d.yielded = e.yielded - start_.yielded;
  d.cpuMicros = e.cpuMicros - start_.cpuMicros;
  if (underValgrind_) {
    // Raised before use, so the first end() reads dump 1.
    d.instructions = readDump(++dumps_);
    instructionsRead_ = instructionsRead_ || d.instructions > 0;
  }
  return d;
}

}  // namespace bench
