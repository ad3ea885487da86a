#pragma once
// The game's outside identifiers and addresses, and how the service stand-ins
// behave, from lib/config.json. A missing or broken file, a missing key or a
// bad value is traced and replaced by the built-in default of the same name.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace services {

// The values a number in the file may take; anything else (NaN too) is refused.
struct NumberRange {
  double min;
  double max;
  bool holds(double value) const { return value >= min && value <= max; }
};

// The web edition waits on the card, so it must end in a time a player waits.
inline constexpr NumberRange kAdvertCardSecondsRange{0, 60};

// Every text the game takes from the file is at most this many characters: a
// longer one (a notice of megabytes would be laid out into one huge image) is
// refused like any bad value. The file itself is read only up to a size.
inline constexpr std::size_t kMaxConfigTextLength = 256;
inline constexpr std::size_t kMaxConfigBytes = 1u << 20;

enum class ServicesMode {
  Offline,  // connecting fails, nothing is posted (the default)
  Local,    // connects; a local leaderboard, posts complete
};

struct Config {
  std::string gameId = "5e1a7c3f9b2d4068";         // 16 hexadecimal digits
  std::string leaderboardId = "c84f0a2e6d1b7395";  // 16 hexadecimal digits
  std::string adUnitId = "vantrel-device-interstitial";
  std::string makerSite = "https://maker.example/";
  std::string makerSocialPage = "https://social.example/vantrelgames";
  std::string deviceStorePage = "https://apps.example/vantrel";
  std::string adFreeStorePage = "https://apps.example/vantrel-ad-free";
  std::string contextMenuNotice = "\u00a9 Vantrel Games";
  std::string contextMenuAddress = "maker.example";
  ServicesMode servicesMode = ServicesMode::Offline;
  double advertCardSeconds = 3;
  std::string interstitialSequence = "success";

  // core::assetPath("config.json").
  static Config load();
  static Config load(const std::filesystem::path& file);
  // Takes each valid key of `record` over the defaults.
  static Config fromJson(const nlohmann::json& record);

  // Whether `url` is one of the pages above: the only pages the game opens.
  bool isConfiguredPage(const std::string& url) const;
};

bool isHexIdentifier(const std::string& text);  // exactly 16 hexadecimal digits
std::string_view toString(ServicesMode mode);

}  // namespace services
