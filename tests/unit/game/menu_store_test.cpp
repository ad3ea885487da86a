// The menu's store rules: the first-run defaults go only into an empty store,
// every entry copies the settings into the dictionary, and every option click
// writes the whole option set back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "menu/MenuOptions.h"
#include "menu/MenuStore.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace {

using nlohmann::json;

class MenuStoreTest : public ::testing::Test {
 protected:
  MenuStoreTest() { GlobalVars::vars.clear(); }
  ~MenuStoreTest() override { GlobalVars::vars.clear(); }
  // A fresh handle on what is saved, as the next run would open it.
  std::shared_ptr<store::SharedObject> open() {
    registry = std::make_unique<store::Registry>(std::make_shared<store::FileBackend>(dir));
    return registry->getLocal(menuStore::kStoreName);
  }
  void save(const std::string& text) { std::ofstream(dir / "drennikOsData.json") << text; }
  TempFolder folder{"vantrel-menu-store"};
  const std::filesystem::path dir = folder.path;
  std::unique_ptr<store::Registry> registry;
};

TEST_F(MenuStoreTest, AnEmptyStoreGetsTheEditionsDefaultsOnce) {
  const json web = {{"effects", true},
                    {"antialiasing", true},
                    {"hints", true},
                    {"cuehint", true},
                    {"highScore", 0},
                    {"achievements", nullptr},
                    {"sterioReverse", false},
                    {"firstRun", true},
                    {"allAchievedFirsttime", false},
                    {"personalBestCount", 0},
                    {"environmentalSound", true}};
  json device = web;
  device.erase("effects");
  device["vibrate"] = true;
  device["inputTouchCue"] = false;
  device["highScoreSurvival"] = 0;
  device["showHowTo"] = {0, 0, 0};
  for (const bool isWeb : {true, false}) {
    SCOPED_TRACE(isWeb ? "web" : "device");
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    EXPECT_TRUE(menuStore::writeDefaultsIfEmpty(*so, isWeb));
    EXPECT_EQ(open()->data(), isWeb ? web : device);  // flushed
    // The second entry finds data: nothing is written again.
    so = open();
    so->set(storeKeys::firstRun, false);
    EXPECT_FALSE(menuStore::writeDefaultsIfEmpty(*so, isWeb));
    EXPECT_FALSE(so->get(storeKeys::firstRun).get<bool>());
  }
}

TEST_F(MenuStoreTest, AStoreWithAnyDataIsUsedAsItIs) {
  save(R"({"highScore": 1200, "firstRun": false})");
  auto so = open();
  EXPECT_FALSE(menuStore::writeDefaultsIfEmpty(*so, true));
  EXPECT_EQ(so->data(), json({{"highScore", 1200}, {"firstRun", false}}));
  menuStore::copyIntoDictionary(*so, true);
  // Missing keys stay missing and read as off: no aim line, no menu music.
  const keys::Key* const missing[] = {&keys::effects,     &keys::antialiasing,  &keys::hints,
                                      &keys::cuehint,     &keys::sterioReverse, &keys::environmentalSound,
                                      &keys::achievements};
  for (const keys::Key* key : missing) {
    EXPECT_FALSE(key->isSet()) << key->name;
    EXPECT_FALSE(key->on()) << key->name;
  }
  EXPECT_EQ(keys::highScore.value(), Value(1200));
  // The first-run flags are read from the store where needed, never copied.
  for (const char* key : {storeKeys::firstRun, storeKeys::allAchievedFirsttime, storeKeys::personalBestCount})
    EXPECT_EQ(GlobalVars::vars.entries().count(key), 0u) << key;
}

TEST_F(MenuStoreTest, ADamagedStoreStartsAgainFromTheDefaults) {
  save("{\"highScore\": 12");  // cut off mid-write by an older build
  auto so = open();
  EXPECT_TRUE(menuStore::writeDefaultsIfEmpty(*so, true));
  EXPECT_EQ(open()->get(storeKeys::firstRun), json(true));
  // The damaged save is kept aside, not lost.
  int aside = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    aside += f.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(aside, 1);
}

TEST_F(MenuStoreTest, EveryEntryCopiesTheEditionsKeys) {
  struct Case {
    bool web;
    std::vector<const keys::Key*> copied, notCopied;
  };
  const std::vector<Case> cases = {
      {true,
       {&keys::effects, &keys::antialiasing, &keys::hints, &keys::cuehint, &keys::highScore, &keys::sterioReverse,
        &keys::environmentalSound},
       {&keys::vibrate, &keys::inputTouchCue, &keys::highScoreSurvival, &keys::showHowTo,
        &keys::survivalInitialChance}},
      {false,
       {&keys::vibrate, &keys::antialiasing, &keys::hints, &keys::cuehint, &keys::inputTouchCue, &keys::highScore,
        &keys::sterioReverse, &keys::environmentalSound, &keys::highScoreSurvival, &keys::showHowTo},
       {&keys::effects}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.web ? "web" : "device");
    GlobalVars::vars.clear();
    keys::survivalInitialChance.assign(c.web ? Value() : Value(2));  // left over from a game
    keys::debugMode.set(true);
    keys::boardMode.set(1);
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    const json everything = {{"effects", 1},
                             {"vibrate", 1},
                             {"antialiasing", 1},
                             {"hints", 1},
                             {"cuehint", 1},
                             {"inputTouchCue", 1},
                             {"highScore", 7},
                             {"sterioReverse", 1},
                             {"environmentalSound", 1},
                             {"highScoreSurvival", 9},
                             {"showHowTo", {1, 0, 1}},
                             {"debugMode", true}};
    for (const auto& [k, v] : everything.items()) so->set(k, v);
    menuStore::copyIntoDictionary(*so, c.web);
    for (const keys::Key* key : c.copied) EXPECT_EQ(key->value(), Value(so->get(key->name))) << key->name;
    for (const keys::Key* key : c.notCopied) EXPECT_FALSE(key->isSet()) << key->name;
    EXPECT_EQ(keys::debugMode.value(), Value(false));  // whatever the store says
    EXPECT_EQ(keys::boardMode.value(), Value(1));      // the last choice of the run stays
    if (!c.web) {
      EXPECT_EQ(keys::survivalInitialChance.value(), Value(5));
      EXPECT_EQ(keys::survivalUnlocaked.value(), Value(true));
      EXPECT_EQ(keys::showHowTo.get(), json({1, 0, 1}));
    }
  }
}

