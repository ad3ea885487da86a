/*
 * Checks which folder userDataDir picks for given environment variables, and which names
 * isAssetName accepts. The first test walks a table, and a scoped guard installs each row's
 * variables before the call and puts the old ones back after it. The environment belongs to the
 * whole process, so the rows must run one at a time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/Paths.h"

namespace {

// Sets HOME and XDG_DATA_HOME for one case (null: unset) and restores them.
class DataEnvironment {
 public:
  DataEnvironment(const char* home, const char* xdg) {
    for (auto& [name, value] : saved_) {
      // Copied into a string before set() runs, because setenv may invalidate the pointer getenv
      // gave.
      if (const char* now = std::getenv(name.c_str())) value = now;
    }
    set("HOME", home);
    set("XDG_DATA_HOME", xdg);
  }
  ~DataEnvironment() {
    // An empty optional means the variable was unset, which differs from set to "", so it is unset
    // again.
    for (auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
  }

 private:
  static void set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_ = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
};

}  // namespace

// Without an absolute home there is no data folder at all: never a shared one
// such as /tmp/vantrel, which another user of the machine could make first.
TEST(Paths, TheDataFolderComesOnlyFromAbsoluteSettings) {
  const std::string base = testing::TempDir() + "vantrel-paths";
  const std::string home = base + "/home", xdg = base + "/xdg";
  struct Case {
    const char* home;
    const char* xdg;
    std::optional<std::string> folder;
  };
  // The rows borrow the characters of `home` and `xdg`, so both strings must outlive the table.
  const std::vector<Case> cases = {
      {home.c_str(), xdg.c_str(), xdg + "/vantrel"},
      {home.c_str(), nullptr, home + "/.local/share/vantrel"},
      {home.c_str(), "", home + "/.local/share/vantrel"},
      {home.c_str(), "relative/data", home + "/.local/share/vantrel"},
      {nullptr, xdg.c_str(), xdg + "/vantrel"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {nullptr, "relative/data", std::nullopt},
      {"relative/home", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)") +
                 " XDG_DATA_HOME=" + (c.xdg ? c.xdg : "(unset)"));
    DataEnvironment env(c.home, c.xdg);
    auto folder = core::userDataDir();
    // Stops the test on a mismatch, so `*c.folder` below is never read from an empty optional.
    ASSERT_EQ(folder.has_value(), c.folder.has_value());
    if (folder) {
      EXPECT_EQ(folder->string(), *c.folder);
      EXPECT_TRUE(std::filesystem::is_directory(*folder));
    }
  }
  std::filesystem::remove_all(base);
  // Had a relative setting been followed, its folder would have appeared under the working
  // directory.
  EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST(Paths, NamesFromDataFilesStayInsideTheAssetFolder) {
  struct Case {
    const char* name;
    bool accepted;
  };
  // What counts is the depth along the way: "images/../../x" goes 1, 0, -1 and is refused, while
  // "fonts/../images/board.png" never drops below 0.
  const Case cases[] = {
      {"images/board.png", true},
      {"fonts/../images/board.png", true},
      {"./config.json", true},
      {"/etc/passwd", false},
      {"/dev/zero", false},
      {"../lib/config.json", false},
      {"images/../../x", false},
      {"..", false},
      {".", false},
      {"", false},
      {"images/./../..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(core::isAssetName(c.name), c.accepted) << c.name;
}
