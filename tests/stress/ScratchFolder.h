/*
 * Gives a run its own uniquely named temporary folder, tied to an object's lifetime, plus helpers
 * that read and write whole files as raw bytes.
 */
#pragma once
// A fresh folder under /tmp for one stress run, removed afterwards unless the
// run asks to keep it for a look.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace stress {

class ScratchFolder {
 public:
  // mkdtemp fills in the X's in place. If it fails, path_ stays empty and made() is false.
  explicit ScratchFolder(const std::string& run) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vantrel-" + run + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!keep_ && !path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  void keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

// A file that cannot be opened reads as "".
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace stress
