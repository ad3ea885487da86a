// The menu's store rules: the first-run defaults go only into an empty store,
// every entry copies the settings into the dictionary, and every option click
// writes the whole option set back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menu/MenuOptions.h"
#include "menu/MenuStore.h"
#include "shell/GlobalVars.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace {

using nlohmann::json;

// Gives each test its own empty directory and an empty GlobalVars dictionary. The dictionary is
// static and would otherwise carry values from one test into the next, so it is cleared both
// before and after.
class MenuStoreTest : public ::testing::Test {
 protected:
  MenuStoreTest() {
    // The process id keeps test processes running side by side apart, and the serial does the same
    // for tests within one process.
    static int serial = 0;
    dir = std::filesystem::temp_directory_path() /
          ("vantrel-menu-store-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // A process id can come round again, so a directory left by an aborted run is emptied before
    // use.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GlobalVars::vars.clear();
  }
  ~MenuStoreTest() override {
    GlobalVars::vars.clear();
    std::filesystem::remove_all(dir);
  }
  // A fresh handle on what is saved, as the next run would open it.
  std::shared_ptr<store::SharedObject> open() {
    // Each call builds a new registry over the same directory, so a test can compare what reached
    // the disk with the handle it wrote through. The assignment also destroys the previous
    // registry.
    registry = std::make_unique<store::Registry>(std::make_shared<store::FileBackend>(dir));
    return registry->getLocal(menuStore::kStoreName);
  }
  // Bypasses the store to plant raw text, valid or not, so it has to run before open(). The
  // temporary stream closes at the end of the statement, which puts the text on disk before the
  // next line runs.
  void save(const std::string& text) { std::ofstream(dir / "drennikOsData.json") << text; }
  std::filesystem::path dir;
  std::unique_ptr<store::Registry> registry;
};

TEST_F(MenuStoreTest, AnEmptyStoreGetsTheEditionsDefaultsOnce) {
  // The comparison below is on the whole object, so a default that is added, dropped or renamed
  // fails the test. Note that "achievements" is present with a null value, which is not the same
  // as a missing key.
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
  // Derived from the web set: 11 keys, less "effects", plus four of the device's own, makes 14.
  json device = web;
  device.erase("effects");
  device["vibrate"] = true;
  device["inputTouchCue"] = false;
  device["highScoreSurvival"] = 0;
  device["showHowTo"] = {0, 0, 0};
  for (const bool isWeb : {true, false}) {
    SCOPED_TRACE(isWeb ? "web" : "device");
    // The first pass leaves a filled file behind, and the device pass needs an empty store again.
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    EXPECT_TRUE(menuStore::writeDefaultsIfEmpty(*so, isWeb));
    EXPECT_EQ(open()->data(), isWeb ? web : device);  // flushed
    // The second entry finds data: nothing is written again.
    so = open();
    // The default is true, so a false that survives the second call proves that the defaults were
    // not written over it.
    so->set("firstRun", false);
    EXPECT_FALSE(menuStore::writeDefaultsIfEmpty(*so, isWeb));
    EXPECT_FALSE(so->get("firstRun").get<bool>());
  }
}

TEST_F(MenuStoreTest, AStoreWithAnyDataIsUsedAsItIs) {
  save(R"({"highScore": 1200, "firstRun": false})");
  auto so = open();
  // Two keys out of the web's eleven are enough to count as data; the gaps are not filled.
  EXPECT_FALSE(menuStore::writeDefaultsIfEmpty(*so, true));
  EXPECT_EQ(so->data(), json({{"highScore", 1200}, {"firstRun", false}}));
  menuStore::copyIntoDictionary(*so, true);
  auto& vars = GlobalVars::vars;
  // Missing keys stay missing and read as off: no aim line, no menu music.
  for (const char* key :
       {"effects", "antialiasing", "hints", "cuehint", "sterioReverse", "environmentalSound", "achievements"}) {
    EXPECT_TRUE(vars.get(key).isEmpty()) << key;
    EXPECT_FALSE(vars.get(key).truthy()) << key;
  }
  EXPECT_EQ(vars.get("highScore"), Value(1200));
  // The first-run flags are read from the store where needed, never copied.
  for (const char* key : {"firstRun", "allAchievedFirsttime", "personalBestCount"}) EXPECT_FALSE(vars.has(key)) << key;
}

TEST_F(MenuStoreTest, ADamagedStoreStartsAgainFromTheDefaults) {
  save("{\"highScore\": 12");  // cut off mid-write by an older build
  auto so = open();
  // A true result means that the unreadable text was treated as an empty store.
  EXPECT_TRUE(menuStore::writeDefaultsIfEmpty(*so, true));
  EXPECT_EQ(open()->get("firstRun"), json(true));
  // The damaged save is kept aside, not lost.
  int aside = 0;
  // Each matching file name adds one. The total must be exactly 1 although the store was opened
  // twice, because the second open finds the good file written in between.
  for (const auto& f : std::filesystem::directory_iterator(dir))
    aside += f.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(aside, 1);
}

TEST_F(MenuStoreTest, EveryEntryCopiesTheEditionsKeys) {
  struct Case {
    bool web;
    std::vector<std::string> copied, notCopied;
  };
  const std::vector<Case> cases = {
      {true,
       {"effects", "antialiasing", "hints", "cuehint", "highScore", "sterioReverse", "environmentalSound"},
       {"vibrate", "inputTouchCue", "highScoreSurvival", "showHowTo", "survivalInitialChance"}},
      {false,
       {"vibrate", "antialiasing", "hints", "cuehint", "inputTouchCue", "highScore", "sterioReverse",
        "environmentalSound", "highScoreSurvival", "showHowTo"},
       {"effects"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.web ? "web" : "device");
    GlobalVars::vars.clear();
    auto& vars = GlobalVars::vars;
    // The device must replace this 2 with 5. The web case starts from an empty value, so its "not
    // copied" check sees whether the call filled it in.
    vars["survivalInitialChance"] = c.web ? Value() : Value(2);  // left over from a game
    vars["debugMode"] = true;
    vars["boardMode"] = 1;
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    // Holds the stored keys of both editions, so a key that stays out of the dictionary was left
    // out by the edition's choice and not because the store lacked it.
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
    for (const auto& key : c.copied) EXPECT_EQ(vars.get(key), Value(so->get(key))) << key;
    for (const auto& key : c.notCopied) EXPECT_TRUE(vars.get(key).isEmpty()) << key;
    EXPECT_EQ(vars.get("debugMode"), Value(false));  // whatever the store says
    EXPECT_EQ(vars.get("boardMode"), Value(1));      // the last choice of the run stays
    if (!c.web) {
      EXPECT_EQ(vars.get("survivalInitialChance"), Value(5));
      // Neither the store nor the cleared dictionary held this key, so the device entry itself
      // sets it.
      EXPECT_EQ(vars.get("survivalUnlocaked"), Value(true));
      EXPECT_EQ(vars.get("showHowTo").data(), json({1, 0, 1}));
    }
  }
}

TEST_F(MenuStoreTest, AnOptionChangeWritesTheWholeOptionSetAndNothingElse) {
  for (const bool web : {true, false}) {
    SCOPED_TRACE(web ? "web" : "device");
    std::filesystem::remove_all(dir / "drennikOsData.json");
    auto so = open();
    // These two are not options; they are here to show that writing the option set leaves other
    // keys alone.
    so->set("highScore", 3000);
    so->set("firstRun", false);
    GlobalVars::vars.clear();
    auto& vars = GlobalVars::vars;
    vars["cuehint"] = true;  // on
    vars["hints"] = false;   // off
    vars["showHowTo"] = json({1, 1, 1});
    menuOptions::writeOptions(*so, web);
    const auto saved = open();
    // The expected value is true for "cuehint" alone: "hints" was set to off, and the remaining
    // options were never put in the dictionary, so they must be saved as false rather than
    // skipped.
    for (const keys::Key* key : menuOptions::storedKeys(web)) {
      const std::string name = key->name;
      if (name == "showHowTo") {
        EXPECT_EQ(saved->get(name), json({1, 1, 1}));
      } else {
        // A missing option is written as off.
        EXPECT_EQ(saved->get(name), json(name == "cuehint")) << name;
      }
    }
    EXPECT_EQ(saved->has("effects"), web);
    EXPECT_EQ(saved->has("vibrate"), !web);
    EXPECT_EQ(saved->get("highScore"), json(3000));
    EXPECT_EQ(saved->get("firstRun"), json(false));
  }
}

TEST(MenuOptions, IntroHelpShowsOnWhileAnyTutorialPartIsToCome) {
  struct Case {
    Value flags;
    bool on;
  };
  // Only three set flags turn the option off. A missing value, a list that is too short such as
  // {1, 1}, and a value that is no list at all read as on.
  const std::vector<Case> cases = {{Value(json({0, 0, 0})), true},  {Value(json({1, 0, 1})), true},
                                   {Value(json({1, 1, 1})), false}, {Value(), true},
                                   {Value(json({1, 1})), true},     {Value("yes"), true}};
  for (const Case& c : cases) {
    GlobalVars::vars.clear();
    GlobalVars::vars["showHowTo"] = c.flags;
    EXPECT_EQ(menuOptions::introHelpOn(), c.on) << c.flags.data().dump();
  }
  // These tests do not use the fixture, so the shared dictionary has to be cleared by hand.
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
