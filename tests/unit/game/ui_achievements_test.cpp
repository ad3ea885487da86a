// The achievement manager: the stored list, grants, analytics and the queue
// of pop-ups with its timeline.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/Keys.h"
#include "ui/achievementManager.h"
#include "ui/modalDialouge.h"
#include "ui_fixture.h"

using nlohmann::json;
using uitest::UiGame;

namespace {

// Runs the achievement manager inside a headless game and checks what a grant leaves behind: the
// stored list, its copy in the keys dictionary, the file on disk, the analytics log and the pop-up
// queue. The helpers build the expected list, read the file back and attach a manager to the
// running state. Store and dictionary have to be filled before the manager is made, since it loads
// its list on creation. Pop-ups move only as frames are run, so grants made before the first frame
// are all queued when the first one is picked.
json analytics(UiGame& g) {
  json out = json::array();
  // The default covers log entries that have no request key, which are then passed over.
  for (const json& entry : g.localServices->log())
    if (entry.value("request", "") == "analyticsEvent") out.push_back({entry["name"], entry["value"]});
  return out;
}

// Reads the file itself instead of asking the store, so a value that was set but not yet written
// out would be noticed. Malformed text gives a discarded value, not an exception.
json savedFile(UiGame& g) {
  std::ifstream in(g.storeDir / "drennikOsData.json");
  return json::parse(in, nullptr, false);
}

// Builds the complete list in id order with the given ids achieved and none shared;
// tenRecords({3}) differs from tenRecords() only in record 3. Comparisons against it are exact, so
// a missing or additional key fails too.
json tenRecords(std::initializer_list<int> won = {}) {
  json list = json::array();
  for (int id = 0; id < 10; ++id) {
    bool a = false;
    for (int w : won) a = a || w == id;
    list.push_back({{"id", id}, {"achieved", a}, {"shared", false}});
  }
  return list;
}

// Both the state and the caller hold the manager afterwards, so letting it go takes a remove from
// the state as well as a reset of the returned pointer.
std::shared_ptr<achievementManager> managerIn(UiGame& g) {
  auto m = std::make_shared<achievementManager>(*g.game, g.host);
  g.state->add(m);
  return m;
}

TEST(UiAchievements, FirstManagerWritesTenUnearnedRecordsAndTheDictionaryMirrorsThem) {
  UiGame g(Edition::Web);
  g.store()->set(keys::achievements.name, nullptr);  // the menu's first-run default
  auto m = managerIn(g);
  ASSERT_EQ(m->achievements.size(), 10u);
  EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords());
  EXPECT_EQ(keys::achievements.get(), tenRecords());
  EXPECT_EQ(savedFile(g)["achievements"], tenRecords());  // flushed at once
}

TEST(UiAchievements, TheListsAsThePlayerReadsThem) {
  {
    UiGame g(Edition::Web);
    auto m = managerIn(g);
    EXPECT_EQ(m->achievements[7]->getTitle(), "Combo Winzard");
    EXPECT_EQ(m->achievements[0]->getDescription(),
              "Played without shot advice [ turn off - Settings > Aim Hint Line]");
    for (const auto& item : m->achievements) {
      // Image numbers start at 1 while ids start at 0, so achievement 7 uses thumb8.png.
      EXPECT_EQ(item->getImageId(), item->getID() + 1);
      ASSERT_TRUE(item->getThumbURL());
      EXPECT_NE(item->getThumbURL()->find("thumb" + std::to_string(item->getImageId()) + ".png"), std::string::npos);
    }
  }
  UiGame g(Edition::Device);
  auto m = managerIn(g);
  EXPECT_EQ(m->achievements[3]->getDescription(), "Cleared table in classic mode without any foul shot ");
  EXPECT_EQ(m->achievements[0]->getDescription(),
            "Complete a game in classic mode with 'Aim Hint Line' off in Settings)");
  for (const auto& item : m->achievements) EXPECT_EQ(item->getThumbURL(), std::optional<std::string>(""));
}

TEST(UiAchievements, AGrantIsStoredAndReportedOnceAndUnknownIdsChangeNothing) {
  UiGame g(Edition::Web);
  auto m = managerIn(g);
  m->setAchieved(3);
  EXPECT_TRUE(m->achievements[3]->getAchieved());
  EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords({3}));
  EXPECT_EQ(savedFile(g)["achievements"], tenRecords({3}));
  EXPECT_EQ(keys::achievements.get(), tenRecords({3}));
  EXPECT_EQ(analytics(g), json::parse(R"([["Mr. Clean", 3]])"));

  // Repeats and ids outside the list: no pop-up, no write, no event.
  g.store()->set(keys::achievements.name, "sentinel");
  // 3 is already achieved, 10 is one past the last id and -1 lies below the first.
  for (int id : {3, 10, -1}) m->setAchieved(id);
  EXPECT_EQ(g.store()->get(keys::achievements.name), "sentinel");
  EXPECT_EQ(m->achievementQueue.size(), 1u);
  EXPECT_EQ(analytics(g).size(), 1u);
}

