// Pictures by name from the set that fits the scale the game is shown at, on a
// real (offscreen) GL context.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "DrawnOnTarget.h"
#include "TempFolder.h"
#include "fw/Game.h"
#include "fw/Sprite.h"

namespace {

TEST(Assets, EachScaleTakesTheSetThatFitsIt) {
  struct Case {
    double shown;
    int set;
  };
  for (const Case c : {Case{0.5, 1}, Case{1, 1}, Case{1.05, 1}, Case{1.2, 2}, Case{2, 2}, Case{2.1, 2}, Case{2.5, 4},
                       Case{3, 4}, Case{4, 4}, Case{6, 4}})
    EXPECT_EQ(fw::Assets::setFor(c.shown), c.set) << "shown at " << c.shown;
}

// Left half `left`, right half `right`.
gfx::Image halves(int w, int h, std::uint32_t left, std::uint32_t right) {
  gfx::Image img{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = x < w / 2 ? left : right;
      img.rgba.insert(img.rgba.end(),
                      {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), std::uint8_t(c >> 24)});
    }
  return img;
}
gfx::Image solid(int w, int h, std::uint32_t argb) { return halves(w, h, argb, argb); }

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// lib/ holds red pictures at design size, the 2x set blue and green ones.
class FinerSet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.made() && finer.made());
    std::filesystem::create_directories(finer.path / "2x");
    ASSERT_TRUE(gfx::writePng((lib.path / "pic.png").string(), solid(4, 2, kRed)));
    ASSERT_TRUE(gfx::writePng((finer.path / "2x" / "pic.png").string(), halves(8, 4, kBlue, kGreen)));
    ASSERT_TRUE(gfx::writePng((lib.path / "only.png").string(), solid(4, 2, kRed)));
    ASSERT_TRUE(gfx::writePng((lib.path / "odd.png").string(), solid(4, 2, kRed)));
    ASSERT_TRUE(gfx::writePng((finer.path / "2x" / "odd.png").string(), solid(7, 4, kBlue)));
    setenv("VANTREL_FINER_ASSETS", finer.path.c_str(), 1);
  }
  // Once the game has started on the real lib/, its pictures come from ours.
  void useOurPictures() { setenv("VANTREL_ASSETS", lib.path.c_str(), 1); }
  void TearDown() override {
    unsetenv("VANTREL_ASSETS");
    unsetenv("VANTREL_FINER_ASSETS");
  }

  // The picture drawn at its design size into a target of `scale` pixels a unit.
  gfx::Image drawn(fw::Game& game, const gfx::TexturePtr& tex, double scale) {
    return drawnOnTarget(game.renderer(), tex->width(), tex->height(), scale, [&](gfx::Renderer& r) {
      r.drawImage(*tex, {0, 0, double(tex->width()), double(tex->height())}, {}, {}, gfx::Blend::Normal, true);
    });
  }

  static fw::GameConfig headless() {
    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = 640;
    c.windowHeight = 390;
    return c;
  }

  TempFolder lib{"vantrel-lib"}, finer{"vantrel-finer"};
};

// A row of `frames` square frames `side` pixels each, frame k filled with `colours[k]`.
gfx::Image sheetOf(int side, const std::vector<std::uint32_t>& colours) {
  gfx::Image img{side * int(colours.size()), side, {}};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint32_t c = colours[std::size_t(x / side)];
      img.rgba.insert(img.rgba.end(),
                      {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), std::uint8_t(c >> 24)});
    }
  return img;
}

TEST_F(FinerSet, AGameShownTwiceAsLargeDrawsTheFinerPictureAtDesignSize) {
  fw::Game game(headless());
  game.start(320, 195, std::make_unique<fw::State>(), 2);
  useOurPictures();
  ASSERT_EQ(game.assets().pictureScale(), 2) << "the canvas is shown at 2 pixels a unit";
  const gfx::TexturePtr pic = game.assets().texture("pic.png");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 4);
  EXPECT_EQ(pic->height(), 2);
  EXPECT_EQ(pic->scale(), 2);
  const gfx::Image img = drawn(game, pic, 2);
  ASSERT_EQ(img.width, 8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(img.pixel(x, y), x < 4 ? kBlue : kGreen) << x << "," << y << ": each pixel of its own";
  EXPECT_EQ(game.assets().texture("pic.png"), pic) << "loaded once";

  // A name the set lacks, or whose finer picture is not whole design pixels,
  // comes at design size.
  for (const char* name : {"only.png", "odd.png"}) {
    const gfx::TexturePtr tex = game.assets().texture(name);
    EXPECT_EQ(tex->scale(), 1) << name;
    EXPECT_EQ(tex->width(), 4) << name;
    EXPECT_EQ(drawn(game, tex, 1).pixel(0, 0), kRed) << name;
  }
}

// Each pixel of the picture as drawn at `scale`: the 2x set's halves, or
// the design-size red.
void expectShows(const gfx::Image& img, int scale, const std::string& when) {
  ASSERT_EQ(img.width, 4 * scale) << when;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      EXPECT_EQ(img.pixel(x, y), scale == 1          ? kRed
                                 : x < img.width / 2 ? kBlue
                                                     : kGreen)
          << when << ": " << x << "," << y;
}

