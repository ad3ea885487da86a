// Text layout with SDL_ttf: sizes, breaks, wrapping, alignment and runs.
#include <filesystem>

#include "GfxFixture.h"
#include "gfx/Text.h"

namespace gfxtest {
namespace {

// The size and width limits in these tests are tuned to this font, so the fixture skips the tests
// where it is not installed instead of letting them fail.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Adds a text renderer on top of the GL fixture, along with helpers that fix the font and measure
// where a layout's visible pixels end up.
class TextTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    // GTEST_SKIP in the base class only returns from the base's own SetUp. Without this check the
    // code would go on and dereference a renderer that may not have been made.
    if (IsSkipped()) return;
    if (!std::filesystem::exists(kSans)) GTEST_SKIP() << "DejaVu Sans is not installed";
    text = std::make_unique<gfx::TextRenderer>(*renderer);
  }
  gfx::TextStyle style(double size) {
    gfx::TextStyle s;
    s.font = kSans;
    s.size = size;
    return s;
  }
  // Columns holding any visible text pixel, drawn at the layout's scale.
  std::pair<int, int> inkColumns(const gfx::TextLayout& l) {
    renderer->clear(0);
    renderer->drawImage(*l.texture, {0, 0, double(l.texture->width()), double(l.texture->height())},
                        core::Mat2D::scaling(l.scale, l.scale));
    const gfx::Image img = read();
    // Starts with an impossible range, so the first inked pixel replaces both ends. A layout with
    // no ink comes back as first column 1048576 and last column -1. Pixels with alpha 64 or less
    // are not counted, which leaves out the faintest smoothing at glyph edges.
    int x0 = 1 << 20, x1 = -1;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (alphaOf(img.pixel(x, y)) > 64) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
        }
    return {x0, x1};
  }
  std::unique_ptr<gfx::TextRenderer> text;
};

TEST_F(TextTest, LayoutGrowsWithFractionalSizesAndReportsTheScale) {
  double lastW = 0, lastH = 0;
  for (const double size : {18.3, 24.0, 40.5, 61.7}) {
    const gfx::TextLayout l = text->layout("Break!", style(size));
    ASSERT_TRUE(l.texture);
    EXPECT_GT(l.width, lastW) << size;
    EXPECT_GT(l.height, lastH) << size;
    // Glyphs are rendered at the next whole size and shrunk when drawn: 18.3 is rendered at 19 and
    // drawn at 18.3 / 19 = 0.963. The width is therefore the texture's width times this scale.
    EXPECT_DOUBLE_EQ(l.scale, size / std::ceil(size));
    EXPECT_NEAR(l.width, l.texture->width() * l.scale, 1e-9);
    EXPECT_NEAR(l.height / size, 1.17, 0.1) << "line height follows the size";
    lastW = l.width;
    lastH = l.height;
  }
  // Both sizes round up to 19 and can share one texture. Only their scales differ, 0.963 against
  // 0.995, which is why the first layout is still the narrower one.
  const gfx::TextLayout a = text->layout("Break!", style(18.3)), b = text->layout("Break!", style(18.9));
  EXPECT_EQ(a.texture, b.texture) << "one texture per whole rendered size";
  EXPECT_LT(a.width, b.width);
}

TEST_F(TextTest, MeasureMatchesLayout) {
  const gfx::TextLayout l = text->layout("Score: 1200", style(21.4));
  const core::Vec2 m = text->measure("Score: 1200", style(21.4));
  EXPECT_DOUBLE_EQ(m.x, l.width);
  EXPECT_DOUBLE_EQ(m.y, l.height);
}

TEST_F(TextTest, ExplicitBreaks) {
  // The height of one line serves as the measure for all the breaks below.
  const double one = text->layout("ab", style(16)).height;
  // The pair of carriage return and line feed has to count as one break; taken as two it would
  // give three lines.
  for (const std::string s : {"a\nb", "a\rb", "a\r\nb"})
    EXPECT_DOUBLE_EQ(text->layout(s, style(16)).height, 2 * one) << s;
  EXPECT_DOUBLE_EQ(text->layout("a\n\nb", style(16)).height, 3 * one);
  // Empty text still yields a texture and takes up the height of a line, only with no width.
  const gfx::TextLayout empty = text->layout("", style(16));
  ASSERT_TRUE(empty.texture);
  EXPECT_EQ(empty.width, 0);
  EXPECT_DOUBLE_EQ(empty.height, one);
}

TEST_F(TextTest, WrapsInsideTheBox) {
  auto s = style(12);
  s.boxWidth = 60;
  s.wrap = true;
  const std::string words = "pot the black ball to win the frame";
  const gfx::TextLayout l = text->layout(words, s);
  const double one = text->layout("pot", style(12)).height;
  // A wrapped layout reports the full width of its box, while `measure` reports the text itself,
  // which may be narrower.
  EXPECT_DOUBLE_EQ(l.width, 60);
  EXPECT_GE(l.height, 3 * one);
  EXPECT_LE(text->measure(words, s).x, 60);
  const auto [x0, x1] = inkColumns(l);
  EXPECT_GE(x0, 0);
  EXPECT_LT(x1, 60);

  // The box width stays set, so this shows that the box alone neither breaks the text nor cuts it
  // off.
  s.wrap = false;
  EXPECT_DOUBLE_EQ(text->layout(words, s).height, one) << "without wrap it stays one line";
  EXPECT_GT(text->layout(words, s).width, 60) << "and overflows the box";
}

