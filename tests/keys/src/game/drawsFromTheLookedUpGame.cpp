// A board that draws its random numbers without its game: the shell would
// look the game object up in the dictionary for it.
#include "shell/zutil.h"

template <size_t N>
const char* pick(const std::array<const char*, N>& lines) {
  return lines[size_t(zutil::randomRange(0, double(N - 1)))];
}
