// The 2x and 4x pictures the build draws are the design-size pictures, finer:
// each is exactly its scale times the size of the picture of the same name in
// lib/ (the menu movie's in menuSplash/), and averaged back down it matches
// that picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "gfx/ImageIO.h"

namespace {

// The pictures every finer set holds: all that the game draws scaled up but
// the floor tile, the light overlays and the title menu's backdrop and streak.
constexpr const char* kFinerPictures[] = {"board.png",
                                          "board2.png",
                                          "pocket.png",
                                          "shadowMask1.png",
                                          "shadowMask2.png",
                                          "shadowMask1b2.png",
                                          "shadowMask2b2.png",
                                          "ballSkin.png",
                                          "ballSkin2.png",
                                          "ballRollSkin.png",
                                          "ballRollSkin1.png",
                                          "ballRollSkin1b2.png",
                                          "ballRollSkin2b2.png",
                                          "cueHintBall2.png",
                                          "cue.png",
                                          "cue2.png",
                                          "cueShadow.png",
                                          "dialougeBack.png",
                                          "UIElements.png",
                                          "shareResultBtn.png",
                                          "btnLeaderBoard.png",
                                          "sharethisBtn.png",
                                          "serviceStatus.png",
                                          "comboSign.png",
                                          "feedbackMsg.png",
                                          "yes_no_btnz.png",
                                          "rematch_close.png",
                                          "btn_shoot.png",
                                          "cursor.png",
                                          "web/restartQuitBtns.png",
                                          "device/restartQuitBtns.png",
                                          "web/muteSign.png",
                                          "device/muteSign.png",
                                          "web/achievement.png",
                                          "device/achievement.png",
                                          "menuSplash/logoEmblem.png",
                                          "menuSplash/titleLetter0.png",
                                          "menuSplash/caption1.png",
                                          "menuSplash/checkBox2.png",
                                          "menuSplash/howToScreenCard1Plate.png",
                                          "menuSplash/panelShade.png"};

// A picture that cannot be read is recorded as a non-fatal failure and still returned, so the test
// goes on to the remaining pictures. Callers must check for a width of 0 before they touch the
// pixels.
gfx::Image decode(const std::filesystem::path& path) {
  std::string error;
  gfx::Image image = gfx::decodeImageFile(path.string(), error);
  if (image.width == 0) ADD_FAILURE() << "cannot read " << path << ": " << error;
  return image;
}

// Mean difference (0..255, premultiplied) between `design` and `finer`
// averaged over its scale x scale blocks.
double meanDifference(const gfx::Image& design, const gfx::Image& finer, int scale) {
  // Channels 0 to 2 are weighted by alpha, channel 3 is alpha itself: a red of 200 at alpha 128
  // counts as 200 * 128 / 255, about 100.4. Without the weighting, the unseen colour of fully
  // clear pixels would count as a difference along soft edges.
  const auto premultiplied = [](const gfx::Image& img, int x, int y, int ch) {
    const std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    return ch == 3 ? double(p[3]) : p[ch] * p[3] / 255.0;
  };
  double sum = 0;
  // The loops follow the design's size and read `finer` up to design size * scale - 1 each way
  // with no bounds check, so the caller has to compare the sizes first.
  for (int y = 0; y < design.height; ++y)
    for (int x = 0; x < design.width; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        double block = 0;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) block += premultiplied(finer, x * scale + dx, y * scale + dy, ch);
        // The block is averaged before comparing, so detail finer than a design pixel costs
        // nothing by itself. At scale 2, alphas 255, 255, 0, 0 average 127.5, which adds 0.5
        // against a design alpha of 128. The absolute value keeps lighter and darker pixels from
        // cancelling out.
        sum += std::abs(block / (scale * scale) - premultiplied(design, x, y, ch));
      }
  // Four channels a pixel: a 26x26 picture has 2704 values, so a sum of 13520 gives a mean of 5.
  // An empty design would divide by zero.
  return sum / (double(design.width) * design.height * 4);
}

class FinerSet : public ::testing::TestWithParam<int> {};

TEST_P(FinerSet, HoldsTheDesignPicturesDrawnFiner) {
  const int scale = GetParam();
  const std::filesystem::path dir = std::filesystem::path(VANTREL_FINER_ASSET_DIR) / (std::to_string(scale) + "x");
  std::error_code ec;
  // A set that is absent skips its own scale only; the other scale is a separate case.
  if (!std::filesystem::is_directory(dir, ec)) GTEST_SKIP() << dir << " not drawn (the build needs python3-cairo)";
  for (const char* name : kFinerPictures) EXPECT_TRUE(std::filesystem::is_regular_file(dir / name, ec)) << name;
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    // Passing over a folder's own entry does not stop the iterator from going down into it, so
    // pictures in subfolders are still reached.
    if (entry.is_directory() || entry.path().filename().string().front() == '.') continue;  // the build's stamps
    // The path below the set's folder, such as "web/muteSign.png", also finds the design picture,
    // so both trees need the same layout.
    const std::string name = entry.path().lexically_relative(dir).generic_string();
    ++pictures;
    const gfx::Image design = decode(std::filesystem::path(VANTREL_ASSET_DIR) / name);
    const gfx::Image finer = decode(entry.path());
    // decode() has already recorded the failure.
    if (design.width == 0 || finer.width == 0) continue;
    // The size checks are fatal because meanDifference() would index outside `finer` if it were
    // too small; the first wrong size therefore ends this scale's test.
    ASSERT_EQ(finer.width, design.width * scale) << name;
    ASSERT_EQ(finer.height, design.height * scale) << name;
    EXPECT_LT(meanDifference(design, finer, scale), 5) << name << ": not the same picture";
  }
  // A lower bound, as a set may hold more pictures than the list names; those extra ones are
  // compared above as well.
  EXPECT_GE(pictures, int(std::size(kFinerPictures)));
}

INSTANTIATE_TEST_SUITE_P(Scales, FinerSet, ::testing::Values(2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
