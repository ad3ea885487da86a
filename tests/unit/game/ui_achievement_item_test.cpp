// The achievement item: its icon, lock, highlight and invisible button.
#include <gtest/gtest.h>

#include "ui/achievement.h"
#include "ui_fixture.h"

using uitest::UiGame;

namespace {

// Puts a single achievement item on a small running game and checks how it answers the pointer in
// both editions. Row makes the item, its icon and three callbacks that write to log, so a test can
// compare what the item reported with the frame it shows and the sounds it played. The flags are
// set first, then the icon is made, then it is locked and placed. Tests move or click the pointer
// and run frames before they look, since the item reacts during updates.
struct Row {
  UiGame& g;
  std::vector<std::string> log;
  achievementPtr item;
  Row(UiGame& game, bool achieved, bool shared) : g(game) {
    item = std::make_shared<achievement>(g.game->assets(), 4, "Combo Master", "Sink 7x combo", 0, 5,
                                         "https://x.example/5.png");
    item->setAchieved(achieved);
    item->setShared(shared);
    item->dispayIcon([this](const achievementPtr& a) { log.push_back("click:" + a->getTitle()); },
                     [this](const achievementPtr& a) { log.push_back("over"); },
                     [this](const achievementPtr& a) { log.push_back("out"); });
    // Locking does nothing while there is no icon, so it has to follow dispayIcon.
    if (!achieved) item->lock();
    item->icon->x = 100;
    item->icon->y = 100;
    g.state->add(item);
    // The button takes its place from the icon during an update, so one frame must pass before the
    // pointer is used. The points 105 and 110 then lie inside both the 32 and the 50 pixel button.
    g.frames(1);
  }
  void hover() {
    g.move(105, 105);
    g.frames(2);
  }
  void leave() {
    g.move(300, 300);
    g.frames(2);
  }
};

TEST(UiAchievementItem, WebClicksReachTheCallbackOnlyForAnEarnedUnsharedIcon) {
  struct Case {
    bool achieved, shared, calls;
  } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    // A new game for each case, so no pointer or item state carries over.
    UiGame g(Edition::Web);
    Row r(g, c.achieved, c.shared);
    g.click(110, 110);
    const bool called = std::find(r.log.begin(), r.log.end(), "click:Combo Master") != r.log.end();
    EXPECT_EQ(called, c.calls) << c.achieved << c.shared;
  }
}

TEST(UiAchievementItem, DeviceClicksReachTheCallbackWhateverTheState) {
  for (bool achieved : {false, true}) {
    UiGame g(Edition::Device);
    Row r(g, achieved, false);
    g.click(110, 110);
    // Locked icons report their clicks here as well, where the web edition would drop them.
    EXPECT_NE(std::find(r.log.begin(), r.log.end(), "click:Combo Master"), r.log.end());
  }
}

TEST(UiAchievementItem, ALockedIconNeverHighlightsButTheCallbacksRun) {
  UiGame g(Edition::Web);
  Row r(g, false, false);
  r.hover();
  // 0 is the locked look; an earned icon rests on the frame of its image id instead.
  EXPECT_EQ(r.item->icon->frame(), 0);
  EXPECT_EQ(g.countPlayed("soundButtonUp2"), 0);
  r.leave();
  EXPECT_EQ(r.item->icon->frame(), 0);
  EXPECT_EQ(r.log, (std::vector<std::string>{"over", "out"}));
}

TEST(UiAchievementItem, AnEarnedIconHighlightsWithTheSoundEachTimeThePointerComes) {
  UiGame g(Edition::Web);
  Row r(g, true, false);
  r.hover();
  // The normal frame is the image id, 5, and the highlighted one lies 10 further on.
  EXPECT_EQ(r.item->icon->frame(), 15);
  r.leave();
  EXPECT_EQ(r.item->icon->frame(), 5);
  r.hover();
  // Two arrivals make two sounds; leaving in between adds none.
  EXPECT_EQ(g.countPlayed("soundButtonUp2"), 2);
}

TEST(UiAchievementItem, TheHitAreaIsTheIconAndFollowsIt) {
  for (Edition e : {Edition::Web, Edition::Device}) {
    UiGame g(e);
    Row r(g, true, false);
    const double side = e == Edition::Web ? 32 : 50;
    EXPECT_EQ(r.item->_button->width(), side);
    EXPECT_EQ(r.item->_button->height(), side);
    // Only the icon is moved; the button has to catch up by itself in the next frame.
    r.item->icon->x = 200;
    g.frames(1);
    EXPECT_EQ(r.item->_button->x, 200);
    EXPECT_EQ(r.item->_button->y, 100);
  }
}

TEST(UiAchievementItem, FreshIconsShowTheNormalFrameAndAddressesAreKeptAsGiven) {
  UiGame g(Edition::Web);
  achievement plain(g.game->assets(), 0, "Blindfolded", "d", 0, 1);
  EXPECT_FALSE(plain.getThumbURL().has_value());
  const fw::SpritePtr a = plain.createAchieveImgage(), b = plain.createAchieveImgage();
  EXPECT_NE(a, b);
  EXPECT_EQ(a->frame(), 1);  // not earned, still the normal look
  EXPECT_EQ(a->width, 32);
  plain.lock();  // nothing to lock before the icon exists
  // createAchieveImgage hands out sprites without making them the item's own icon, so there is
  // nothing to highlight and no sound is due.
  plain.highLightIcon(true);
  EXPECT_EQ(g.countPlayed("soundButtonUp2"), 0);
}

}  // namespace
