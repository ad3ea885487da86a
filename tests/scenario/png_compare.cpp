// Compares two PNG files channel by channel.
//   png_compare actual.png reference.png [--mean M] [--max X] [--diff out.png]
// Prints the mean and the largest channel difference (0..255). Exit code 0
// within both limits, 1 outside them or on a size mismatch, 2 on bad input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gfx/Renderer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png_compare actual.png reference.png [--mean M] [--max X] [--diff out.png]\n");
    return 2;
  }
  double meanLimit = 0.5, maxLimit = 64;
  std::string diffPath;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    // Each option takes a value, so a last word on its own is refused before its name is even
    // looked at.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "png_compare: %s needs a value\n", a.c_str());
      return 2;
    }
    const char* v = argv[++i];
    char* end = nullptr;
    if (a == "--mean" || a == "--max") {
      const double d = std::strtod(v, &end);
      // Text left over after the number, as in 0.5x, is refused. Writing the range test as !(d >=
      // 0) also refuses NaN, which d < 0 would let through.
      if (!end || *end || !(d >= 0)) {
        std::fprintf(stderr, "png_compare: %s wants a number, not '%s'\n", a.c_str(), v);
        return 2;
      }
      (a == "--mean" ? meanLimit : maxLimit) = d;
    } else if (a == "--diff") {
      diffPath = v;
    } else {
      std::fprintf(stderr, "png_compare: unknown option '%s'\n", a.c_str());
      return 2;
    }
  }
  const gfx::Image actual = gfx::readPng(argv[1]);
  const gfx::Image reference = gfx::readPng(argv[2]);
  if (actual.width == 0 || reference.width == 0) {
    std::fprintf(stderr, "png_compare: cannot read %s\n", actual.width == 0 ? argv[1] : argv[2]);
    return 2;
  }
  // The loop below indexes both images with the size of the first, so it relies on this check.
  if (actual.width != reference.width || actual.height != reference.height) {
    std::printf("size differs: %dx%d against %dx%d\n", actual.width, actual.height, reference.width, reference.height);
    return 1;
  }
  gfx::Image diff = actual;
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < actual.rgba.size(); ++i) {
    const int d = std::abs(int(actual.rgba[i]) - int(reference.rgba[i]));
    sum += d;
    worst = std::max(worst, d);
    // Differences are shown four times as strong and capped: 10 becomes 40, and 64 or more becomes
    // 255. Alpha is measured like the colours but drawn opaque, or equal pixels would vanish from
    // the picture.
    diff.rgba[i] = (i % 4 == 3) ? 255 : std::uint8_t(std::min(255, d * 4));
  }
  const double mean = sum / double(actual.rgba.size());
  std::printf("mean %.4f (limit %.4f), max %d (limit %.0f)\n", mean, meanLimit, worst, maxLimit);
  if (!diffPath.empty()) gfx::writePng(diffPath, diff);
  // Both limits are inclusive, so a mean of exactly 0.5 passes by default.
  return (mean <= meanLimit && worst <= maxLimit) ? 0 : 1;
}
