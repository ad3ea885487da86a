#include "services/Config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "core/Log.h"
#include "core/Paths.h"
#include "services/LocalInterstitial.h"
#include "services/OpenUrl.h"

namespace services {

using nlohmann::json;

namespace {

void reject(const std::string& key, const std::string& why) {
  core::trace("config: \"" + key + "\" " + why + "; using the default");
}

// One reader per key: takes the value into the config and says whether it was fit.
using KeyReader = std::function<bool(Config&, const json&)>;

KeyReader text(std::string Config::*field, bool (*valid)(const std::string&)) {
  return [field, valid](Config& config, const json& value) {
    if (!value.is_string() || !valid(value.get<std::string>())) return false;
    config.*field = value.get<std::string>();
    return true;
  };
}

bool anyText(const std::string&) { return true; }
bool nonEmpty(const std::string& s) { return !s.empty(); }
bool webAddress(const std::string& s) { return isWebAddress(s); }
bool knownSequence(const std::string& s) { return interstitialScriptNamed(s).has_value(); }

KeyReader hexIdentifier(std::string Config::*field) {
  return [field](Config& config, const json& value) {
    if (!value.is_string() || !isHexIdentifier(value.get<std::string>())) return false;
    std::string id = value.get<std::string>();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    config.*field = id;
    return true;
  };
}

const std::map<std::string, KeyReader>& readers() {
  static const std::map<std::string, KeyReader> table = {
      {"gameId", hexIdentifier(&Config::gameId)},
      {"leaderboardId", hexIdentifier(&Config::leaderboardId)},
      {"adUnitId", text(&Config::adUnitId, nonEmpty)},
      {"makerSite", text(&Config::makerSite, webAddress)},
      {"makerSocialPage", text(&Config::makerSocialPage, webAddress)},
      {"deviceStorePage", text(&Config::deviceStorePage, webAddress)},
      {"adFreeStorePage", text(&Config::adFreeStorePage, webAddress)},
      {"contextMenuNotice", text(&Config::contextMenuNotice, anyText)},
      {"contextMenuAddress", text(&Config::contextMenuAddress, anyText)},
      {"interstitialSequence", text(&Config::interstitialSequence, knownSequence)},
      {"servicesMode",
       [](Config& config, const json& value) {
         if (value == "offline") {
           config.servicesMode = ServicesMode::Offline;
         } else if (value == "local") {
           config.servicesMode = ServicesMode::Local;
         } else {
           return false;
         }
         return true;
       }},
      {"advertCardSeconds",
       [](Config& config, const json& value) {
         if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) return false;
         config.advertCardSeconds = value.get<double>();
         return true;
       }},
  };
  return table;
}

}  // namespace

bool isHexIdentifier(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool Config::isConfiguredPage(const std::string& url) const {
  return !url.empty() && (url == makerSite || url == makerSocialPage || url == deviceStorePage || url == adFreeStorePage);
}

std::string_view toString(ServicesMode mode) { return mode == ServicesMode::Local ? "local" : "offline"; }

Config Config::fromJson(const json& record) {
  Config config;
  if (!record.is_object()) {
    core::trace("config: the file does not hold a JSON record; using the built-in defaults");
    return config;
  }
  for (const auto& [key, reader] : readers()) {
    auto it = record.find(key);
    if (it == record.end()) {
      reject(key, "is missing");
    } else if (!reader(config, *it)) {
      reject(key, "has an unusable value " + it->dump());
    }
  }
  for (const auto& [key, value] : record.items()) {
    if (!readers().count(key)) core::trace("config: unknown key \"" + key + "\" ignored");
  }
  return config;
}

Config Config::load() { return load(core::assetPath("config.json")); }

Config Config::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    core::trace("config: cannot read " + file.string() + "; using the built-in defaults");
    return {};
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json record = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (record.is_discarded()) {
    core::trace("config: " + file.string() + " is not valid JSON; using the built-in defaults");
    return {};
  }
  return fromJson(record);
}

}  // namespace services
