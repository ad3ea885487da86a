// Writing PNG files: a failed write says so and leaves neither a temporary
// file nor half a picture behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "gfx/Renderer.h"

namespace fs = std::filesystem;

namespace {

struct PngWrite : ::testing::Test {
  // A folder of its own: the same test in another run at the same time never meets it.
  TempFolder folder{"vantrel-pngwrite"};
  const fs::path& dir = folder.path;
  void SetUp() override { ASSERT_TRUE(folder.made()); }

  // Noise does not compress: the file is about as big as the pixels.
  static gfx::Image noise(int side) {
    gfx::Image img;
    img.width = img.height = side;
    img.rgba.resize(std::size_t(side) * side * 4);
    std::mt19937 random(7);
    for (auto& b : img.rgba) b = std::uint8_t(random());
    return img;
  }
};

TEST_F(PngWrite, IntoAFolderThatIsAFileFails) {
  const fs::path notAFolder = dir / "shots";
  std::ofstream(notAFolder) << "a file";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(gfx::writePng((notAFolder / "frame.png").string(), noise(8)));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_regular_file(notAFolder));
  EXPECT_EQ(fs::file_size(notAFolder), 6u);
}

TEST_F(PngWrite, WhenTheTemporaryNameIsAFolderItFailsAndLeavesTheFolder) {
  const fs::path target = dir / "frame.png";
  fs::create_directories(fs::path(target.string() + ".tmp") / "inside");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(gfx::writePng(target.string(), noise(8)));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_directory(target.string() + ".tmp")) << "someone else's folder is not ours to remove";
}

TEST_F(PngWrite, AWriteCutShortFailsAndLeavesNoFiles) {
  const fs::path target = dir / "frame.png";
  bool written = true;
  testing::internal::CaptureStderr();
  {
    testsupport::FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.active());
    written = gfx::writePng(target.string(), noise(64));  // about 16 KB
  }
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(written);
  EXPECT_FALSE(fs::exists(target)) << "half a picture was put in place";
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

  // The same picture without the cap is written whole.
  ASSERT_TRUE(gfx::writePng(target.string(), noise(64)));
  EXPECT_EQ(gfx::readPng(target.string()).rgba, noise(64).rgba);
}

}  // namespace
