// Dumps and other text files: a failed write says so and leaves neither a
// temporary file nor half a file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "fw/TextFile.h"

namespace fs = std::filesystem;

namespace {

struct TextFile : ::testing::Test {
  // A folder of its own: the same test in another run at the same time never meets it.
  TempFolder folder{"vantrel-textfile"};
  const fs::path& dir = folder.path;
  void SetUp() override { ASSERT_TRUE(folder.made()); }

  // Reads in binary so that line ends are compared as they were written. A file that cannot be
  // opened gives an empty string, which differs from each text expected here.
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(TextFile, WritesAndReplaces) {
  const fs::path target = dir / "dump.json";
  ASSERT_TRUE(fw::writeTextAtomically(target.string(), "first\n"));
  ASSERT_TRUE(fw::writeTextAtomically(target.string(), "second\n"));
  EXPECT_EQ(contents(target), "second\n");
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

TEST_F(TextFile, IntoAFolderThatIsAFileFails) {
  const fs::path notAFolder = dir / "dumps";
  // The unnamed stream is destroyed at the end of this statement, so the text is on disk before
  // the write below is tried.
  std::ofstream(notAFolder) << "a file";
  EXPECT_FALSE(fw::writeTextAtomically((notAFolder / "dump.json").string(), "{}\n"));
  EXPECT_EQ(contents(notAFolder), "a file");
}

TEST_F(TextFile, WhenTheTemporaryNameIsAFolderItFailsAndLeavesTheFolder) {
  const fs::path target = dir / "dump.json";
  // Occupies the name the temporary file would take, so the failure comes before the target is
  // touched.
  fs::create_directories(target.string() + ".tmp");
  EXPECT_FALSE(fw::writeTextAtomically(target.string(), "{}\n"));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_directory(target.string() + ".tmp")) << "someone else's folder is not ours to remove";
}

TEST_F(TextFile, WhenTheTargetIsAFolderTheTemporaryIsRemoved) {
  const fs::path target = dir / "dump.json";
  // A file cannot be renamed over a folder, so here the temporary can be written and the failure
  // comes at the last step, when something is left to clean up.
  fs::create_directories(target / "inside");
  EXPECT_FALSE(fw::writeTextAtomically(target.string(), "{}\n"));
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
}

// Short texts sit in the stream's buffer until the close: a full disk shows
// only there. Both a short and a long text must fail cleanly.
TEST_F(TextFile, AWriteCutShortFailsKeepsTheOldFileAndLeavesNoTemporary) {
  const fs::path target = dir / "dump.json";
  ASSERT_TRUE(fw::writeTextAtomically(target.string(), "old\n"));
  for (const std::size_t size : {std::size_t(600), std::size_t(64 * 1024)}) {
    bool written = true;
    {
      // Both sizes exceed 256, while the old text fits. The limit object ends with this block, so
      // the checks after it run once it is gone.
      testsupport::FileSizeLimit limit(256);
      ASSERT_TRUE(limit.active());
      written = fw::writeTextAtomically(target.string(), std::string(size, 'x'));
    }
    EXPECT_FALSE(written) << size;
    EXPECT_EQ(contents(target), "old\n") << size;
    EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << size;
  }
}

}  // namespace
