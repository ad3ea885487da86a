#include <gtest/gtest.h>

#include <memory>

#include "fw/State.h"
#include "shell/GameHost.h"
#include "shell/GameKey.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"

namespace {

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalVars::vars.clear(); }
  void TearDown() override { GlobalVars::vars.clear(); }
};

// Each accessor reads and writes the dictionary under the key's own text, so
// code that still writes the text and code that uses the accessor agree.
TEST_F(KeysTest, AccessorsUseTheKeysText) {
  struct Case {
    const keys::Key& key;
    const char* text;
  } cases[] = {{keys::gamePaused, "gamepaused"},       {keys::contactDispatcher, "ContactDispatcher"},
               {keys::menuTooltip, "_tooltip"},        {keys::physWorld, "physWorld"},
               {keys::eightBallId, "eightBallId"},     {keys::cueShotForce, "cueShotForce"},
               {keys::sterioReverse, "sterioReverse"}, {keys::boardMode, "boardMode"}};
  for (const auto& c : cases) {
    GlobalVars::vars[c.text] = 7;
    EXPECT_TRUE(c.key.on()) << c.text;
    c.key.clear();
    EXPECT_FALSE(GlobalVars::vars.get(c.text)) << c.text;
  }
}

// What a key reads as while unwritten and once written, as the game's readers
// relied on before the accessors: a number reads a boolean as 0/1; the black
// ball's id and the table's scale and radius have their game defaults.
TEST_F(KeysTest, NumbersReadTheirDefaultOnlyWhileUnwritten) {
  struct Case {
    const keys::Number& key;
    double unwritten;
    Value written;
    double reads;
  } cases[] = {{keys::eightBallId, 6, Value(9), 9},     {keys::eightBallId, 6, Value(0), 0},
               {keys::physScale, 30, Value(40), 40},    {keys::radius, 13, Value(12.5), 12.5},
               {keys::cueShotForce, 0, Value(true), 1}, {keys::boardMode, 0, Value("1"), 0}};
  for (const auto& c : cases) {
    c.key.clear();
    EXPECT_EQ(c.key.get(), c.unwritten) << c.key.name;
    c.key.assign(c.written);
    EXPECT_EQ(c.key.get(), c.reads) << c.key.name;
  }
}

TEST_F(KeysTest, FlagsAndDataReadOffAndNullWhileUnwritten) {
  EXPECT_FALSE(keys::cuehint.get());
  EXPECT_FALSE(keys::cuehint.isSet());
  keys::cuehint.set(true);
  EXPECT_TRUE(keys::cuehint.get());
  EXPECT_TRUE(keys::showHowTo.get().is_null());
  keys::showHowTo.set(nlohmann::json::array({1, 0, 1}));
  EXPECT_EQ(keys::showHowTo.get(), nlohmann::json::array({1, 0, 1}));
}

// The number tweens drive (the power gauge) is the dictionary entry itself.
TEST_F(KeysTest, TweenAccessToANumberIsTheEntry) {
  keys::cueShotForce.setter()(42);
  EXPECT_EQ(GlobalVars::vars.get("cueShotForce").number(), 42);
  GlobalVars::vars["cueShotForce"] = 7;
  EXPECT_EQ(keys::cueShotForce.getter()(), 7);
}

struct host final : GameHost {
  using dictionaryBases = std::tuple<GameHost>;
  fw::Game& framework() override { throw 0; }
  Edition edition() const override { return Edition::Web; }
  const services::Config& config() const override { return config_; }
  void handleResize() override {}
  void scaleAndCentre() override {}
  std::unique_ptr<fw::State> newMenuState(rt::BitmapDataPtr) override { return nullptr; }
  bool openPage(const std::string&) override { return false; }
  void addDumpSection(const std::string&, std::function<nlohmann::json()>) override {}
  nlohmann::json dump() const override { return {}; }
  services::Config config_;
};

// One entry, read by the type each layer knows: its own or a base its class
// lists; a base it does not list stays hidden.
TEST_F(KeysTest, ObjectsReadByTheirTypeOrAListedBase) {
  auto h = std::make_shared<host>();
  keys::game.set(h);
  EXPECT_EQ(keys::game.get().get(), static_cast<GameHost*>(h.get()));
  EXPECT_EQ(keys::game.as<host>(), h);
  EXPECT_EQ(keys::game.as<int>(), nullptr);
  EXPECT_EQ(GlobalVars::vars.dumpPlain()["game"], "<(anonymous namespace)::host>");

  struct plain {};
  GlobalVars::vars["game"] = std::make_shared<plain>();
  EXPECT_EQ(keys::game.get(), nullptr);
}

}  // namespace