TEST_F(FinerSet, PicturesHandedOutTakeTheSetOfANewScaleInPlace) {
  fw::Game game(headless());
  game.start(640, 390, std::make_unique<fw::State>());
  useOurPictures();
  ASSERT_EQ(game.assets().pictureScale(), 1);
  const gfx::TexturePtr pic = game.assets().texture("pic.png"), only = game.assets().texture("only.png"),
                        odd = game.assets().texture("odd.png");
  const auto designBytes = game.renderer().memory().images.bytes;
  const auto onlyChanges = only->changes(), oddChanges = odd->changes();

  // Shown at a scale, the picture handed out at design size shows the set that
  // fits (at 3 there is no 4x set: the 2x one), its design size as it was.
  struct Step {
    double shown;
    int set;
  };
  for (const Step step : {Step{1.9, 2}, Step{1, 1}, Step{3, 2}, Step{0.8, 1}}) {
    const std::string when = "shown at " + std::to_string(step.shown);
    game.assets().setShownScale(step.shown);
    EXPECT_EQ(game.assets().texture("pic.png"), pic) << when << ": the same picture";
    EXPECT_EQ(pic->scale(), step.set) << when;
    EXPECT_EQ(pic->width(), 4) << when;
    EXPECT_EQ(pic->height(), 2) << when;
    expectShows(drawn(game, pic, step.set), step.set, when);
    // The 1x picture's 4x2 pixels are traded for the 2x one's 8x4 and back:
    // the pixels let go of are freed.
    EXPECT_EQ(game.renderer().memory().images.bytes, designBytes + (step.set == 2 ? (8 * 4 - 4 * 2) * 4 : 0)) << when;
  }
  // A picture the set lacks, or whose finer file is not whole design pixels,
  // stays as it was: not even loaded again.
  EXPECT_EQ(only->scale(), 1);
  EXPECT_EQ(only->changes(), onlyChanges);
  EXPECT_EQ(odd->scale(), 1);
  EXPECT_EQ(odd->changes(), oddChanges);
  EXPECT_EQ(drawn(game, odd, 1).pixel(0, 0), kRed);
}

TEST_F(FinerSet, APictureNothingHoldsIsLetGoWhenTheScaleChanges) {
  fw::Game game(headless());
  game.start(640, 390, std::make_unique<fw::State>());
  useOurPictures();
  const auto before = game.renderer().memory().images.bytes;
  game.assets().texture("pic.png");  // loaded, then dropped by its only user
  ASSERT_GT(game.renderer().memory().images.bytes, before);
  game.assets().setShownScale(2);
  EXPECT_EQ(game.renderer().memory().images.bytes, before) << "neither kept nor loaded at 2x for nobody";
  EXPECT_EQ(game.assets().texture("pic.png")->scale(), 2) << "loaded at its next use";
}

TEST_F(FinerSet, ASetThatArrivesLaterIsTakenInPlace) {
  // A page shown larger has not mounted the finer package yet: the picture
  // comes at design size, then takes the set once it is there.
  std::filesystem::remove(finer.path / "2x" / "pic.png");
  fw::Game game(headless());
  game.start(320, 195, std::make_unique<fw::State>(), 2);
  useOurPictures();
  const gfx::TexturePtr pic = game.assets().texture("pic.png");
  ASSERT_EQ(pic->scale(), 1);
  game.assets().refit();
  EXPECT_EQ(pic->scale(), 1) << "nothing there yet";
  ASSERT_TRUE(gfx::writePng((finer.path / "2x" / "pic.png").string(), halves(8, 4, kBlue, kGreen)));
  game.assets().refit();
  EXPECT_EQ(pic->scale(), 2);
  EXPECT_EQ(pic->width(), 4);
  expectShows(drawn(game, pic, 2), 2, "after the set came");
}

// A sheet's frames are cut in design units: frame k of the 2x sheet is where
// and as large as frame k of the design-size one, only finer.
TEST_F(FinerSet, AFinerSheetIsCutIntoTheFramesOfTheDesignSizeOne) {
  const std::vector<std::uint32_t> colours = {kRed, kGreen, kBlue};
  ASSERT_TRUE(gfx::writePng((lib.path / "sheet.png").string(), sheetOf(3, colours)));
  ASSERT_TRUE(gfx::writePng((finer.path / "2x" / "sheet.png").string(), sheetOf(6, colours)));
  fw::Game game(headless());
  game.start(320, 195, std::make_unique<fw::State>(), 2);
  useOurPictures();
  for (int frame = 0; frame < 3; ++frame) {
    fw::Sprite sprite;
    sprite.loadGraphic(game.assets().texture("sheet.png"), true, 3, 3);
    ASSERT_EQ(sprite.frameCount(), 3);
    EXPECT_EQ(sprite.width, 3);
    sprite.setFrame(frame);
    sprite.x = 1, sprite.y = 1;
    // A 5 x 5 unit target at 2 pixels a unit: the frame covers units 1..4.
    const gfx::Image img = drawnOnTarget(game.renderer(), 5, 5, 2, [&](gfx::Renderer& r) { sprite.draw(r); });
    ASSERT_EQ(img.width, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool inside = x >= 2 && x < 8 && y >= 2 && y < 8;
        ASSERT_EQ(img.pixel(x, y), inside ? colours[std::size_t(frame)] : 0u)
            << "frame " << frame << " at " << x << "," << y;
      }
  }
}

}  // namespace
