// Runs under node from the browser build: the bad-input paths that the game
// handles by catching an exception must be caught in WebAssembly as well.
// Prints one line per case and exits non-zero when any case fails.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "fw/CommandLine.h"
#include "rt/ClipLibrary.h"
#include "store/Registry.h"

namespace {

int failures = 0;

void report(const char* name, bool ok) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", name);
  if (!ok) ++failures;
}

}  // namespace

int main() {
  // A broken movie file gives an empty library, not a stopped program.
  report("broken clip data gives an empty library", rt::ClipLibrary::fromJson("{\"symbols\": [1, 2", "test").empty());

  // An unknown option is a usage error the runner can catch.
  bool usage = false;
  try {
    fw::parseCommandLine({"--frobnicate"});
  } catch (const fw::UsageError&) {
    usage = true;
  }
  report("unknown option is caught as a usage error", usage);

  // A store name that could escape its folder is refused with an error.
  bool refused = false;
  try {
    store::Registry::forThisPlatform()->getLocal("../escape");
  } catch (const std::invalid_argument&) {
    refused = true;
  }
  report("bad store name is refused", refused);

  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
