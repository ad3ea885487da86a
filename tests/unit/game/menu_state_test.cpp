// The title menu's rules on a headless game: the input lock through the intro
// and after each opening, how to play opening by itself on the first run only,
// options stored at every click, the Champions Table's lock, the notice when
// every achievement is won, "SPACE" and the device's own entry rules.
#include <gtest/gtest.h>

#include <functional>

#include "menu_fixture.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/signMute.h"
#include "shell/socialConnectionStat.h"
#include "ui/achievement.h"
#include "ui/achievementManager.h"
#include "ui/modalDialouge.h"

namespace {

using menutest::MenuGame;
using nlohmann::json;

json achievementRecords(int won) {
  json list = json::array();
  for (int id = 0; id < 10; ++id) list.push_back({{"id", id}, {"achieved", id < won}, {"shared", false}});
  return list;
}

// A store from an earlier run: how to play has already opened by itself.
void storedRun(MenuGame& g, int won = 0, bool noticeClosed = false) {
  auto so = g.store();
  so->set(storeKeys::firstRun, false);
  so->set(keys::cuehint.name, true);
  so->set(keys::environmentalSound.name, true);
  so->set(keys::achievements.name, achievementRecords(won));
  so->set(storeKeys::allAchievedFirsttime, noticeClosed);
  ASSERT_TRUE(so->flush());
}

const char* name(Edition e) { return e == Edition::Web ? "web" : "device"; }

TEST(MenuState, TheIntroHoldsTheLockThenEachOpeningLocksForOneFrame) {
  for (const Edition edition : {Edition::Web, Edition::Device}) {
    SCOPED_TRACE(name(edition));
    MenuGame g(edition);
    storedRun(g);
    MenuState* menu = g.enter();
    EXPECT_TRUE(menu->mouseLocked);
    // The buttons stand; the intro still runs.
    g.frames((menutest::kIntroFrames - 20) / uitest::UiGame::kStepsPerFrame);
    g.clickMain(3);
    EXPECT_EQ(menu->openPanel(), 0) << "a main button worked during the intro";
    EXPECT_TRUE(menu->mouseLocked);
    g.toIntroEnd();
    EXPECT_FALSE(menu->mouseLocked);
    g.clickMain(3);
    EXPECT_EQ(menu->openPanel(), 3);
    // Two clicks in one frame: the second finds the lock the first set.
    g.move(menutest::kMainButtonX, menutest::mainButtonY(4));
    g.frames(1);
    for (int k : {1, 4}) {
      g.game->injectPointer(
          {core::PointerPhase::Move, menutest::kMainButtonX, menutest::mainButtonY(k), edition == Edition::Device});
      g.game->injectPointer(
          {core::PointerPhase::Press, menutest::kMainButtonX, menutest::mainButtonY(k), edition == Edition::Device});
      g.game->injectPointer(
          {core::PointerPhase::Release, menutest::kMainButtonX, menutest::mainButtonY(k), edition == Edition::Device});
    }
    g.frames(1);
    EXPECT_EQ(menu->openPanel(), 1);
    EXPECT_FALSE(menu->mouseLocked);  // lifted by the update of the frame after the click
  }
}

TEST(MenuState, HowToPlayOpensByItselfOnTheFirstRunOnly) {
  for (const Edition edition : {Edition::Web, Edition::Device}) {
    SCOPED_TRACE(name(edition));
    MenuGame g(edition);
    MenuState* menu = g.enter();
    EXPECT_EQ(g.saved()->get(storeKeys::firstRun), json(true));  // the defaults went into the empty store
    g.toIntroEnd();
    EXPECT_TRUE(menu->mouseLocked) << "the first run keeps the lock until how to play opens";
    int opened = 0;
    while (menu->openPanel() == 0 && opened < 200) {
      g.frames(1);
      ++opened;
    }
    EXPECT_EQ(menu->openPanel(), 2);
    EXPECT_EQ(g.saved()->get(storeKeys::firstRun), json(false)) << "on disk, for the next run";
    // It opened once the row's title had arrived: about 1 s (web) or 1.2 s (device) after the intro.
    EXPECT_NEAR(opened * uitest::UiGame::kDt, edition == Edition::Web ? 1.0 : 1.2, 0.15);
    g.frames(1);
    EXPECT_FALSE(menu->mouseLocked);

    // The next entry, as after a game: nothing opens by itself.
    menu = g.enter();
    g.toReady();
    g.seconds(2);
    EXPECT_EQ(menu->openPanel(), 0);
    EXPECT_FALSE(menu->mouseLocked);
    // The next run on the same data folder, which reads only what was saved: nor there.
    g.game->store().useFolder(g.storeDir);
    menu = g.enter();
    g.toReady();
    g.seconds(2);
    EXPECT_EQ(menu->openPanel(), 0) << "the next run";
  }
}

TEST(MenuState, AStoreWithoutFirstRunStillLiftsTheLock) {
  MenuGame g(Edition::Web);
  g.store()->set(keys::highScore.name, 10);
  ASSERT_TRUE(g.store()->flush());
  MenuState* menu = g.enter();
  g.toReady();
  EXPECT_FALSE(menu->mouseLocked);
  EXPECT_EQ(menu->openPanel(), 0);
  EXPECT_FALSE(g.store()->has(keys::cuehint.name));  // no default was added
}

TEST(MenuState, EveryOptionClickFlipsItAndStoresTheWholeSet) {
  for (const Edition edition : {Edition::Web, Edition::Device}) {
    SCOPED_TRACE(name(edition));
    MenuGame g(edition);
    storedRun(g);
    MenuState* menu = g.enter();
    g.toReady();
    g.clickMain(3);
    g.seconds(2);  // the boxes have slid in
    // "Aim Hint Line", left row 4: box at (130, 215).
    ASSERT_EQ(menu->optionBoxes[3]->name, "optChk4");
    EXPECT_EQ(menu->optionBoxes[3]->currentFrame(), 2);
    g.click(139, 224);
    EXPECT_FALSE(keys::cuehint.on());
    EXPECT_EQ(menu->optionBoxes[3]->currentFrame(), 1);
    auto saved = g.game->store().getLocal(storeKeys::storeName);
    EXPECT_EQ(saved->get(keys::cuehint.name), json(false));
    // The rest of the set was written with it: the missing ones as off.
    EXPECT_EQ(saved->get(keys::hints.name), json(false));
    EXPECT_EQ(saved->get(keys::environmentalSound.name), json(true));
    // "Environmental", right row 2: box at (390, 165). Off stops the music, on starts it again.
    const int before = g.countPlayed("soundMainMenuBackground");
    g.click(399, 174);
    EXPECT_EQ(saved->get(keys::environmentalSound.name), json(false));
    EXPECT_EQ(g.countPlayed("soundMainMenuBackground"), before);
    g.click(399, 174);
    EXPECT_EQ(saved->get(keys::environmentalSound.name), json(true));
    EXPECT_EQ(g.countPlayed("soundMainMenuBackground"), before + 1);
    // A click beside the boxes changes nothing.
    g.click(300, 300);
    EXPECT_FALSE(keys::cuehint.on());
  }
}

TEST(MenuState, IntroHelpSetsAllThreeTutorialFlags) {
  MenuGame g(Edition::Device);
  storedRun(g);
  g.store()->set(keys::showHowTo.name, json({1, 0, 0}));
  MenuState* menu = g.enter();
  g.toReady();
  g.clickMain(3);
  g.seconds(2);
  ASSERT_EQ(menu->optionBoxes[7]->name, "optChk8");
  EXPECT_EQ(menu->optionBoxes[7]->currentFrame(), 2);  // a part is still to come
  g.click(384, 249);
  EXPECT_EQ(g.store()->get(keys::showHowTo.name), json({1, 1, 1}));
  g.click(384, 249);
  EXPECT_EQ(g.store()->get(keys::showHowTo.name), json({0, 0, 0}));
  EXPECT_EQ(keys::showHowTo.get(), json({0, 0, 0}));
}

TEST(MenuState, TheChampionsTableOpensOnlyWithAllTenAchievements) {
  struct Case {
    int won;
    bool starts;
  };
  for (const Case c : {Case{9, false}, Case{10, true}}) {
    SCOPED_TRACE(c.won);
    MenuGame g(Edition::Web);
    storedRun(g, c.won, true);
    MenuState* menu = g.enter();
    EXPECT_EQ(menu->_allAchieved, c.starts);  // settled before the menu takes input
    g.toReady();
    g.clickMain(1);
    g.seconds(1.5);
    g.click(290, 200);  // "playBtn2" at (220, 160)
    g.frames(1);
    EXPECT_EQ(g.playing(), c.starts);
    if (c.starts) {
      EXPECT_EQ(keys::boardMode.value(), Value(1));
    }
  }
  // The common table always starts.
  MenuGame g(Edition::Web);
  storedRun(g);
  g.enter();
  g.toReady();
  g.clickMain(1);
  g.seconds(1.5);
  g.click(140, 160);  // "playBtn1" at (67, 120)
  g.frames(1);
  EXPECT_TRUE(g.playing());
  EXPECT_EQ(keys::boardMode.value(), Value(0));
}

TEST(MenuState, DeviceChoosesClassicOrSurvival) {
  for (const auto& [x, y, mode] : {std::tuple{140.0, 160.0, 0}, std::tuple{290.0, 200.0, 1}}) {
    MenuGame g(Edition::Device);
    storedRun(g);
    g.enter();
    g.toReady();
    g.clickMain(1);
    g.seconds(1.5);
    g.click(x, y);
    g.frames(1);
    EXPECT_TRUE(g.playing());
    EXPECT_EQ(keys::boardMode.value(), Value(mode));
  }
}

TEST(MenuState, TheNoticeShowsAtEveryEntryWithAllWonUntilClosedOnce) {
  struct Case {
    int won;
    bool closedBefore;
    bool shown;
  };
  for (const Case c : {Case{10, false, true}, Case{10, true, false}, Case{9, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.won << " won, closed before " << c.closedBefore);
    MenuGame g(Edition::Web);
    storedRun(g, c.won, c.closedBefore);
    MenuState* menu = g.enter();
    g.toReady();
    EXPECT_EQ(menu->_modalDialouge->_btnClose != nullptr, c.shown);
    if (!c.shown) continue;
    // Leaving without closing it does not count: the next entry shows it again.
    menu = g.enter();
    g.toReady();
    ASSERT_NE(menu->_modalDialouge->_btnClose, nullptr);
    menu->_modalDialouge->_closeShowAllAchivDiag();
    EXPECT_EQ(g.store()->get(storeKeys::allAchievedFirsttime), json(true));
    menu = g.enter();
    g.toReady();
    EXPECT_EQ(menu->_modalDialouge->_btnClose, nullptr);
    EXPECT_TRUE(menu->_allAchieved);
  }
}

TEST(MenuState, SpaceStartsTheLastTableAtAnyMoment) {
  MenuGame g(Edition::Web);
  g.enter();
  g.frames(5);  // mid-intro, first run
  g.key("SPACE");
  g.frames(1);
  ASSERT_TRUE(g.playing());
  EXPECT_EQ(keys::boardMode.value(), Value(0));
  EXPECT_EQ(g.store()->get(storeKeys::firstRun), json(true));  // how to play still owes its first opening
  // Back in the menu after a Champions game: SPACE starts the Champions Table again.
  keys::boardMode.set(1);
  g.enter();
  g.key("SPACE");
  g.frames(1);
  ASSERT_TRUE(g.playing());
  EXPECT_EQ(keys::boardMode.value(), Value(1));
}

TEST(MenuState, DeviceEntryResetsItsKeysAndMutesTheQuitButtonWhileAPanelIsOpen) {
  MenuGame g(Edition::Device);
  storedRun(g);
  keys::gamePaused.leave(keys::gamePaused.hold());  // left by a game's dialog
  keys::survivalInitialChance.set(1);
  MenuState* menu = g.enter();
  EXPECT_FALSE(keys::gamePaused.on());
  EXPECT_EQ(keys::survivalInitialChance.value(), Value(5));
  g.toReady();
  ASSERT_NE(menu->_quitGameBtn, nullptr);
  EXPECT_TRUE(menu->_quitGameBtn->active);
  g.clickMain(2);
  EXPECT_FALSE(menu->_quitGameBtn->active);
  for (const auto& item : menu->_achievementManager->achievements) EXPECT_FALSE(item->_button->active);
  g.click(587, 30);
  EXPECT_TRUE(g.game->running()) << "the quit button worked under an open panel";
  g.seconds(1);
  g.click(520 - 36, 46);  // the back button
  EXPECT_EQ(menu->openPanel(), 0);
  EXPECT_TRUE(menu->_quitGameBtn->active);
  g.click(577 + 10, 20 + 10);
  EXPECT_FALSE(g.game->running());  // quits at once, no question
}

TEST(MenuState, DeviceLinksOpenOnlyWhileTheCreditsAreOpen) {
  MenuGame g(Edition::Device);
  storedRun(g);
  g.enter();
  g.frames(3);
  g.click(100, 15);  // the banner, during the intro
  ASSERT_EQ(g.opened.size(), 1u);
  EXPECT_EQ(g.opened[0], services::Config{}.adFreeStorePage);
  g.toReady();
  g.clickMain(4);
  g.seconds(2);
  g.clickMain(4);  // opened again: still one handler per button
  g.seconds(2);
  g.click(66 + 20, 150 + 10);  // btn_site
  g.click(66 + 20, 210 + 10);  // btn_feedback
  EXPECT_EQ(g.opened, (std::vector<std::string>{services::Config{}.adFreeStorePage, services::Config{}.makerSocialPage,
                                                services::Config{}.deviceStorePage}));
  g.click(520 - 36, 46);  // back
  g.seconds(1);
  EXPECT_EQ(g.menu()->openPanel(), 0);
  g.click(66 + 20, 150 + 10);
  EXPECT_EQ(g.opened.size(), 3u);
}

// A web menu whose services were connected before it, as the start-up records
// it; runs until the status widget's connected notice has shown the buttons.
MenuState* connectedWebMenu(MenuGame& g) {
  storedRun(g);
  keys::servicesConnectionStat.set(1);
  MenuState* menu = g.enter();
  g.toReady();
  for (int i = 0; i < 200 && !menu->_leaderboardBtn->visible; ++i) g.frames(1);
  return menu;
}

TEST(MenuState, WebLeaderboardShowsTheResultPanelsBoardWithoutAScoreAndHoldsTheButtonsMeanwhile) {
  MenuGame g(Edition::Web);
  MenuState* menu = connectedWebMenu(g);
  ASSERT_TRUE(menu->_leaderboardBtn->visible && menu->_leaderboardBtn->active);
  menu->showLeaderBoard();
  g.frames(2);
  const auto& view = g.localServices->leaderboardOnScreen();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->boardId, g.host->config().leaderboardId);
  EXPECT_FALSE(view->submitted.has_value());
  EXPECT_EQ(view->resolution, "640x419");
  EXPECT_EQ(view->width, 600);
  EXPECT_EQ(view->height, 400);
  EXPECT_FALSE(menu->_muteSign->_button->active);
  for (const auto& item : menu->_achievementManager->achievements) EXPECT_FALSE(item->_button->active);
  g.localServices->closeLeaderboard();
  g.frames(2);
  EXPECT_TRUE(menu->_muteSign->_button->active);
  for (const auto& item : menu->_achievementManager->achievements) EXPECT_TRUE(item->_button->active);
}

TEST(MenuState, WebConnectedNoticeShowsTheServicesButtonsAfterEntry) {
  MenuGame g(Edition::Web);
  storedRun(g);
  MenuState* menu = g.enter();
  g.toReady();
  ASSERT_TRUE(menu->shareBtn && menu->_leaderboardBtn);
  menu->shareBtn->visible = menu->_leaderboardBtn->visible = false;
  menu->_serviceStat->dispatcher.dispatch(socialConnectionStat::servicesConnected);
  EXPECT_TRUE(menu->shareBtn->visible && menu->shareBtn->active);
  EXPECT_TRUE(menu->_leaderboardBtn->visible && menu->_leaderboardBtn->active);
}

// A post's two handlers end with its outcome, and with the menu when the menu
// goes first; the status widget's connected listener ends with its menu.
TEST(MenuState, WebPostHandlersEndWithTheOutcomeOrWithTheMenu) {
  MenuGame g(Edition::Web);
  MenuState* menu = connectedWebMenu(g);
  ASSERT_TRUE(menu->shareBtn->visible);
  EXPECT_EQ(g.localServices->connectedListenerCount(), 1u);

  menu->doStreamSharePost();
  EXPECT_EQ(g.localServices->postHandlerCount(), 2u);
  EXPECT_FALSE(menu->_muteSign->_button->active);
  g.frames(2);
  EXPECT_EQ(g.localServices->postHandlerCount(), 0u) << "completed";
  EXPECT_TRUE(menu->_muteSign->_button->active);

  g.localServices->setPostConfirmation(true);  // the post waits for the player
  menu->doStreamSharePost();
  menu->doStreamSharePost();  // asked again: the first post's handlers give way
  EXPECT_EQ(g.localServices->postHandlerCount(), 2u);
  g.enter();
  EXPECT_EQ(g.localServices->postHandlerCount(), 0u) << "the menu went first";
  EXPECT_EQ(g.localServices->connectedListenerCount(), 1u) << "the new menu's widget only";
  g.localServices->answerPost(true);
  g.frames(2);
}

// Share, leaderboard and an achievement's post share one guard: without a
// connection each only flicks the status widget (with its sound) and mutes nothing.
TEST(MenuState, WebServicesButtonsWithoutAConnectionOnlyFlickTheStatus) {
  MenuGame g(Edition::Web, services::ServicesMode::Offline);
  storedRun(g);
  MenuState* menu = g.enter();
  g.toReady();
  const std::vector<std::function<void()>> presses{
      [menu] { menu->showLeaderBoard(); }, [menu] { menu->doStreamSharePost(); },
      [menu] { menu->doStreamAchievementPost(menu->_achievementManager->achievements[0]); }};
  for (std::size_t k = 0; k < presses.size(); ++k) {
    const int before = g.countPlayed("soundFoulShot.mp3");
    presses[k]();
    g.frames(2);
    EXPECT_EQ(g.countPlayed("soundFoulShot.mp3"), before + 1) << k;
    EXPECT_TRUE(menu->_muteSign->_button->active) << k;
    EXPECT_FALSE(g.localServices->leaderboardOnScreen()) << k;
  }
}

}  // namespace
