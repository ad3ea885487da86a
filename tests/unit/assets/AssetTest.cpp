// Checks the committed pictures against what the game relies on: the table pictures
// line up with the cushion outline and pockets, and every sheet has the frame size and
// frame count its users cut it into. The outline and pockets are the game's own, so a
// change to the table or to its pictures is caught by the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestNames.h"
#include "game/TableLayout.h"
#include "gfx/ImageIO.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  int alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
  std::array<int, 3> colour(int x, int y) const {
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
};

Picture load(const std::string& name) {
  const std::string path = std::string(VANTREL_ASSET_DIR) + "/" + name;
  std::string error;
  gfx::Image image = gfx::decodeImageFile(path, error);
  if (image.width == 0) {
    ADD_FAILURE() << "cannot read " << path << ": " << error;
    return {};
  }
  return {image.width, image.height, std::move(image.rgba)};
}

using Point = tableLayout::PixelPoint;

// The table picture is drawn at the canvas origin, so the outline (canvas pixels,
// clockwise on screen) and the pocket points are its pixels.
constexpr const auto& kOutline = tableLayout::kCushionOutline;
constexpr std::array<Point, tableLayout::kPockets.size()> pocketPoints() {
  std::array<Point, tableLayout::kPockets.size()> points{};
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = {tableLayout::kPockets[i].x, tableLayout::kPockets[i].y};
  return points;
}
constexpr auto kPockets = pocketPoints();

class TablePicture : public ::testing::TestWithParam<const char*> {};

TEST_P(TablePicture, CoversTheCanvasFromTheOrigin) {
  const Picture pic = load(GetParam());
  ASSERT_FALSE(pic.rgba.empty());
  EXPECT_EQ(pic.width, 640);
  EXPECT_GE(pic.height, 375);  // the device canvas; the web canvas is 390
  EXPECT_LE(pic.height, 390);
}

// Just behind every segment (on the cushion side) the picture must be opaque, also next
// to the pocket holes, or a ball would seem to roll through a cushion that stops it.
TEST_P(TablePicture, CushionIsOpaqueBehindEveryOutlineSegment) {
  const Picture pic = load(GetParam());
  ASSERT_FALSE(pic.rgba.empty());
  for (std::size_t i = 0; i < kOutline.size(); ++i) {
    const Point a = kOutline[i], b = kOutline[(i + 1) % kOutline.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = (b.y - a.y) / len, ny = -(b.x - a.x) / len;  // away from the cloth
    for (double t : {0.15, 0.5, 0.85}) {
      const int x = int(std::lround(a.x + (b.x - a.x) * t + nx * 2.5));
      const int y = int(std::lround(a.y + (b.y - a.y) * t + ny * 2.5));
      if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) continue;
      EXPECT_EQ(pic.alpha(x, y), 255) << GetParam() << " segment " << i + 1 << " at t=" << t << " (" << x << "," << y
                                      << ")";
    }
  }
}

TEST_P(TablePicture, ClothIsOpaqueJustInsideTheLongCushions) {
  const Picture pic = load(GetParam());
  ASSERT_FALSE(pic.rgba.empty());
  // Midpoints of the six long cushions, 3 px onto the cloth, and the two spots.
  const std::array<Point, 8> cloth{
      {{174, 83}, {464, 83}, {599, 209}, {464, 332}, {173, 332}, {39, 209}, tableLayout::kCueSpot, {451, 215}}};
  for (const Point& p : cloth)
    EXPECT_EQ(pic.alpha(int(p.x), int(p.y)), 255) << GetParam() << " at " << p.x << "," << p.y;
}

