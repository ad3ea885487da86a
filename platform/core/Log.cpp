#include "core/Log.h"

#include <cstdio>

namespace core {
void trace(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  std::fflush(stderr);
}
}  // namespace core
