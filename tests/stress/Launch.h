#pragma once
// Runs an edition (or any program) as a child with its output in a log file,
// several at once, each killed when it outlives its time limit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace stress {

struct Launch {
  std::vector<std::string> argv;  // program first
  std::vector<std::string> env;   // "NAME=value", over this process's environment
  std::filesystem::path log;      // stdout and stderr
  double timeLimitSeconds = 120;
  std::uint64_t addressSpaceBytes = 0;  // RLIMIT_AS of the child; 0 leaves it as it is

  // Filled in by runAll.
  int exitCode = -1;  // when it exited
  int signal = 0;     // when a signal ended it
  bool timedOut = false;
  double seconds = 0;

  bool exitedWith(int code) const { return !timedOut && signal == 0 && exitCode == code; }
  std::string outcome() const;  // "exit 0", "signal 11", "timed out after 120 s"
};

// Runs every launch, `parallel` at a time.
void runAll(std::vector<Launch>& launches, int parallel);

// "--name value" from the command line, else `fallback`.
std::string textOption(int argc, char** argv, const std::string& name, const std::string& fallback);

}  // namespace stress
