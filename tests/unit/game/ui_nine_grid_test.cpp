// The nine-slice panel: where the cuts fall, what the cached picture holds,
// and when it is rebuilt.
#include <gtest/gtest.h>

#include "DrawnOnTarget.h"
#include "ui/NineGridSprite.h"
#include "ui_fixture.h"

using uitest::UiGame;

namespace {

constexpr core::Rect kGrid{4, 4, 4, 4};

TEST(UiNineGrid, CellsForTheDialogGrid) {
  struct Case {
    int w, h;
    std::vector<core::Rect> dest;  // column by column, top to bottom
  } cases[] = {
      // Exactly the source: nine 1:1 cells.
      {12,
       12,
       {{0, 0, 4, 4},
        {0, 4, 4, 4},
        {0, 8, 4, 4},
        {4, 0, 4, 4},
        {4, 4, 4, 4},
        {4, 8, 4, 4},
        {8, 0, 4, 4},
        {8, 4, 4, 4},
        {8, 8, 4, 4}}},
      // Twice as wide: only the middle column stretches.
      {24,
       12,
       {{0, 0, 4, 4},
        {0, 4, 4, 4},
        {0, 8, 4, 4},
        {4, 0, 16, 4},
        {4, 4, 16, 4},
        {4, 8, 16, 4},
        {20, 0, 4, 4},
        {20, 4, 4, 4},
        {20, 8, 4, 4}}},
      // As wide as the two side borders: no middle column at all.
      {8, 12, {{0, 0, 4, 4}, {0, 4, 4, 4}, {0, 8, 4, 4}, {4, 0, 4, 4}, {4, 4, 4, 4}, {4, 8, 4, 4}}},
      // The yes/no panel: borders keep 4 px, the centre takes the rest.
      {300,
       100,
       {{0, 0, 4, 4},
        {0, 4, 4, 92},
        {0, 96, 4, 4},
        {4, 0, 292, 4},
        {4, 4, 292, 92},
        {4, 96, 292, 4},
        {296, 0, 4, 4},
        {296, 4, 4, 92},
        {296, 96, 4, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const auto cells = nineSliceCells(12, 12, kGrid, c.w, c.h);
    ASSERT_EQ(cells.size(), c.dest.size());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].dest, c.dest[i]) << i;
  }
  // Borders of different thickness: a 20 x 10 source cut at (3, 2, 10, 5).
  const auto odd = nineSliceCells(20, 10, {3, 2, 10, 5}, 50, 30);
  ASSERT_EQ(odd.size(), 9u);
  EXPECT_EQ(odd[8].source, (core::Rect{13, 7, 7, 3}));
  EXPECT_EQ(odd[8].dest, (core::Rect{43, 27, 7, 3}));
  EXPECT_EQ(odd[4].dest, (core::Rect{3, 2, 40, 25}));
}

// A 12 x 12 source whose nine 4 x 4 cells each have their own colour.
struct UiNineGridCells : ::testing::Test {
  UiGame g{Edition::Web};
  static core::ARGB colourOf(int col, int row) {
    return 0xFF000000u | (0x40u * (col + 1)) << 16 | (0x40u * (row + 1)) << 8 | 0x20;
  }
  // The source drawn `scale` pixels a unit.
  static gfx::Image cells(int scale) {
    const int side = 12 * scale;
    gfx::Image img{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4)};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const core::ARGB c = colourOf(x / (4 * scale), y / (4 * scale));
        std::uint8_t* p = &img.rgba[(std::size_t(y) * side + x) * 4];
        p[0] = (c >> 16) & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = c & 0xFF;
        p[3] = 0xFF;
      }
    return img;
  }
  gfx::TexturePtr source;
  UiNineGridCells() { source = g.game->renderer().createTexture(cells(1), false); }
  NineGridSprite panel(int w, int h) { return NineGridSprite(g.game->renderer(), 0, 0, w, h, source, kGrid, false); }
  static std::uint32_t rgb(const gfx::Image& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(UiNineGridCells, SameSizeIsAPlainCopyAndTwiceAsWideStretchesOnlyTheMiddleColumn) {
  NineGridSprite same = panel(12, 12);
  const gfx::Image a = same.scaledPixels();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(a.pixel(x, y), colourOf(x / 4, y / 4)) << x << "," << y;

  NineGridSprite wide = panel(24, 12);
  const gfx::Image b = wide.scaledPixels();
  for (int row = 0; row < 3; ++row) {
    const int y = row * 4 + 1;
    for (int x : {0, 3}) EXPECT_EQ(rgb(b, x, y), colourOf(0, row) & 0xFFFFFF);
    for (int x : {4, 12, 19}) EXPECT_EQ(rgb(b, x, y), colourOf(1, row) & 0xFFFFFF);
    for (int x : {20, 23}) EXPECT_EQ(rgb(b, x, y), colourOf(2, row) & 0xFFFFFF);
  }
}

TEST_F(UiNineGridCells, NoMiddleColumnWhenAsWideAsBothBorders) {
  NineGridSprite narrow = panel(8, 12);
  const gfx::Image img = narrow.scaledPixels();
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(rgb(img, 3, row * 4), colourOf(0, row) & 0xFFFFFF);
    EXPECT_EQ(rgb(img, 4, row * 4), colourOf(2, row) & 0xFFFFFF);  // the borders meet
  }
}

// A source drawn twice as fine is cut in units like its design-size one; the
// cache keeps its two pixels a unit and is drawn at the panel's size in units.
TEST_F(UiNineGridCells, AFinerSourceIsCutInUnitsAndStaysFine) {
  TempFolder folder("vantrel-nine-grid");
  ASSERT_TRUE(folder.made());
  const std::string file = (folder.path / "cells.png").string();
  ASSERT_TRUE(gfx::writePng(file, cells(2)));
  gfx::Renderer& r = g.game->renderer();
  const gfx::TexturePtr finer = r.loadFinerTexture(file, 2);
  ASSERT_TRUE(finer && finer->scale() == 2 && finer->width() == 12);
  NineGridSprite wide(r, 3, 2, 24, 12, finer, kGrid, false);
  const gfx::Image cache = wide.scaledPixels();
  ASSERT_EQ(cache.width, 48);
  ASSERT_EQ(cache.height, 24);
  // Units 0..4 and 20..24 are the side columns, the middle one stretched between.
  const auto expected = [](int ux, int uy) { return colourOf(ux < 4 ? 0 : ux < 20 ? 1 : 2, uy / 4); };
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 48; ++x) ASSERT_EQ(cache.pixel(x, y), expected(x / 2, y / 2)) << x << "," << y;

