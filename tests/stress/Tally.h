#pragma once
// What every stress run reports: how many tries, how many failed, and the worst
// case seen. The first few failures are described as they happen; the run's
// exit status is non-zero when any try failed.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stress {

class Tally {
 public:
  explicit Tally(std::string run) : run_(std::move(run)) {}

  void tried() { ++tries_; }
  void fail(const std::string& what) {
    if (++failures_ <= kDescribed) {
      std::printf("%s: FAILED: %s\n", run_.c_str(), what.c_str());
      std::fflush(stdout);
    }
  }
  // Keeps the largest `value` seen, described by `what`.
  void worst(double value, const std::string& what) {
    if (!hasWorst_ || value > worstValue_) {
      hasWorst_ = true;
      worstValue_ = value;
      worstWhat_ = what;
    }
  }
  long failures() const { return failures_; }

  // Prints the counts line; returns the exit status of the run.
  int report() const {
    std::printf("%s: tries %ld, failures %ld, worst %s\n", run_.c_str(), tries_, failures_,
                hasWorst_ ? worstWhat_.c_str() : "(none)");
    std::fflush(stdout);
    return failures_ == 0 ? 0 : 1;
  }

 private:
  static constexpr long kDescribed = 10;
  std::string run_;
  long tries_ = 0;
  long failures_ = 0;
  bool hasWorst_ = false;
  double worstValue_ = 0;
  std::string worstWhat_;
};

// "--name N" from the command line, else `fallback`. Exits on a malformed value.
inline long option(int argc, char** argv, const std::string& name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] != "--" + name) continue;
    char* end = nullptr;
    const long value = std::strtol(argv[i + 1], &end, 10);
    if (*end != '\0' || value < 0) {
      std::fprintf(stderr, "--%s needs a whole number of 0 or more, not \"%s\"\n", name.c_str(), argv[i + 1]);
      std::exit(2);
    }
    return value;
  }
  return fallback;
}

}  // namespace stress
