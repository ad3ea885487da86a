/*
 * Builds paths from environment variables, with fixed browser folders or compile-time defaults
 * behind them, and tests names read from data. The variables are looked up again at each call, so
 * nothing is cached here. The joining functions do not test the name they get; isAssetName is a
 * separate test on the text alone and never touches the disk.
 */
#include "core/Paths.h"

#include <cstdlib>
#include <system_error>

#ifndef VANTREL_DEFAULT_ASSET_DIR
#define VANTREL_DEFAULT_ASSET_DIR "lib"
#endif
#ifndef VANTREL_DEFAULT_FINER_ASSET_DIR
#define VANTREL_DEFAULT_FINER_ASSET_DIR "finer"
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

// An absolute `name` would replace the folder in this join rather than extend it, hence the root
// test in isAssetName.
std::filesystem::path assetPath(const std::string& name) { return assetDir() / name; }

std::filesystem::path finerAssetPath(int scale, const std::string& name) {
  std::filesystem::path root;
  if (const char* env = std::getenv("VANTREL_FINER_ASSETS"); env && *env) {
    root = env;
  } else {
#ifdef __EMSCRIPTEN__
    root = "/finer";
#else
    root = VANTREL_DEFAULT_FINER_ASSET_DIR;
#endif
  }
  return root / (std::to_string(scale) + "x") / name;
}

bool isAssetName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  const std::filesystem::path path(name);
  if (path.has_root_path()) return false;
  const std::filesystem::path normal = path.lexically_normal();
  // "a/../b" becomes "b" and passes; "a/../../b" becomes "../b" and is refused, as is "a/..",
  // which becomes ".".
  return !normal.empty() && *normal.begin() != ".." && normal != ".";
}

std::optional<std::filesystem::path> userDataDir() {
  // Only absolute settings count: a relative one would follow the working folder.
  auto absoluteSetting = [](const char* name) -> std::optional<std::filesystem::path> {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path = value;
    if (!path.is_absolute()) return std::nullopt;
    return path;
  };
  std::filesystem::path base;
  if (auto xdg = absoluteSetting("XDG_DATA_HOME")) {
    base = *xdg;
  } else if (auto home = absoluteSetting("HOME")) {
    base = *home / ".local" / "share";
  } else {
    return std::nullopt;
  }
  auto dir = base / "vantrel";
  std::error_code ec;
  // With `ec` a failed creation does not throw; the path is returned either way.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace core