// Records are matched by their id, not by their place in the list. In the junk case only 9 and 6
// count: the id "3" is a string, 12 is out of range, one record has no id, and "yes" is not the
// boolean true. A shared flag without achieved is dropped as well.
TEST(UiAchievements, StoredListsLoadByIdAndDamagedOnesLoseNothingElse) {
  struct Case {
    const char* what;
    json stored;
    std::vector<int> achieved, shared;
  } cases[] = {
      {"current form",
       [] {
         auto l = tenRecords({1, 4});
         l[4]["shared"] = true;
         return l;
       }(),
       {1, 4},
       {4}},
      {"no shared key", json::parse(R"([{"id":2,"achieved":true}])"), {2}, {}},
      {"shared but not achieved", json::parse(R"([{"id":5,"achieved":false,"shared":true}])"), {}, {}},
      {"other order, extras, junk",
       json::parse(R"([{"id":9,"achieved":true,"shared":true}, 7, null, "x", {"id":"3","achieved":true},
                       {"id":12,"achieved":true}, {"achieved":true}, {"id":0,"achieved":"yes"}, {"id":6,"achieved":true}])"),
       {6, 9},
       {9}},
      {"not a list", json("broken"), {}, {}},
      {"a record instead of a list", json::parse(R"({"id":1,"achieved":true})"), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiGame g(Edition::Web);
    g.store()->set(keys::achievements.name, c.stored);
    // With a list here the manager does not write a fresh one over a damaged store value, which
    // the check that loading writes nothing relies on.
    keys::achievements.set(tenRecords());  // the menu's copy holds a list
    auto m = managerIn(g);
    for (const auto& item : m->achievements) {
      const bool a = std::find(c.achieved.begin(), c.achieved.end(), item->getID()) != c.achieved.end();
      const bool s = std::find(c.shared.begin(), c.shared.end(), item->getID()) != c.shared.end();
      EXPECT_EQ(item->getAchieved(), a) << item->getID();
      EXPECT_EQ(item->getShared(), s) << item->getID();
    }
    EXPECT_EQ(g.store()->get(keys::achievements.name), c.stored);  // loading writes nothing
    m->setAchieved(8);                                             // the next write is the whole current list
    const json now = g.store()->get(keys::achievements.name);
    ASSERT_TRUE(now.is_array());
    ASSERT_EQ(now.size(), 10u);
    for (int id = 0; id < 10; ++id) EXPECT_EQ(now[id]["id"], id);
  }
}

// Here neither the store nor the dictionary holds a list, and only then is the stored value
// replaced on loading.
TEST(UiAchievements, ADictionaryWithoutAListStartsAFreshList) {
  UiGame g(Edition::Web);
  g.store()->set(keys::achievements.name, "garbage");
  keys::achievements.set("garbage");
  auto m = managerIn(g);
  EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords());
}

TEST(UiAchievements, ABoardMadeWithoutTheMenuKeepsTheStoredList) {
  UiGame g(Edition::Web);
  g.store()->set(keys::achievements.name, tenRecords({2, 7}));  // the dictionary was never filled from it
  auto m = managerIn(g);
  EXPECT_TRUE(m->achievements[2]->getAchieved());
  EXPECT_TRUE(m->achievements[7]->getAchieved());
  EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords({2, 7}));
}

TEST(UiAchievements, ADamagedStoreFileIsKeptAsideAndTheListStartsAgain) {
  UiGame g(Edition::Web);
  // The text breaks off inside the first record. The unnamed stream closes at the end of this
  // statement, so the content is on disk before the store opens the folder.
  std::ofstream(g.storeDir / "drennikOsData.json") << "{\"achievements\": [ {\"id\": 1,";
  g.game->store().useFolder(g.storeDir);  // open it afresh from the damaged file
  auto m = managerIn(g);
  EXPECT_EQ(savedFile(g)["achievements"], tenRecords());
  int kept = 0;
  // Adds 1 for a file name containing the word, so the total also reveals a second copy.
  for (const auto& e : std::filesystem::directory_iterator(g.storeDir))
    kept += e.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(kept, 1);
}

// Pop-ups: `displaying` and the title shown, sampled in time.
struct Popups {
  UiGame& g;
  std::shared_ptr<achievementManager> m;
  // Both parts are needed: a title still in the text field after the pop-up has been parked does
  // not count as shown.
  bool showing(const std::string& title) const { return m->displaying && m->txtAchiTitle->text == title; }
};

