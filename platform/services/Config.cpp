/*
 * Turns the JSON configuration file into a Config in which a key that is missing or unfit keeps
 * its built-in default. Loading reads the file up to a size limit, parses it and hands the record
 * to fromJson, which starts from a default Config and walks a table with one rule per key. A rule
 * writes its field only after the value has passed its checks, so one bad value costs that key
 * alone. A file that cannot be read or parsed gives the defaults as a whole, and each fallback is
 * traced.
 */
#include "services/Config.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/RegularFile.h"
#include "services/LocalInterstitial.h"
#include "services/OpenUrl.h"
#include "store/JsonText.h"

namespace services {

using nlohmann::json;

namespace {

// A value in a trace line: enough to recognise it, never the whole of a huge one.
std::string shortened(const std::string& dumped) {
  constexpr std::size_t kShown = 80;
  // Counts bytes: a dump of 80 is shown whole, one of 300 as its first 80 followed by "... (300
  // bytes)".
  if (dumped.size() <= kShown) return dumped;
  return dumped.substr(0, kShown) + "... (" + std::to_string(dumped.size()) + " bytes)";
}

void reject(const std::string& key, const std::string& why) {
  core::trace("config: \"" + key + "\" " + why + "; using the default");
}

// One reader per key: takes the value into the config and says whether it was
// fit; `expected` says what a fit value is, for the trace of an unfit one.
using KeyReader = std::function<bool(Config&, const json&)>;
struct KeyRule {
  KeyReader read;
  std::string expected;
};

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t characters(const std::string& s) {
  // The top two bits of a continuation byte are 10, so "é" (C3 A9) counts as one: A9 & C0 is 80
  // and is skipped.
  return std::size_t(std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

KeyReader text(std::string Config::*field, bool (*valid)(const std::string&)) {
  return [field, valid](Config& config, const json& value) {
    // The type test has to come first, since get_ref throws on a value that is not a string.
    // Exactly kMaxConfigTextLength characters still pass.
    if (!value.is_string() || characters(value.get_ref<const std::string&>()) > kMaxConfigTextLength ||
        !valid(value.get<std::string>())) {
      return false;
    }
    config.*field = value.get<std::string>();
    return true;
  };
}

// Every number has a range: a value outside it is refused like any other bad value.
KeyReader number(double Config::*field, NumberRange range) {
  return [field, range](Config& config, const json& value) {
    // Integers and fractions both count as numbers; a quoted "3" does not.
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!range.holds(number)) return false;
    config.*field = number;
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
    // Either case is accepted but lower case is stored, so "5E1A..." and "5e1a..." give the same
    // identifier. The unsigned char parameter matters because tolower is undefined for negative
    // values.
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    config.*field = id;
    return true;
  };
}

std::string rangeText(NumberRange range) {
  auto plain = [](double v) {
    std::string s = std::to_string(v);
    // 60 arrives as "60.000000" and is cut to "60."; the point stops the cut before the zero of 60
    // itself, and is then dropped. 2.5 becomes "2.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "a number from " + plain(range.min) + " to " + plain(range.max);
}

// Built on the first call and shared by both loops of fromJson. A new setting needs a row here:
// without one its key is traced as unknown and the field stays at its default.
const std::map<std::string, KeyRule>& readers() {
  static const std::string address = "an http or https address";
  static const std::map<std::string, KeyRule> table = {
      {"gameId", {hexIdentifier(&Config::gameId), "16 hexadecimal digits"}},
      {"leaderboardId", {hexIdentifier(&Config::leaderboardId), "16 hexadecimal digits"}},
      {"adUnitId", {text(&Config::adUnitId, nonEmpty), "a non-empty text of at most 256 characters"}},
      {"makerSite", {text(&Config::makerSite, webAddress), address}},
      {"makerSocialPage", {text(&Config::makerSocialPage, webAddress), address}},
      {"deviceStorePage", {text(&Config::deviceStorePage, webAddress), address}},
      {"adFreeStorePage", {text(&Config::adFreeStorePage, webAddress), address}},
      {"contextMenuNotice", {text(&Config::contextMenuNotice, anyText), "a text of at most 256 characters"}},
      {"contextMenuAddress", {text(&Config::contextMenuAddress, anyText), "a text of at most 256 characters"}},
      {"interstitialSequence", {text(&Config::interstitialSequence, knownSequence), "a script name"}},
      {"servicesMode",
       {[](Config& config, const json& value) {
          // A JSON value that is not a string compares unequal to both names and so ends in the
          // refusal; the comparison is case-sensitive.
          if (value == "offline") {
            config.servicesMode = ServicesMode::Offline;
          } else if (value == "local") {
            config.servicesMode = ServicesMode::Local;
          } else {
            return false;
          }
          return true;
        },
        "\"offline\" or \"local\""}},
      {"advertCardSeconds",
       {number(&Config::advertCardSeconds, kAdvertCardSecondsRange), rangeText(kAdvertCardSecondsRange)}},
  };
  return table;
}

}  // namespace

bool isHexIdentifier(const std::string& text) {
  return text.size() == 16 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool Config::isConfiguredPage(const std::string& url) const {
  // The match is exact, so a missing final slash is enough to fail. The empty test keeps an empty
  // url from matching a page field that is itself empty.
  return !url.empty() &&
         (url == makerSite || url == makerSocialPage || url == deviceStorePage || url == adFreeStorePage);
}

std::string_view toString(ServicesMode mode) { return mode == ServicesMode::Local ? "local" : "offline"; }

Config Config::fromJson(const json& record) {
  Config config;
  // Without this check an array such as [1, 2] would be traced as lacking every key and having
  // unknown keys "0" and "1".
  if (!record.is_object()) {
    core::trace("config: the file does not hold a JSON record; using the built-in defaults");
    return config;
  }
  for (const auto& [key, rule] : readers()) {
    auto it = record.find(key);
    if (it == record.end()) {
      reject(key, "is missing");
    } else if (!rule.read(config, *it)) {
      reject(key, "has an unusable value " + shortened(it->dump()) + " (expected " + rule.expected + ")");
    }
  }
  for (const auto& [key, value] : record.items()) {
    if (!readers().count(key)) core::trace("config: unknown key \"" + key + "\" ignored");
  }
  return config;
}

Config Config::load() { return load(core::assetPath("config.json")); }

Config Config::load(const std::filesystem::path& file) {
  core::FileText read = core::readRegularFile(file, kMaxConfigBytes);
  if (!read.ok()) {
    core::trace("config: cannot read " + file.string() + " (" + read.problem + "); using the built-in defaults");
    return {};
  }
  const std::string& text = read.text;
  store::ParsedJson parsed = store::parseJsonText(text);
  if (!parsed.ok()) {
    core::trace("config: " + file.string() + " " + parsed.problem + "; using the built-in defaults");
    return {};
  }
  return fromJson(parsed.value);
}

}  // namespace services
