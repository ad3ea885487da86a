#pragma once
// Where the program finds its assets and where it keeps the player's data.
#include <filesystem>
#include <string>

namespace core {

// The asset folder (lib/): $VANTREL_ASSETS if set, else the folder compiled in,
// else "lib" beside the executable. In the browser, "/lib" of the packaged files.
std::filesystem::path assetDir();
std::filesystem::path assetPath(const std::string& name);

// The user's data folder for this game: $XDG_DATA_HOME/vantrel, or
// ~/.local/share/vantrel. Created when missing.
std::filesystem::path userDataDir();

}  // namespace core
