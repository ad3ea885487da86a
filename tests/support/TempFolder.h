#pragma once
// A fresh folder under the system's temporary folder for one test or run,
// removed afterwards unless kept for a look. Each has a name of its own, so
// tests that run at the same time never share one.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

struct TempFolder {
  std::filesystem::path path;  // empty when the folder could not be made

  explicit TempFolder(const std::string& prefix = "vantrel-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!kept_ && !path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool made() const { return !path.empty(); }
  void keep() { kept_ = true; }

 private:
  bool kept_ = false;
};

// One folder for the whole test process, removed when it ends: files a test
// writes for itself never meet another process's, however many run at once.
inline const std::filesystem::path& processTempFolder() {
  static const TempFolder folder("vantrel-process");
  return folder.path;
}

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
