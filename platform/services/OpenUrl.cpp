/*
 * Checks an address and hands it to a launcher: one passed in by the caller, or systemLaunch,
 * which uses the browser's window.open or SDL. Both openUrl forms meet in the two-argument one, so
 * no address reaches a launcher before isWebAddress accepts it.
 */
#include "services/OpenUrl.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Popup blockers make window.open return null; that counts as not opened.
// clang-format off
EM_JS(int, vantrel_open_window, (const char* url), {
  try {
    return window.open(UTF8ToString(url), "_blank") ? 1 : 0;
  } catch (e) {
    console.warn("openUrl: " + e);
    return 0;
  }
});
// clang-format on
#else
#include <SDL.h>
#endif

namespace services {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  // std::equal reads as many characters of text as prefix has, so a shorter text must be turned
  // away first.
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

#ifndef __EMSCRIPTEN__
// Headless runs (tests, scenario dumps) have nobody to show a browser to.
bool headless() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL names no driver until video is initialised; the environment's choice is consulted then.
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
#endif

bool systemLaunch(const std::string& url) {
#ifdef __EMSCRIPTEN__
  return vantrel_open_window(url.c_str()) == 1;
#else
  if (headless()) {
    core::trace("openUrl: headless run, not opening " + url);
    // Reported as opened, so callers take the same path as with a real browser.
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    core::trace("openUrl: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
#endif
}

}  // namespace

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  // Compared as unsigned, since UTF-8 bytes above 0x7f can be negative as char and would count as
  // control characters.
  return std::none_of(url.begin(), url.end(), [](char c) { return (unsigned char)c <= 0x20 || c == 0x7f; });
}

bool openUrl(const std::string& url) { return openUrl(url, systemLaunch); }

bool openUrl(const std::string& url, const UrlLauncher& launch) {
  if (!isWebAddress(url)) {
    core::trace("openUrl: refused \"" + url + "\" (only http:// and https:// addresses are opened)");
    return false;
  }
  return launch(url);
}

}  // namespace services
