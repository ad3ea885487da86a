// Files the game did not write are read only when they are regular files
// reached without a link, and never by an open that waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/RegularFile.h"

namespace fs = std::filesystem;
using core::FileText;

namespace {

struct Scratch {
  fs::path path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-file-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs `read` in a child with an alarm, so an open that blocks fails the test
// instead of hanging it; gives the child's status code (the FileText status).
int statusInChild(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    std::_Exit(int(core::readRegularFile(path, 1024).status));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(RegularFile, OnlyARegularFileAtTheNameItselfIsRead) {
  Scratch dir;
  writeText(dir.path / "plain.json", "{}");
  fs::create_directory(dir.path / "folder");
  fs::create_symlink(dir.path / "plain.json", dir.path / "link.json");
  fs::create_symlink(dir.path / "nowhere.json", dir.path / "dangling.json");
  fs::create_symlink("/dev/zero", dir.path / "device.json");
  ASSERT_EQ(::mkfifo((dir.path / "fifo.json").c_str(), 0644), 0);
  struct Case {
    fs::path path;
    FileText::Status status;
  };
  const Case cases[] = {
      {dir.path / "plain.json", FileText::Status::Ok},
      {dir.path / "absent.json", FileText::Status::Missing},
      {dir.path / "absent" / "below.json", FileText::Status::Missing},
      {dir.path / "folder", FileText::Status::NotRegular},
      {dir.path / "link.json", FileText::Status::NotRegular},
      {dir.path / "dangling.json", FileText::Status::NotRegular},
      {dir.path / "device.json", FileText::Status::NotRegular},
      {"/dev/null", FileText::Status::NotRegular},
      // No writer ever opens it: a blocking open would wait for ever.
      {dir.path / "fifo.json", FileText::Status::NotRegular},
  };
  for (const Case& c : cases) EXPECT_EQ(statusInChild(c.path), int(c.status)) << c.path;
  EXPECT_EQ(core::readRegularFile(dir.path / "plain.json", 1024).text, "{}");
}

TEST(RegularFile, AFileAboveTheLimitIsNotReadAtAll) {
  Scratch dir;
  writeText(dir.path / "exact", std::string(1000, 'x'));
  writeText(dir.path / "over", std::string(1001, 'x'));
  EXPECT_EQ(core::readRegularFile(dir.path / "exact", 1000).text.size(), 1000u);
  EXPECT_EQ(core::readRegularFile(dir.path / "over", 1000).status, FileText::Status::TooLarge);
  // A sparse file far larger than memory is refused from its size alone.
  { std::ofstream(dir.path / "sparse") << ""; }
  fs::resize_file(dir.path / "sparse", std::uintmax_t(64) << 30);
  const FileText sparse = core::readRegularFile(dir.path / "sparse", 4u << 20);
  EXPECT_EQ(sparse.status, FileText::Status::TooLarge);
  EXPECT_TRUE(sparse.text.empty());
}
