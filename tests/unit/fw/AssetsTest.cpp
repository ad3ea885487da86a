// Pictures by name from the set that fits the scale the game is shown at, on a
// real (offscreen) GL context.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempFolder.h"
#include "fw/Game.h"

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
    gfx::Renderer& r = game.renderer();
    auto target = r.createScaledTarget(tex->width(), tex->height(), scale);
    r.setTarget(target);
    r.clear(0);
    r.drawImage(*tex, {0, 0, double(tex->width()), double(tex->height())}, {}, {}, gfx::Blend::Normal, true);
    r.setTarget(nullptr);
    return r.readPixels(target);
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

TEST_F(FinerSet, AtDesignSizeAndAfterAScaleChangeEachLoadFitsTheScaleOfItsTime) {
  fw::Game game(headless());
  game.start(640, 390, std::make_unique<fw::State>());
  useOurPictures();
  ASSERT_EQ(game.assets().pictureScale(), 1);
  const gfx::TexturePtr plain = game.assets().texture("pic.png");
  EXPECT_EQ(plain->scale(), 1);
  EXPECT_EQ(drawn(game, plain, 1).pixel(0, 0), kRed);

  game.assets().setShownScale(1.9);
  const gfx::TexturePtr sharp = game.assets().texture("pic.png");
  EXPECT_EQ(sharp->scale(), 2);
  EXPECT_EQ(sharp->width(), 4);
  EXPECT_EQ(plain->scale(), 1) << "the picture already handed out stays";
  game.assets().setShownScale(1);
  EXPECT_EQ(game.assets().texture("pic.png")->scale(), 1);
  // Shown at 3 with no 4x set: the 2x one, still at design size.
  game.assets().setShownScale(3);
  const gfx::TexturePtr fallback = game.assets().texture("pic.png");
  EXPECT_EQ(fallback->scale(), 2);
  EXPECT_EQ(fallback->width(), 4);
}

}  // namespace
