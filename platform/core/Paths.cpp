#include "core/Paths.h"

#include <cstdlib>
#include <system_error>

#ifndef VANTREL_DEFAULT_ASSET_DIR
#define VANTREL_DEFAULT_ASSET_DIR "lib"
#endif

namespace core {

std::filesystem::path assetDir() {
  if (const char* env = std::getenv("VANTREL_ASSETS"); env && *env) return env;
#ifdef __EMSCRIPTEN__
  return "/lib";
#else
  return VANTREL_DEFAULT_ASSET_DIR;
#endif
}

std::filesystem::path assetPath(const std::string& name) { return assetDir() / name; }

std::filesystem::path userDataDir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  auto dir = base / "vantrel";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace core
