#pragma once
// Opening a web page in a new window (the maker's site, store pages). Only
// http:// and https:// addresses are opened; anything else is refused with a
// trace. Natively through SDL_OpenURL, in the browser through window.open.
#include <functional>
#include <string>
#include <string_view>

namespace services {

// An http or https address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);

// Opens `url`; false when it was refused or could not be opened.
bool openUrl(const std::string& url);

// The same check, then `launch` in place of the system's browser (tests).
using UrlLauncher = std::function<bool(const std::string&)>;
bool openUrl(const std::string& url, const UrlLauncher& launch);

}  // namespace services
