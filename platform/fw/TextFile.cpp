#include "fw/TextFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fw {

bool writeTextAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // Not opened: nothing of ours to clean up (the name may even be someone's folder).
    if (!out.is_open()) return false;
    out.write(text.data(), std::streamsize(text.size()));
    out.close();  // the last bytes reach the file here: a full disk shows now
    if (!out) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace fw