// The pockets are drawn under the table picture, so it needs a hole over each point.
TEST_P(TablePicture, IsTransparentOverEveryPocket) {
  const Picture pic = load(GetParam());
  ASSERT_FALSE(pic.rgba.empty());
  for (const Point& p : kPockets) {
    EXPECT_EQ(pic.alpha(int(p.x), int(p.y)), 0) << GetParam() << " pocket " << p.x << "," << p.y;
    // A ball sitting on the point (radius 13) is seen through the hole around it.
    for (const Point& d : {Point{-6, 0}, Point{6, 0}, Point{0, 6}, Point{0, -6}}) {
      const int x = int(p.x + d.x), y = int(p.y + d.y);
      EXPECT_LT(pic.alpha(x, y), 255) << GetParam() << " near pocket " << p.x << "," << p.y << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, TablePicture, ::testing::Values("board.png", "board2.png"),
                         [](const auto& info) { return testnames::fromText(info.param); });

// Frame size and the number of frames each sheet's users cut out of it.
struct SheetCase {
  const char* path;
  int frameW, frameH;
  int framesNeeded;
};

class SheetLayout : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetLayout, HasTheFrameSizeAndCountItsUsersNeed) {
  const SheetCase c = GetParam();
  const Picture pic = load(c.path);
  ASSERT_FALSE(pic.rgba.empty());
  EXPECT_EQ(pic.width % c.frameW, 0) << c.path << " width " << pic.width;
  EXPECT_EQ(pic.height % c.frameH, 0) << c.path << " height " << pic.height;
  const int frames = (pic.width / c.frameW) * (pic.height / c.frameH);
  EXPECT_GE(frames, c.framesNeeded) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetLayout,
    ::testing::Values(SheetCase{"ballSkin.png", 26, 26, 18}, SheetCase{"ballSkin2.png", 26, 26, 18},
                      SheetCase{"ballRollSkin.png", 26, 26, 8 * 46}, SheetCase{"ballRollSkin1.png", 26, 26, 8 * 46},
                      SheetCase{"ballRollSkin1b2.png", 26, 26, 8 * 46},
                      SheetCase{"ballRollSkin2b2.png", 26, 26, 8 * 46}, SheetCase{"cueHintBall2.png", 26, 26, 3},
                      SheetCase{"cue.png", 412, 13, 1}, SheetCase{"cue2.png", 412, 13, 1},
                      SheetCase{"cueShadow.png", 412, 13, 1}, SheetCase{"pocket.png", 52, 52, 1},
                      SheetCase{"floor.jpg", 50, 50, 1}, SheetCase{"shadeEffect.jpg", 640, 480, 1},
                      SheetCase{"shadeEffect2.jpg", 640, 480, 1}, SheetCase{"MenuBackdrop.jpg", 2, 480, 1},
                      SheetCase{"menuStreak.png", 56, 6, 1}, SheetCase{"UIElements.png", 32, 32, 8},
                      SheetCase{"web/restartQuitBtns.png", 70, 20, 4},
                      SheetCase{"device/restartQuitBtns.png", 36, 36, 4}, SheetCase{"web/muteSign.png", 19, 19, 2},
                      SheetCase{"device/muteSign.png", 36, 36, 2}, SheetCase{"web/achievement.png", 32, 32, 21},
                      SheetCase{"device/achievement.png", 50, 50, 21}, SheetCase{"shareResultBtn.png", 102, 20, 2},
                      SheetCase{"btnLeaderBoard.png", 90, 20, 2}, SheetCase{"sharethisBtn.png", 90, 21, 2},
                      SheetCase{"yes_no_btnz.png", 88, 41, 4}, SheetCase{"rematch_close.png", 88, 41, 4},
                      SheetCase{"btn_shoot.png", 88, 88, 2}, SheetCase{"serviceStatus.png", 20, 20, 7},
                      SheetCase{"comboSign.png", 8, 8, 1}, SheetCase{"feedbackMsg.png", 100, 100, 4}),
    [](const auto& info) { return testnames::fromText(info.param.path); });

// Single pictures whose exact size the game places them by.
TEST(AssetSizes, FixedSizePicturesHaveTheirSize) {
  struct Case {
    const char* path;
    int w, h;
  };
  for (const Case& c :
       {Case{"cue.png", 412, 13}, Case{"cue2.png", 412, 13}, Case{"cueShadow.png", 412, 13}, Case{"pocket.png", 52, 52},
        Case{"floor.jpg", 50, 50}, Case{"shadeEffect.jpg", 640, 480}, Case{"shadeEffect2.jpg", 640, 480}}) {
    const Picture pic = load(c.path);
    EXPECT_EQ(pic.width, c.w) << c.path;
    EXPECT_EQ(pic.height, c.h) << c.path;
  }
}

// The nine-slice grid (4, 4, 4, 4) needs more than 8 px each way, and the 20-px web strip
// needs the source no taller than 24 px to keep a middle row.
TEST(AssetSizes, PanelSourceFitsTheNineSliceGrid) {
  const Picture pic = load("dialougeBack.png");
  EXPECT_GT(pic.width, 8);
  EXPECT_GT(pic.height, 8);
  EXPECT_LE(pic.height, 24);
}

double meanChannel(const Picture& pic, int x0, int w, int h, int ch) {
  double sum = 0, weight = 0;
  for (int y = 0; y < h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const double a = pic.alpha(x, y) / 255.0;
      sum += pic.colour(x, y)[ch] * a;
      weight += a;
    }
  return weight > 0 ? sum / weight : 0;
}

// Colour disc of id n is frame 2 + n: the cue ball must read white, the black (id 6) dark,
// and no two object balls may share a colour.
class BallSheet : public ::testing::TestWithParam<const char*> {};

TEST_P(BallSheet, DiscsAreWhiteCueBlackSixAndDistinct) {
  const Picture pic = load(GetParam());
  ASSERT_EQ(pic.width, 26 * 18);
  std::array<std::array<double, 3>, 16> mean{};
  for (int id = 0; id < 16; ++id)
    for (int ch = 0; ch < 3; ++ch) mean[id][ch] = meanChannel(pic, (2 + id) * 26, 26, 26, ch);
  for (int ch = 0; ch < 3; ++ch) {
    EXPECT_GT(mean[0][ch], 170) << "cue ball channel " << ch;
    EXPECT_LT(mean[6][ch], 50) << "black ball channel " << ch;
  }
  for (int a = 1; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) {
      const double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
      EXPECT_GT(d, 25) << GetParam() << ": ids " << a << " and " << b << " look alike";
    }
  // Every frame stays inside its own 26x26 square: the corners are clear.
  for (int f = 0; f < 18; ++f) {
    EXPECT_EQ(pic.alpha(f * 26, 0), 0) << "frame " << f;
    EXPECT_EQ(pic.alpha(f * 26 + 25, 25), 0) << "frame " << f;
  }
}

// Colour as seen with a vision: sRGB 0..255 -> linear -> (colour-blindness
// simulation, Machado et al. 2009, full severity) -> CIELAB.
using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

Rgb labSeen(const Rgb& srgb, const Matrix& vision) {
  Rgb lin{}, seen{};
  for (int i = 0; i < 3; ++i) {
    const double c = srgb[i] / 255.0;
    lin[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  for (int i = 0; i < 3; ++i)
    seen[i] = std::clamp(vision[i][0] * lin[0] + vision[i][1] * lin[1] + vision[i][2] * lin[2], 0.0, 1.0);
  const Matrix toXyz{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
  Rgb f{};
  for (int i = 0; i < 3; ++i) {
    const double white = toXyz[i][0] + toXyz[i][1] + toXyz[i][2];
    const double t = (toXyz[i][0] * seen[0] + toXyz[i][1] * seen[1] + toXyz[i][2] * seen[2]) / white;
    f[i] = t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  }
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

// The lit middle of every disc (ids 0..15).
std::array<Rgb, 16> discMiddles(const Picture& pic) {
  std::array<Rgb, 16> middle{};
  for (int id = 0; id < 16; ++id) {
    for (int ch = 0; ch < 3; ++ch) {
      double sum = 0;
      for (int y = 10; y < 16; ++y)
        for (int x = 10; x < 16; ++x) sum += pic.colour((2 + id) * 26 + x, y)[ch];
      middle[id][ch] = sum / 36;
    }
  }
  return middle;
}

double distance(const Rgb& a, const Rgb& b, const Matrix& vision) {
  const Rgb la = labSeen(a, vision), lb = labSeen(b, vision);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

struct Vision {
  const char* name;
  Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// The sixteen discs stay told apart (delta E 1976 over 10) with normal vision and
// with each full colour blindness, measured on the lit middle of every disc.
TEST_P(BallSheet, ColoursStayApartForColourBlindPlayers) {
  const Picture pic = load(GetParam());
  ASSERT_EQ(pic.width, 26 * 18);
  const std::array<Rgb, 16> middle = discMiddles(pic);
  for (const Vision& v : kVisions)
    for (int a = 0; a < 16; ++a)
      for (int b = a + 1; b < 16; ++b)
        EXPECT_GT(distance(middle[a], middle[b], v.m), 10)
            << GetParam() << ": ids " << a << " and " << b << " look alike with " << v.name;
}

// The cue ball is the ball a player looks for first: no object ball comes near
// it (a silver ball at delta E 20 read as a second cue ball). With a colour
// blindness light yellows and cyans come closer, yet stay clear of it.
TEST_P(BallSheet, NoObjectBallReadsAsTheCueBall) {
  const Picture pic = load(GetParam());
  ASSERT_EQ(pic.width, 26 * 18);
  const std::array<Rgb, 16> middle = discMiddles(pic);
  for (const Vision& v : kVisions) {
    const double least = &v == &kVisions[0] ? 28 : 15;
    for (int id = 1; id < 16; ++id)
      EXPECT_GT(distance(middle[0], middle[id], v.m), least) << GetParam() << ": ball " << id << " with " << v.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Balls, BallSheet, ::testing::Values("ballSkin.png", "ballSkin2.png"),
                         [](const auto& info) { return testnames::fromText(info.param); });

// The roll strips hold each id's 46 pictures in turn (23 a row); picture 23 of a
// roll faces its spot to the player. There every object ball shows its own
// number in dark figures on the white spot, and the cue ball shows none.
class RollStrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RollStrip, EveryObjectBallShowsItsOwnNumberOnItsSpot) {
  const Picture pic = load(GetParam());
  ASSERT_EQ(pic.width, 26 * 23);
  ASSERT_EQ(pic.height, 26 * 16);
  const bool odd = std::string(GetParam()) == "ballRollSkin1.png" || std::string(GetParam()) == "ballRollSkin2b2.png";
  std::vector<std::vector<bool>> ink;
  for (int slot = 0; slot < 8; ++slot) {
    const int id = slot * 2 + (odd ? 1 : 0);
    const int picture = slot * 46 + 23, x0 = picture % 23 * 26, y0 = picture / 23 * 26;
    std::vector<bool> dark(26 * 26);
    int count = 0;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 26; ++x) {
        const auto c = pic.colour(x0 + x, y0 + y);
        dark[y * 26 + x] = pic.alpha(x0 + x, y0 + y) > 200 && std::max({c[0], c[1], c[2]}) < 110;
        count += dark[y * 26 + x];
      }
    if (id == 0)
      EXPECT_EQ(count, 0) << GetParam() << ": the cue ball carries no number";
    else
      EXPECT_GE(count, 8) << GetParam() << ": ball " << id << " shows no number";
    ink.push_back(std::move(dark));
  }
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      int differ = 0;
      for (std::size_t i = 0; i < ink[a].size(); ++i) differ += ink[a][i] != ink[b][i];
      EXPECT_GE(differ, 3) << GetParam() << ": slots " << a << " and " << b << " show the same figures";
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, RollStrip,
                         ::testing::Values("ballRollSkin.png", "ballRollSkin1.png", "ballRollSkin1b2.png",
                                           "ballRollSkin2b2.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

// The 50x50 floor tile repeats over the canvas: the seam between its right and left
// edges must be no harsher than the step between neighbouring columns inside it.
TEST(FloorTile, WrapsWithoutAVisibleSeam) {
  const Picture pic = load("floor.jpg");
  ASSERT_EQ(pic.width, 50);
  auto columnStep = [&](int x0, int x1) {
    double sum = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int ch = 0; ch < 3; ++ch) sum += std::abs(pic.colour(x0, y)[ch] - pic.colour(x1, y)[ch]);
    return sum / pic.height;
  };
  double inner = 0;
  for (int x = 0; x < 49; ++x) inner += columnStep(x, x + 1);
  inner /= 49;
  EXPECT_LT(columnStep(49, 0), inner * 2.0);
}

}  // namespace
