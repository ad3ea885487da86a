/*
 * Starts programs with fork and execv and polls them from one thread until all have ended. runAll
 * keeps a table of live children by pid, and each entry points back to its Launch, where the
 * result is written. Results therefore stay in the order of the launches, whichever child ends
 * first.
 */
#include "Launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace stress {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void becomeChild(const Launch& launch) {
  const int fd = ::open(launch.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ::setpgid(0, 0);  // its own group, so a time-out kill reaches what it starts
  if (launch.addressSpaceBytes > 0) {
    const rlimit limit{launch.addressSpaceBytes, launch.addressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &limit);
  }
  // putenv keeps the pointer, not a copy; the strings in launch.env last until execv replaces the
  // process.
  for (const auto& setting : launch.env) ::putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> args;
  for (const auto& arg : launch.argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
  // Reached only when execv fails. _exit skips the parent's exit handlers and buffered output,
  // which fork duplicated.
  _exit(127);
}

struct Running {
  Launch* launch;
  Clock::time_point started;
};

}  // namespace

std::string Launch::outcome() const {
  // Tested first because a timed-out child was killed and has no exit code of its own.
  if (timedOut) return "timed out after " + std::to_string(int(timeLimitSeconds)) + " s";
  if (signal != 0) return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  return "exit " + std::to_string(exitCode);
}

void runAll(std::vector<Launch>& launches, int parallel) {
  std::map<pid_t, Running> running;
  size_t next = 0;
  while (next < launches.size() || !running.empty()) {
    // At least one slot is kept, or a parallel of 0 would loop forever.
    while (next < launches.size() && int(running.size()) < std::max(1, parallel)) {
      Launch& launch = launches[next++];
      const pid_t pid = ::fork();
      if (pid == 0) becomeChild(launch);
      ::setpgid(pid, pid);  // as the child does, whichever runs first
      running[pid] = {&launch, Clock::now()};
    }
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, WNOHANG);
    if (done > 0 && running.count(done)) {
      Running r = running[done];
      running.erase(done);
      r.launch->seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
      if (WIFEXITED(status)) r.launch->exitCode = WEXITSTATUS(status);
      if (WIFSIGNALED(status) && !r.launch->timedOut) r.launch->signal = WTERMSIG(status);
      // Skips the sleep, so a freed slot is refilled at once.
      continue;
    }
    for (auto& [pid, r] : running) {
      const double age = std::chrono::duration<double>(Clock::now() - r.started).count();
      // A killed child stays in the table until waitpid collects it; timedOut stops a second kill
      // and keeps SIGKILL out of signal.
      if (age > r.launch->timeLimitSeconds && !r.launch->timedOut) {
        r.launch->timedOut = true;
        ::kill(-pid, SIGKILL);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string textOption(int argc, char** argv, const std::string& name, const std::string& fallback) {
  // The first match wins, and a name in last place has no value, so it is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == "--" + name) return argv[i + 1];
  }
  return fallback;
}

}  // namespace stress
