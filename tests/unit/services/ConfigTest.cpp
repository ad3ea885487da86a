/*
 * Checks how Config is read from a file or a JSON record, measuring the outcome against a
 * default-constructed Config instead of repeating its values. Both sides are turned into JSON with
 * the same keys, so one comparison shows that a rejected value left its neighbours alone.
 * Complaints are read from standard error, captured around the call, and an empty trace means the
 * record was taken without objection. The file tests write their inputs under the temporary
 * directory and remove them afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/Config.h"

namespace fs = std::filesystem;
using nlohmann::json;
using services::Config;

namespace {

// The mode is spelled out as "offline" instead of being read from the default Config, so comparing
// with asJson also pins the built-in mode.
json defaultsAsJson() {
  Config d;
  return {{"gameId", d.gameId},
          {"leaderboardId", d.leaderboardId},
          {"adUnitId", d.adUnitId},
          {"makerSite", d.makerSite},
          {"makerSocialPage", d.makerSocialPage},
          {"deviceStorePage", d.deviceStorePage},
          {"adFreeStorePage", d.adFreeStorePage},
          {"contextMenuNotice", d.contextMenuNotice},
          {"contextMenuAddress", d.contextMenuAddress},
          {"servicesMode", "offline"},
          {"advertCardSeconds", d.advertCardSeconds},
          {"interstitialSequence", d.interstitialSequence}};
}

// Starts from the defaults and overwrites each key. A new Config field needs a line both here and
// in defaultsAsJson: if it is added only there, this record keeps the default value and a wrong
// one goes unnoticed.
json asJson(const Config& c) {
  json j = defaultsAsJson();
  j["gameId"] = c.gameId;
  j["leaderboardId"] = c.leaderboardId;
  j["adUnitId"] = c.adUnitId;
  j["makerSite"] = c.makerSite;
  j["makerSocialPage"] = c.makerSocialPage;
  j["deviceStorePage"] = c.deviceStorePage;
  j["adFreeStorePage"] = c.adFreeStorePage;
  j["contextMenuNotice"] = c.contextMenuNotice;
  j["contextMenuAddress"] = c.contextMenuAddress;
  j["servicesMode"] = services::toString(c.servicesMode);
  j["advertCardSeconds"] = c.advertCardSeconds;
  j["interstitialSequence"] = c.interstitialSequence;
  return j;
}

struct Captured {
  Config config;
  std::string trace;
};

// Googletest allows one capture of standard error at a time, so a caller must not have its own
// open. Reading the captured text also ends the capture.
Captured fromJson(const json& record) {
  testing::internal::CaptureStderr();
  Config c = Config::fromJson(record);
  return {c, testing::internal::GetCapturedStderr()};
}

}  // namespace

TEST(Config, TheShippedFileLoadsCleanlyAndMatchesTheBuiltInDefaults) {
  testing::internal::CaptureStderr();
  Config loaded = Config::load(fs::path(VANTREL_ASSET_DIR) / "config.json");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(asJson(loaded), defaultsAsJson());
  // Equality with the defaults would still hold if the file and the defaults shared the same
  // malformed identifier, so the form is checked separately.
  EXPECT_TRUE(services::isHexIdentifier(loaded.gameId));
  EXPECT_TRUE(services::isHexIdentifier(loaded.leaderboardId));
}

TEST(Config, AMissingOrBrokenFileGivesTheDefaults) {
  const fs::path broken = fs::temp_directory_path() / "vantrel-config-broken.json";
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // load. It breaks off after a complete "local" entry, and the expected mode is still "offline":
  // nothing read before the error may be kept.
  std::ofstream(broken) << "{\"servicesMode\": \"local\",";
  const fs::path folder = fs::temp_directory_path() / "vantrel-config-folder.json";
  // A directory passes an existence check but cannot be read as a file.
  fs::create_directories(folder);
  for (const fs::path& file : {fs::temp_directory_path() / "vantrel-no-such-config.json", broken, folder}) {
    SCOPED_TRACE(file.string());
    testing::internal::CaptureStderr();
    Config c = Config::load(file);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("config:"), std::string::npos);
    EXPECT_EQ(asJson(c), defaultsAsJson());
  }
  fs::remove(broken);
  fs::remove(folder);
  // An array is valid JSON but has no keys to look up, so it must give the defaults as well.
  EXPECT_EQ(asJson(fromJson(json::array({1})).config), defaultsAsJson());
}

TEST(Config, GoodValuesAreTakenAndIdentifiersLowerCased) {
  json record = defaultsAsJson();
  record["servicesMode"] = "local";
  record["gameId"] = "ABCDEF0123456789";
  record["advertCardSeconds"] = 0.5;
  record["interstitialSequence"] = "showing-fails";
  record["makerSite"] = "http://other.example/path";
  auto [c, trace] = fromJson(record);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(c.servicesMode, services::ServicesMode::Local);
  EXPECT_EQ(c.gameId, "abcdef0123456789");
  EXPECT_EQ(c.advertCardSeconds, 0.5);
  EXPECT_EQ(c.interstitialSequence, "showing-fails");
  EXPECT_EQ(c.makerSite, "http://other.example/path");
}

TEST(Config, EachBadValueFallsBackOnItsOwnWithATrace) {
  // The identifiers here have 15 digits, 17 digits and a "g" among 16, so length and alphabet are
  // tested apart. The long notice and address have 257 characters, one above the accepted 256.
  const std::vector<std::pair<std::string, json>> bad = {
      {"gameId", "5e1a7c3f9b2d406"},
      {"gameId", "5e1a7c3f9b2d4068a"},
      {"leaderboardId", "g84f0a2e6d1b7395"},
      {"leaderboardId", 12345},
      {"adUnitId", ""},
      {"makerSite", "javascript:alert(1)"},
      {"makerSocialPage", "file:///etc/passwd"},
      {"deviceStorePage", "ftp://apps.example/"},
      {"adFreeStorePage", nullptr},
      {"contextMenuNotice", 7},
      {"servicesMode", "online"},
      {"servicesMode", true},
      {"advertCardSeconds", -1},
      {"advertCardSeconds", "3"},
      {"advertCardSeconds", 1e308},
      {"advertCardSeconds", 60.001},
      {"advertCardSeconds", -0.001},
      {"interstitialSequence", "sometimes"},
      {"contextMenuNotice", std::string(257, 'x')},
      {"contextMenuNotice", std::string(4'000'000, 'x')},
      {"contextMenuAddress", std::string(129, 'x') + std::string(128, 'y')},
      {"adUnitId", std::string(300, 'a')},
      {"makerSite", "https://maker.example/" + std::string(256, 'p')},
  };
  for (const auto& [key, value] : bad) {
    SCOPED_TRACE(key + " = " + value.dump().substr(0, 60));
    json record = defaultsAsJson();
    // The mode is set to "local", which is not the default, so that it shows whether the rest of
    // the record survived. If one bad value threw the whole record away, the mode would come back
    // as "offline".
    record["servicesMode"] = key == "servicesMode" ? value : json("local");
    record[key] = value;
    auto [c, trace] = fromJson(record);
    EXPECT_NE(trace.find("\"" + key + "\""), std::string::npos) << trace;
    // The row with four million characters needs this limit: the trace has to name the key without
    // repeating the whole value.
    EXPECT_LT(trace.size(), 1000u);
    json expected = defaultsAsJson();
    if (key != "servicesMode") expected["servicesMode"] = "local";
    EXPECT_EQ(asJson(c), expected);
  }
}

// Keys are matched with their case, so "adUnitID" does not stand in for "adUnitId". One slip gives
// two complaints, one for the absent key and one for the unexpected one.
TEST(Config, MissingAndUnknownKeysAreTraced) {
  json record = defaultsAsJson();
  record.erase("adUnitId");
  record["adUnitID"] = "typo";
  auto [c, trace] = fromJson(record);
  EXPECT_NE(trace.find("\"adUnitId\" is missing"), std::string::npos) << trace;
  EXPECT_NE(trace.find("unknown key \"adUnitID\""), std::string::npos) << trace;
  EXPECT_EQ(c.adUnitId, Config().adUnitId);
}

TEST(Config, NumbersAreTakenOnlyWithinTheirRange) {
  // The second number is the value expected afterwards. Both ends, 0 and 60, are accepted, while
  // 60.5 and -1e-9 fall back to the default of 3. The array holding 5 is refused instead of being
  // unwrapped.
  const std::vector<std::pair<json, double>> cases = {{0, 0},    {60, 60},   {12.5, 12.5},         {1e308, 3},
                                                      {60.5, 3}, {-1e-9, 3}, {json::array({5}), 3}};
  for (const auto& [value, taken] : cases) {
    SCOPED_TRACE(value.dump());
    json record = defaultsAsJson();
    record["advertCardSeconds"] = value;
    auto [c, trace] = fromJson(record);
    EXPECT_EQ(c.advertCardSeconds, taken);
    // No accepted row uses 3, so that number also marks the rows that must leave a trace.
    if (taken == 3)
      EXPECT_NE(trace.find("(expected a number from 0 to 60)"), std::string::npos) << trace;
    else
      EXPECT_EQ(trace, "");
  }
}

// The reader refuses depth before any value is built, so nothing reaches the
// writer of the trace line (which would recurse once per level).
TEST(Config, AFileNestedTooDeeplyGivesTheDefaults) {
  const fs::path file = fs::temp_directory_path() / "vantrel-config-deep.json";
  // The brackets balance, which leaves depth as the only ground for refusal. The "local" mode
  // ahead of them must be lost too.
  std::ofstream(file) << "{\"servicesMode\": \"local\", \"advertCardSeconds\": " << std::string(200000, '[')
                      << std::string(200000, ']') << "}";
  testing::internal::CaptureStderr();
  Config c = Config::load(file);
  const std::string trace = testing::internal::GetCapturedStderr();
  fs::remove(file);
  EXPECT_NE(trace.find("deeper than"), std::string::npos) << trace;
  EXPECT_EQ(asJson(c), defaultsAsJson());
}

TEST(Config, TextsUpToTheCapAreTakenWholeCountedInCharacters) {
  json record = defaultsAsJson();
  // A cap counted in bytes would refuse this text at 512, so it tells the two ways of counting
  // apart.
  std::string accented;
  for (int i = 0; i < 256; ++i) accented += "\u00e9";  // 512 bytes, 256 characters
  record["contextMenuNotice"] = accented;
  record["contextMenuAddress"] = std::string(256, 'a');
  auto [c, trace] = fromJson(record);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(c.contextMenuNotice, accented);
  EXPECT_EQ(c.contextMenuAddress, std::string(256, 'a'));
}

// The config is one of the files the game did not write: a link in its place
// is not followed and a file far above any real config is not read.
TEST(Config, ALinkOrAHugeFileInPlaceOfTheConfigGivesTheDefaults) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("vantrel-config-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path good = folder / "good.json", link = folder / "link.json", huge = folder / "huge.json";
  std::ofstream(good) << "{\"servicesMode\": \"local\"}";
  fs::create_symlink(good, link);
  // The padding alone is as long as the limit, so the JSON around it takes the file over.
  std::ofstream(huge) << "{\"servicesMode\": \"local\", \"contextMenuNotice\": \""
                      << std::string(services::kMaxConfigBytes, 'x') << "\"}";
  // Shows that the link's target loads by itself, so the refusal below can only come from the
  // link.
  EXPECT_EQ(Config::load(good).servicesMode, services::ServicesMode::Local);
  for (const fs::path& file : {link, huge}) {
    SCOPED_TRACE(file.string());
    testing::internal::CaptureStderr();
    Config c = Config::load(file);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("config: cannot read"), std::string::npos);
    EXPECT_EQ(asJson(c), defaultsAsJson());
  }
  fs::remove_all(folder);
}
