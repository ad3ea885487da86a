/*
 * Turns streak positions into opaque, single-colour runs for each pixel row. compose() first
 * collects where the streak bodies begin in each row, then sweeps the row from left to right,
 * lowering the uncovered share at each start and mixing the backdrop with the colour from lit().
 */
#include "menu/StreakRows.h"

#include <algorithm>
#include <cmath>

namespace streakRows {

namespace {

std::uint32_t bytes(const Rgb& c) {
  auto ch = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return ch(c[0]) << 16 | ch(c[1]) << 8 | ch(c[2]);
}

}  // namespace

// A backdrop channel of 0.2 under an upper alpha of 0.75 gives 0.2 + 0.25 * 0.8 = 0.4; at alpha 1
// the backdrop is unchanged.
Rgb lit(const Rgb& backdrop, double upperAlpha) {
  const double through = 1 - std::clamp(upperAlpha, 0.0, 1.0);
  Rgb out;
  for (int i = 0; i < 3; ++i) out[i] = backdrop[i] + through * (1 - backdrop[i]);
  return out;
}

const std::vector<Run>& Rows::compose(const std::vector<Span>& streaks, const Shape& shape,
                                      const std::vector<Rgb>& backdrop, double scale, double width, double upperAlpha) {
  const int rows = int(backdrop.size());
  const int tall = int(shape.profile.size());
  bodies_.resize(rows);
  for (auto& row : bodies_) row.clear();
  for (const Span& s : streaks) {
    // For y = 2.3 at scale 2 this gives row 5, whose centre is 2.75; row 4's centre, 2.25, lies
    // above the streak.
    const int first = std::max(0, int(std::ceil(s.y * scale - 0.5)));
    const int end = std::min(rows, int(std::ceil((s.y + tall) * scale - 0.5)));
    for (int r = first; r < end; ++r) {
      const int k = std::clamp(int(std::floor((r + 0.5) / scale - s.y)), 0, tall - 1);
      const double a = s.strength * shape.profile[k];
      // Only a start is kept: a body is taken to reach the right edge, so streaks must be long
      // enough to do so.
      if (a > 0) bodies_[r].emplace_back(s.x + shape.end, std::min(a, 1.0));
    }
  }
  runs_.clear();
  for (int r = 0; r < rows; ++r) {
    auto& row = bodies_[r];
    std::sort(row.begin(), row.end());
    const Rgb& dark = backdrop[r];
    const Rgb light = lit(dark, upperAlpha);
    double x = 0, clear = 1;  // clear: the share of the backdrop no body covers
    auto runTo = [&](double to) {
      to = std::min(to, width);
      if (to <= x) return;
      Rgb c;
      for (int i = 0; i < 3; ++i) c[i] = dark[i] + (1 - clear) * (light[i] - dark[i]);
      const std::uint32_t colour = bytes(c);
      if (!runs_.empty() && runs_.back().row == r && runs_.back().colour == colour)
        runs_.back().x1 = to;
      else
        runs_.push_back({r, x, to, colour});
      x = to;
    };
    for (const auto& [start, a] : row) {
      if (start >= width) break;
      runTo(start);
      // Coverages multiply: bodies of 0.5 and 0.4 leave 0.5 * 0.6 = 0.3 of the backdrop.
      clear *= 1 - a;
    }
    runTo(width);
  }
  // The next compose() overwrites these runs.
  return runs_;
}

}  // namespace streakRows
