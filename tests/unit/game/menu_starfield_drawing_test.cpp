// The star field drawn with the menu's backdrops a row at a time: the same
// pixels as the backdrop, each streak and the upper backdrop drawn one over
// the other, and the streak picture read for it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Paths.h"
#include "core/Random.h"
#include "fw/TileBlock.h"
#include "gfx/ImageIO.h"
#include "menu/StarField.h"
#include "menu/StreakRows.h"
#include "ui_fixture.h"

namespace {

constexpr int kW = 640, kH = 390;

// A backdrop strip of one colour a row that changes row by row.
gfx::Image strip() {
  gfx::Image img;
  img.width = 2;
  img.height = 480;
  img.rgba.resize(std::size_t(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
      p[0] = std::uint8_t(20 + y / 3), p[1] = std::uint8_t(60 + y / 4), p[2] = std::uint8_t(200 - y / 5), p[3] = 255;
    }
  return img;
}

// A plain white band picture: the streak exactly as the flat rectangle it stands for.
gfx::Image flatStreak() {
  gfx::Image img;
  img.width = 4;
  img.height = StarField::kStreakHeight;
  img.rgba.assign(std::size_t(img.width) * img.height * 4, 255);
  return img;
}

gfx::Image libStreak() {
  std::string error;
  return gfx::decodeImageFile(core::assetPath(StarField::kStreakPicture).string(), error);
}

struct Drawing {
  explicit Drawing(const gfx::Image& streak, double scale) : scale(scale) {
    gfx::Renderer& r = g.game->renderer();
    const gfx::Image backdrop = strip();
    const gfx::TexturePtr tiles = r.createTexture(backdrop, false);
    lower = std::make_shared<fw::TileBlock>(0, 0, kW, kH);
    upper = std::make_shared<fw::TileBlock>(0, 0, kW, kH);
    lower->loadTiles(tiles, 2, 480);
    upper->loadTiles(tiles, 2, 480);
    StarField::Setup s;
    s.stars = StarField::kWebStars;
    s.random = &random;
    s.picture = StarField::Picture::read(streak, r.createTexture(streak, false));
    sf = std::make_unique<StarField>(s);
    // Some streaks fading in after a wrap.
    int i = 0;
    for (const auto& m : sf->_stars->members())
      if (++i % 7 == 0) static_cast<fw::Sprite*>(m.get())->alpha = 0.35;
    picture = s.picture;
    composed = sf->composeOver(lower, upper, backdrop);
  }
  // The layers one over the other, each streak as its picture: the left end, then the body along the rest.
  gfx::Image layered(double upperAlpha) {
    return draw([&](gfx::Renderer& r) {
      lower->draw(r);
      for (const auto& m : sf->_stars->members()) {
        const auto* s = static_cast<fw::Sprite*>(m.get());
        core::ColorTransform ct;
        ct.aMul = float((s->fillColor() >> 24) / 255.0 * s->alpha);
        const double end = picture.end.w;
        if (end > 0) r.drawImage(*picture.texture, picture.end, core::Mat2D::translation(s->x, s->y), ct);
        const core::Rect body{end, 0, 1, double(StarField::kStreakHeight)};
        r.drawImage(*picture.texture, body, {kW - end, 0, 0, 1, s->x + end, s->y}, ct);
      }
      upper->alpha = upperAlpha;
      upper->draw(r);
    });
  }
  gfx::Image rows(double upperAlpha) {
    return draw([&](gfx::Renderer& r) {
      upper->alpha = upperAlpha;
      sf->draw(r);
    });
  }
  template <class F>
  gfx::Image draw(F&& what) {
    gfx::Renderer& r = g.game->renderer();
    auto target = r.createScaledTarget(kW, kH, scale);
    r.setTarget(target);
    r.clear(0xFF000000);
    what(r);
    r.setTarget(nullptr);
    return r.readPixels(target);
  }

  uitest::UiGame g{Edition::Web};
  double scale;
  core::Random random{11};
  fw::TileBlockPtr lower, upper;
  std::unique_ptr<StarField> sf;
  StarField::Picture picture;
  bool composed = false;
};

struct Difference {
  int max = 0;
  double mean = 0;
  double over = 0;  // the share of channels further apart than allowed
};

// The first `rows` rows. A streak edge that falls at a pixel centre's
// height within the rasteriser's sub-pixel steps may take or leave that
// row in one drawing and not the other: a few rows of single streaks.
Difference compare(const gfx::Image& a, const gfx::Image& b, int rows, int allowed) {
  Difference d{255, 255, 1};
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  if (a.rgba.size() != b.rgba.size() || rows > a.height) return d;
  const std::size_t n = std::size_t(rows) * a.width * 4;
  double sum = 0, over = 0;
  d.max = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const int e = std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    d.max = std::max(d.max, e);
    sum += e;
    over += e > allowed;
  }
  d.mean = sum / double(n);
  d.over = over / double(n);
  return d;
}

TEST(StarFieldRows, DrawTheSamePixelsAsTheLayersOneOverTheOther) {
  struct Case {
    const char* picture;
    double scale, upperAlpha;
    int maxDifference;  // units of 255 a channel, nearly everywhere
  };
  // The flat band differs by rounding only; the soft picture's left ends take the
  // light of the streak's middle row for all six (the backdrop's rows differ a little).
  for (const Case c : {Case{"flat", 1, 0.5, 2}, Case{"flat", 1.44, 0.5, 2}, Case{"flat", 1, 0.8, 2},
                       Case{"soft", 1, 0.5, 3}, Case{"soft", 1.44, 0.5, 3}, Case{"soft", 0.84375, 0.5, 3}}) {
    Drawing d(std::string(c.picture) == "flat" ? flatStreak() : libStreak(), c.scale);
    ASSERT_TRUE(d.composed) << c.picture;
    // The rows the backdrop covers (a last pixel row under half covered shows what is below).
    const int rows = int(std::ceil(kH * c.scale - 0.5));
    const Difference diff = compare(d.rows(c.upperAlpha), d.layered(c.upperAlpha), rows, c.maxDifference);
    EXPECT_LT(diff.over, 0.001) << c.picture << " at " << c.scale << ": max " << diff.max;
    EXPECT_LT(diff.mean, 0.6) << c.picture << " at " << c.scale;
  }
}

TEST(StarFieldRows, EachPixelRowIsDrawnOnceInRunsThatBreakWhereABodyBegins) {
  const streakRows::Shape shape{10, {0.5, 1}};
  const std::vector<streakRows::Rgb> backdrop(4, {0.2, 0.4, 0.6});
  // Two streaks over row 1 (the second's first row), one over rows 0 and 1.
  const std::vector<streakRows::Span> spans{{20, 0, 1}, {50, 1, 0.5}};
  streakRows::Rows rows;
  const auto& runs = rows.compose(spans, shape, backdrop, 1, 100, 0.5);
  const streakRows::Rgb lit = streakRows::lit(backdrop[0], 0.5);
  EXPECT_NEAR(lit[0], 0.6, 1e-9);
  auto byte = [](double v) { return std::uint32_t(std::lround(v * 255)); };
  auto colour = [&](double c) {
    return byte(0.2 + c * (lit[0] - 0.2)) << 16 | byte(0.4 + c * (lit[1] - 0.4)) << 8 | byte(0.6 + c * (lit[2] - 0.6));
  };
  struct Expected {
    int row;
    double x0, x1;
    double coverage;
  };
  const Expected want[] = {
      {0, 0, 30, 0},  {0, 30, 100, 0.5},  // the first streak's top row, at half
      {1, 0, 30, 0},  {1, 30, 100, 1},    // its full row: the second adds nothing to full, one run
      {2, 0, 60, 0},  {2, 60, 100, 0.5},  // the second's full row
      {3, 0, 100, 0},                     // none
  };
  ASSERT_EQ(runs.size(), std::size(want));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].row, want[i].row) << i;
    EXPECT_DOUBLE_EQ(runs[i].x0, want[i].x0) << i;
    EXPECT_DOUBLE_EQ(runs[i].x1, want[i].x1) << i;
    EXPECT_EQ(runs[i].colour, colour(want[i].coverage)) << i;
  }
}