// The saved file is compared whole with what the player set, so an option
// left out of the written set shows as a choice lost.
TEST_F(MenuStoreTest, AnOptionChangeWritesTheWholeOptionSetAndNothingElse) {
  // What the test sets: aim line and "Use cue to aim" on, score pops off; the rest unset.
  const json kept = {{"highScore", 3000}, {"firstRun", false}};
  const json web = {{"effects", false}, {"antialiasing", false},  {"hints", false},
                    {"cuehint", true},  {"sterioReverse", false}, {"environmentalSound", false}};
  const json device = {{"vibrate", false},
                       {"antialiasing", false},
                       {"hints", false},
                       {"cuehint", true},
                       {"inputTouchCue", true},
                       {"sterioReverse", false},
                       {"environmentalSound", false},
                       {"showHowTo", {1, 1, 1}}};
  for (const bool isWeb : {true, false}) {
    SCOPED_TRACE(isWeb ? "web" : "device");
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    so->set(keys::highScore.name, 3000);
    so->set(storeKeys::firstRun, false);
    GlobalVars::vars.clear();
    keys::cuehint.set(true);
    keys::inputTouchCue.set(true);  // a device option: the web stores nothing of it
    keys::hints.set(false);
    keys::showHowTo.set(json({1, 1, 1}));
    menuOptions::writeOptions(*so, isWeb);
    json expected = kept;
    expected.update(isWeb ? web : device);
    EXPECT_EQ(json::parse(readText(dir / "drennikOsData.json")), expected);
  }
}

TEST(MenuOptions, IntroHelpShowsOnWhileAnyTutorialPartIsToCome) {
  struct Case {
    Value flags;
    bool on;
  };
  const std::vector<Case> cases = {{Value(json({0, 0, 0})), true},  {Value(json({1, 0, 1})), true},
                                   {Value(json({1, 1, 1})), false}, {Value(), true},
                                   {Value(json({1, 1})), true},     {Value("yes"), true}};
  for (const Case& c : cases) {
    GlobalVars::vars.clear();
    keys::showHowTo.assign(c.flags);
    EXPECT_EQ(menuOptions::introHelpOn(), c.on) << c.flags.data().dump();
  }
  GlobalVars::vars.clear();
}

TEST(MenuOptions, EachEditionListsItsBoxesInBuildOrder) {
  std::vector<std::string> web, device;
  for (const auto& o : menuOptions::forEdition(true)) web.push_back(o.box + ":" + o.key->name);
  for (const auto& o : menuOptions::forEdition(false)) device.push_back(o.box + ":" + o.key->name);
  // The order matters as well as the pairing, since the menu tests pick boxes by position: index 3
  // is "optChk4" in both editions, and index 7 is "optChk8" on the device, where "optChk7" comes
  // before "optChk5".
  EXPECT_EQ(web, (std::vector<std::string>{"optChk1:effects", "optChk2:antialiasing", "optChk3:hints",
                                           "optChk4:cuehint", "optChk5:sterioReverse", "optChk6:environmentalSound"}));
  EXPECT_EQ(device, (std::vector<std::string>{"optChk1:vibrate", "optChk2:antialiasing", "optChk3:hints",
                                              "optChk4:cuehint", "optChk7:inputTouchCue", "optChk5:sterioReverse",
                                              "optChk6:environmentalSound", "optChk8:showHowTo"}));
}

}  // namespace

// A record no game can reach (an edited or damaged store) is copied in as
// missing: it must neither show as a negative score nor stand unbeatable.
TEST_F(MenuStoreTest, StoredRecordsOutOfTheGamesRangeAreCopiedAsMissing) {
  struct Case {
    json stored;
    bool kept;
  };
  const Case cases[] = {
      {0, true},
      {1200, true},
      {1e9, true},
      {1e308, false},
      {9223372036854775807LL, false},
      {18446744073709551615ULL, false},
      {-1, false},
      {1e9 + 1, false},
      {"1200", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    save(json({{keys::highScore.name, c.stored}, {keys::highScoreSurvival.name, c.stored}}).dump());
    auto so = open();
    menuStore::copyIntoDictionary(*so, false);
    for (const keys::Number* key : {&keys::highScore, &keys::highScoreSurvival}) {
      const Value copied = key->value();
      EXPECT_EQ(copied.isEmpty(), !c.kept) << key->name;
      if (c.kept) {
        EXPECT_EQ(copied.number(), c.stored.get<double>()) << key->name;
      }
    }
  }
}

TEST(StoredNumbers, ACountOutOfRangeCountsAsNone) {
  const std::pair<json, int> cases[] = {
      {json(), 0},       {3, 3},  {1e9, 1000000000}, {1e308, 0}, {-5, 0}, {"3", 0}, {18446744073709551615ULL, 0},
      {2147483647.0, 0}, {2.5, 2}};
  for (const auto& [stored, count] : cases) EXPECT_EQ(storeKeys::storedCount(stored), count) << stored.dump();
}
