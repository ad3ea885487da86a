#pragma once
// Stress runs fork many children; their trace lines go to one log file instead
// of the terminal, and the run then looks through it for sanitizer reports.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "TempFolder.h"

namespace stress {

// In the child: sends its stderr to `log`.
inline void sendStderrTo(const std::filesystem::path& log) {
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 2);
    ::close(fd);
  }
}

// In this process: runs `run` with stderr going to `log` (replaced), and
// returns what was written there.
inline std::string traceInto(const std::filesystem::path& log, const std::function<void()>& run) {
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 2);
    ::close(fd);
  }
  run();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  return readText(log);
}

// The first sanitizer report in `text`, or "" when there is none.
inline std::string sanitizerReport(const std::string& text) {
  for (const char* mark :
       {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "WARNING: ThreadSanitizer"}) {
    if (auto at = text.find(mark); at != std::string::npos) {
      const auto lineStart = text.rfind('\n', at);
      const auto from = lineStart == std::string::npos ? 0 : lineStart + 1;
      return text.substr(from, text.find('\n', at) - from);
    }
  }
  return "";
}

}  // namespace stress