TEST(StarFieldRows, ThePictureIsReadForItsSoftEndItsRowsAndAnOpaqueTexel) {
  uitest::UiGame g(Edition::Web);
  const gfx::Image lib = libStreak();
  const StarField::Picture p = StarField::Picture::read(lib, g.game->renderer().createTexture(lib, false));
  ASSERT_TRUE(p.texture);
  EXPECT_NEAR(p.shape.end, 48, 1);
  ASSERT_EQ(p.shape.profile.size(), std::size_t(StarField::kStreakHeight));
  EXPECT_EQ(p.shape.profile[2], 1);
  EXPECT_LT(p.shape.profile[0], 0.5) << "soft long edges";
  EXPECT_EQ(lib.pixel(int(p.solid.x), int(p.solid.y)), 0xFFFFFFFFu);
  EXPECT_LT(lib.pixel(0, 2) >> 24, 8u) << "the tail thins out to nothing";
  // Pictures the rows cannot draw from leave the plain bands.
  gfx::Image grey = flatStreak();
  for (std::size_t i = 0; i < grey.rgba.size(); i += 4) grey.rgba[i] = 128;
  gfx::Image faint = flatStreak();
  for (std::size_t i = 3; i < faint.rgba.size(); i += 4) faint.rgba[i] = 200;
  gfx::Image tall = flatStreak();
  tall.height = 3;
  tall.rgba.resize(std::size_t(tall.width) * tall.height * 4);
  for (const gfx::Image& bad : {grey, faint, tall})
    EXPECT_FALSE(StarField::Picture::read(bad, g.game->renderer().createTexture(bad, false)).texture);
}

}  // namespace
