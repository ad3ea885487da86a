#pragma once
// Where the program finds its assets and where it keeps the player's data.
#include <filesystem>
#include <optional>
#include <string>

namespace core {

// The asset folder (lib/): $VANTREL_ASSETS if set, else the folder compiled in,
// else "lib" beside the executable. In the browser, "/lib" of the packaged files.
std::filesystem::path assetDir();
std::filesystem::path assetPath(const std::string& name);

// The pictures of lib/ drawn `scale` times finer (2, 4), under the same names:
// $VANTREL_FINER_ASSETS/<scale>x if set, else the build's own (the build draws
// them); in the browser "/finer/<scale>x", filled by the page's package for the
// scale it shows at. Names without a finer picture are not there.
std::filesystem::path finerAssetPath(int scale, const std::string& name);

// Whether a name read from a data file stays inside the asset folder: not
// empty, not absolute, and not climbing out once "." and ".." are resolved.
bool isAssetName(const std::string& name);

// The user's data folder for this game: $XDG_DATA_HOME/vantrel, or
// $HOME/.local/share/vantrel; a relative XDG_DATA_HOME is ignored. Created when
// missing. None without an absolute HOME: there is no shared fallback (a folder
// in /tmp could be made first by anyone on the machine).
std::optional<std::filesystem::path> userDataDir();

}  // namespace core