TEST_F(TextTest, AlignsWithinTheBox) {
  auto s = style(12);
  s.boxWidth = 60;
  s.align = gfx::Align::Left;
  const auto left = inkColumns(text->layout("II", s));
  s.align = gfx::Align::Center;
  const auto centre = inkColumns(text->layout("II", s));
  s.align = gfx::Align::Right;
  const auto right = inkColumns(text->layout("II", s));
  EXPECT_LT(left.second, 15);
  // The middle of the ink should sit at half of the 60 unit box, give or take 2 columns.
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 30, 2);
  EXPECT_GT(right.first, 45);
}

TEST_F(TextTest, RunsShareLinesAndKeepTheirColours) {
  auto small = style(10), big = style(24);
  small.color = 0xFF0000;
  big.color = 0x0000FF;
  // The third field says whether the line ends after the run. With false the two runs stand side
  // by side; with true, further down, the second run starts a new line and the heights add up.
  const gfx::TextLayout one = text->layoutRuns({{"MM", small, false}, {"MM", big, false}});
  EXPECT_DOUBLE_EQ(one.height, text->layout("MM", big).height) << "a line is as tall as its tallest run";
  const gfx::TextLayout two = text->layoutRuns({{"MM", small, true}, {"MM", big, false}});
  EXPECT_DOUBLE_EQ(two.height, text->layout("MM", small).height + text->layout("MM", big).height);

  renderer->clear(0);
  renderer->drawImage(*one.texture, {0, 0, double(one.texture->width()), double(one.texture->height())}, {});
  const gfx::Image img = read();
  int reds = 0, blues = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const auto p = img.pixel(x, y);
      // Faint edge pixels are left out, since a colour recovered from a small alpha has lost too
      // much precision to be judged.
      if (alphaOf(p) < 128) continue;
      // Straight colour read back: each glyph pixel is purely its run's colour.
      const bool red = redOf(p) > 240 && blueOf(p)<16, blue = blueOf(p)> 240 && redOf(p) < 16;
      EXPECT_TRUE(red || blue) << std::hex << p;
      reds += red;
      blues += blue;
    }
  EXPECT_GT(reds, 10);
  // Both runs have the same letters, so the one at size 24 must cover more pixels than the one at
  // size 10.
  EXPECT_GT(blues, reds) << "the big run is blue";
}

TEST_F(TextTest, TopByteOfAColourIsNotAlpha) {
  auto s = style(20);
  // The top byte is 0 here, yet the glyphs have to come out opaque, as 0xFFFFF000.
  s.color = 0x00FFF000;
  const gfx::TextLayout l = text->layout("W", s);
  renderer->clear(0);
  // A whole size such as 20 has a layout scale of 1, so the texture is drawn without a scaling
  // matrix and its pixels arrive unchanged.
  renderer->drawImage(*l.texture, {0, 0, double(l.texture->width()), double(l.texture->height())}, {});
  const gfx::Image img = read();
  int solid = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) solid += img.pixel(x, y) == 0xFFFFF000;
  // The exact comparison counts only pixels fully covered by the glyph, as smoothed edges have a
  // lower alpha.
  EXPECT_GT(solid, 10);
}

TEST_F(TextTest, UnsmoothedGlyphsHaveHardEdges) {
  auto s = style(20);
  s.smooth = false;
  const gfx::TextLayout l = text->layout("Wo", s);
  renderer->clear(0);
  renderer->drawImage(*l.texture, {0, 0, double(l.texture->width()), double(l.texture->height())}, {});
  const gfx::Image img = read();
  int inked = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int a = alphaOf(img.pixel(x, y));
      EXPECT_TRUE(a == 0 || a == 255) << a;
      inked += a == 255;
    }
  // Without this the loop above would also be satisfied by an image with nothing drawn in it.
  EXPECT_GT(inked, 20);
}

TEST_F(TextTest, MissingFontFallsBack) {
  // The default is made unusable first, so the fallback cannot simply be the default font. It
  // stays that way for the second case, where the style names a missing font of its own.
  text->setDefaultFont("fonts/no-such-font.ttf");
  gfx::TextStyle s;
  s.size = 14;
  const gfx::TextLayout l = text->layout("still drawn", s);
  EXPECT_GT(l.width, 20);
  auto missing = style(14);
  missing.font = "/nowhere/font.ttf";
  EXPECT_GT(text->layout("still drawn", missing).width, 20);
}

}  // namespace
}  // namespace gfxtest
