#include "core/Log.h"

#include <cstdio>

namespace core {
void trace(std::string_view line) {
#ifdef __EMSCRIPTEN__
  // The page shows stdout at the console's log level and stderr as errors:
  // a trace is not an error.
  std::FILE* out = stdout;
#else
  std::FILE* out = stderr;
#endif
  std::fprintf(out, "%.*s\n", int(line.size()), line.data());
  std::fflush(out);
}
}  // namespace core
