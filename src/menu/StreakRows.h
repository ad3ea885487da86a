#pragma once
// The title menu's background a row at a time. The backdrop is one colour a
// row, the streaks are white and lie between it and the upper backdrop (the
// same picture at part strength), so where streaks of combined coverage c
// cross a row it shows lerp(backdrop, lit, c), lit being what an opaque
// streak would show there. A row is thus drawn once, in runs of one opaque
// colour that break where a streak's plain body begins; the streaks' soft
// left ends are drawn over the runs, each a short lerp towards lit.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace streakRows {

using Rgb = std::array<double, 3>;  // 0..1 a channel

// A streak as the rows see it: its top left corner (canvas units) and its
// strength (0..1: its image's alpha times its own).
struct Span {
  double x = 0, y = 0;
  double strength = 0;
};

// The streak picture's shape: its soft left end is `end` columns long, then
// the body, which holds `profile[k]` of the strength in its row k (a row a
// canvas unit).
struct Shape {
  double end = 0;
  std::vector<double> profile;
};

// A part of a pixel row shown in one opaque colour (0xRRGGBB); x in units.
struct Run {
  int row = 0;
  double x0 = 0, x1 = 0;
  std::uint32_t colour = 0;
};

// What an opaque white streak shows over `backdrop` with the upper backdrop
// over it at `upperAlpha`.
Rgb lit(const Rgb& backdrop, double upperAlpha);

class Rows {
 public:
  // The runs covering pixel rows 0..backdrop.size()-1 (backdrop: a pixel
  // row's colour, `scale` pixels a unit) from 0 to `width` units, in row
  // order, neighbours of one colour joined. A streak covers the rows whose
  // pixel centres it holds, each showing the profile row under its centre,
  // as a picture drawn there without smoothing would. Keeps its buffers:
  // once warmed up a frame allocates nothing.
  const std::vector<Run>& compose(const std::vector<Span>& streaks, const Shape& shape,
                                  const std::vector<Rgb>& backdrop, double scale, double width, double upperAlpha);

 private:
  std::vector<std::vector<std::pair<double, double>>> bodies_;  // a row's (start, alpha)
  std::vector<Run> runs_;
};

}  // namespace streakRows
