#pragma once
// Counts of what one stretch of a frame did that do not move with the
// machine's load: heap allocations on this thread, page faults, times the
// thread was preempted, and (run under callgrind) instructions executed.
//   valgrind --tool=callgrind --separate-threads=yes table_bench --breaks 1
// counts instructions: begin() zeroes callgrind's counts, end() dumps them to
// callgrind.out.<pid>.<n>[-<thread>] in the working folder, reads this
// thread's total back and removes the files (so keep the default output
// name). Without --separate-threads the other threads' work (the audio
// mixer's) is counted too.
#include <cstdint>

namespace bench {

struct ProbeCounts {
  std::uint64_t allocations = 0, allocatedBytes = 0;
  long minorFaults = 0, majorFaults = 0;
  long preempted = 0;              // involuntary context switches: the machine's, not ours
  long yielded = 0;                // voluntary ones: the thread waited (a lock, a read)
  double cpuMicros = 0;            // this thread's CPU time
  std::uint64_t instructions = 0;  // 0 unless under callgrind
};

class FrameProbe {
 public:
  FrameProbe();
  void begin();
  ProbeCounts end();
  // True under valgrind, once a dump has been read back.
  bool countsInstructions() const { return instructionsRead_; }

 private:
  ProbeCounts start_;
  bool underValgrind_;
  bool instructionsRead_ = false;
  unsigned dumps_ = 0;
};

}  // namespace bench