// The queue is taken from its newest end: 9, 5 and 3 appear in that order. The samples fall at
// about 0.6, 4.9, 6.1, 12.1 and 18.2 s, the last just after three pop-ups of six seconds.
TEST(UiAchievements, DevicePopupsShowNewestFirstAboutSixSecondsApart) {
  UiGame g(Edition::Device);
  auto m = managerIn(g);
  m->setAchieved(3);
  m->setAchieved(5);
  m->setAchieved(9);
  EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords({3, 5, 9}));
  Popups p{g, m};
  g.frames(1);
  EXPECT_TRUE(p.showing("Hitman"));
  EXPECT_LT(m->achiBack->y, -70);  // its slide from -80 has just begun
  g.seconds(0.6);
  EXPECT_EQ(m->achiBack->y, 0);  // arrived
  EXPECT_EQ(g.countPlayed("soundAchievement.mp3"), 1);
  g.seconds(4.3);  // 4.9 s: gone above the canvas, not yet parked
  EXPECT_EQ(m->achiBack->y, -80);
  EXPECT_TRUE(m->displaying);
  EXPECT_TRUE(g.tweens().exists());
  g.seconds(1.2);  // 6.1 s
  EXPECT_TRUE(p.showing("Warrior"));
  g.seconds(6.0);
  EXPECT_TRUE(p.showing("Smooth Criminal"));
  g.seconds(6.1);
  EXPECT_FALSE(m->displaying);
  EXPECT_EQ(m->achiBack->x, achievementManager::kParkedX);
  EXPECT_FALSE(g.tweens().exists());
}

TEST(UiAchievements, AGrantDuringAPopupIsShownNextBeforeOlderOnes) {
  UiGame g(Edition::Device);
  auto m = managerIn(g);
  m->setAchieved(1);
  m->setAchieved(2);
  g.frames(1);
  // The additional parentheses keep the preprocessor from splitting the macro argument at the
  // comma inside the braces.
  ASSERT_TRUE((Popups{g, m}.showing("Fighter")));
  // Achievement 1 is still waiting, yet 7 overtakes it because it was added later.
  m->setAchieved(7);
  g.seconds(6.1);
  EXPECT_TRUE((Popups{g, m}.showing("Living Legend")));
  g.seconds(6.1);
  EXPECT_TRUE((Popups{g, m}.showing("Three Cheers!")));
}

TEST(UiAchievements, WebPopupsWaitWhileTheGameIsPausedDeviceOnesDoNot) {
  for (Edition e : {Edition::Web, Edition::Device}) {
    UiGame g(e);
    auto m = managerIn(g);
    // The game stays paused until release() is called on this hold.
    Dictionary::Hold paused = keys::gamePaused.hold();
    m->setAchieved(0);
    EXPECT_TRUE(m->achievements[0]->getAchieved());  // stored at once either way
    EXPECT_EQ(g.store()->get(keys::achievements.name), tenRecords({0}));
    g.seconds(1);
    EXPECT_EQ(m->displaying, e == Edition::Device);
    paused.release();
    // One frame is enough for the web edition to start the pop-up that waited; on the device it
    // has been running for a second already.
    g.frames(1);
    EXPECT_TRUE(m->displaying);
  }
}

TEST(UiAchievements, AYesNoDialogHoldsAPopupWhereItStands) {
  UiGame g(Edition::Web);
  auto m = managerIn(g);
  auto dialog = std::make_shared<modalDialouge>(*g.game, g.host);
  g.state->add(dialog);
  m->setAchieved(4);
  g.seconds(1);
  ASSERT_EQ(m->achiBack->y, 0);
  dialog->showYesNoDialouge([] {}, [] {}, "Are you sure you want to Quit?", "Quit Game");
  // Longer than a pop-up's whole life, so it would be gone if its time had gone on behind the
  // dialog.
  g.seconds(10);
  EXPECT_TRUE(m->displaying);
  EXPECT_EQ(m->achiBack->y, 0);
  dialog->hideDialouge();
  // 1 s before the dialog and 3.9 s after it make 4.9 s; the ten seconds between do not count.
  g.seconds(3.9);  // 4.9 s of the pop-up's own time
  EXPECT_EQ(m->achiBack->y, -80);
  EXPECT_TRUE(m->displaying);
  g.seconds(1.2);
  EXPECT_FALSE(m->displaying);
}

TEST(UiAchievements, APopupOfADiscardedManagerEndsQuietly) {
  UiGame g(Edition::Device);
  auto m = managerIn(g);
  m->setAchieved(4);
  // Lets the pop-up begin, so that its tweens are under way when the manager is dropped.
  g.frames(2);
  g.state->remove(m.get());
  m.reset();  // the board and its manager go at quit or restart
  // Runs past the six seconds of a pop-up, so steps due late in its timeline also come up without
  // the manager.
  g.seconds(7);
  EXPECT_FALSE(g.tweens().exists());
}

}  // namespace

// Every pop-up's lines end inside its panel, in both editions (the device
// description of "Eyes closed" is the longest).
TEST(UiAchievements, EveryPopupFitsItsPanel) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    UiGame g(edition);
    auto m = managerIn(g);
    for (const achievementPtr& item : m->achievements) {
      // Called directly, past the queue and the grant, so nothing has to be achieved or waited
      // for.
      m->showAchievement(item, 3, 0);
      g.frames(1);
      for (const fw::TextPtr& t : {m->txtAchiLabel, m->txtAchiTitle, m->txtAchiDescription}) {
        EXPECT_LE(t->y + t->height(), achievementManager::kPopupHeight) << item->getTitle() << ": " << t->text;
        EXPECT_LE(t->x + t->width, m->achiBack->x + achievementManager::kPopupWidth) << item->getTitle();
      }
      // Ends the running timeline, so that it cannot move the panel while the next item is
      // measured.
      g.tweens().killAll();
    }
  }
}
