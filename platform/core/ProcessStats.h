#pragma once
// What the process costs so far, for start-up reports and benchmarks. In the
// browser there is no such figure: both give 0.
namespace core {

double residentMB();  // resident memory now
double peakMB();      // the most resident memory so far
// A monotonic clock shared by every process on the machine, in milliseconds:
// a bench that starts the game can compare the game's times with its own.
double monotonicMs();
// CPU time the calling thread has used so far, in milliseconds.
double threadCpuMs();

}  // namespace core
