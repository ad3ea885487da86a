// A real draw without a random source looks the game object up as well, even
// with its arguments over two lines.
#include "shell/zutil.h"

// clang-format off
double drift() {
  return zutil::randomRange(-1, 1,
                            false);
}
// clang-format on