  const gfx::Image shown = drawnOnTarget(r, 30, 16, 2, [&](gfx::Renderer& on) { wide.draw(on); });
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 60; ++x) {
      const int ux = x / 2 - 3, uy = y / 2 - 2;
      const bool inside = ux >= 0 && ux < 24 && uy >= 0 && uy < 12;
      ASSERT_EQ(shown.pixel(x, y), inside ? expected(ux, uy) : 0u) << x << "," << y;
    }
}

TEST_F(UiNineGridCells, AlphaClampsAndRebuildsOnlyOnChangeColourAndSmoothingAlways) {
  NineGridSprite p = panel(30, 20);
  EXPECT_EQ(p.buildCount(), 1);
  p.alpha(1.5);
  EXPECT_EQ(p.alpha(), 1);
  EXPECT_EQ(p.buildCount(), 1);  // 1 already
  p.alpha(-0.2);
  EXPECT_EQ(p.alpha(), 0);
  EXPECT_EQ(p.buildCount(), 2);
  p.alpha(0);
  EXPECT_EQ(p.buildCount(), 2);
  p.color(p.color());
  EXPECT_EQ(p.buildCount(), 3);
  p.smoothing(p.smoothing());
  EXPECT_EQ(p.buildCount(), 4);
}

TEST_F(UiNineGridCells, AlphaActsEvenlyAndColourZeroIsUntouchedOnlyWhileOpaque) {
  NineGridSprite p = panel(30, 20);
  p.alpha(0);
  gfx::Image img = p.scaledPixels();
  for (auto [x, y] : {std::pair{0, 0}, {15, 10}, {29, 19}, {15, 0}}) EXPECT_EQ(img.pixel(x, y) >> 24, 0u);
  p.alpha(0.5);
  img = p.scaledPixels();
  for (auto [x, y] : {std::pair{0, 0}, {15, 10}, {29, 19}, {15, 0}, {0, 10}})
    EXPECT_NEAR(double(img.pixel(x, y) >> 24), 128, 2) << x << "," << y;

  NineGridSprite black = panel(12, 12);
  black.color(0);
  EXPECT_EQ(black.scaledPixels().pixel(5, 5), colourOf(1, 1));  // opaque: no transform
  black.alpha(0.5);
  EXPECT_EQ(rgb(black.scaledPixels(), 5, 5), 0u);

  NineGridSprite tinted = panel(12, 12);
  tinted.color(0xFF0000);  // only red survives
  EXPECT_EQ(rgb(tinted.scaledPixels(), 5, 5), colourOf(1, 1) & 0xFF0000);
}

TEST(UiNineGrid, DestroyReleasesTheCacheAndLeavesTheSharedSourceUsable) {
  UiGame g(Edition::Web);
  auto first = std::make_shared<NineGridSprite>(*g.game, 10, 10, 40, 30, "dialougeBack.png", kGrid, true);
  first->destroy();
  EXPECT_EQ(first->scaledImage(), nullptr);
  auto second = std::make_shared<NineGridSprite>(*g.game, 10, 10, 40, 30, "dialougeBack.png", kGrid, true);
  const gfx::Image img = second->scaledPixels();
  EXPECT_EQ(img.width, 40);
  EXPECT_GT(img.pixel(20, 15) >> 24, 200u);  // the centre is drawn
  EXPECT_EQ(img.pixel(0, 0) >> 24, 0u);      // the rounded corner stays clear
}

}  // namespace
