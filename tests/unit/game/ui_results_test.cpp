// The result panels: their lines landing one by one, the end-of-game checks,
// the web share-score offer with the leaderboard, and the two menu strips.
#include <gtest/gtest.h>

#include <fstream>

#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "ui/achievement.h"
#include "ui/achievementManager.h"
#include "ui/gameStats.h"
#include "ui/modalDialouge.h"
#include "ui_fixture.h"

using nlohmann::json;
using uitest::UiGame;

namespace {

// What the board's listener hears from the layer, and when (in sounds played).
struct Heard {
  std::vector<int> ids;
  std::vector<size_t> soundsBefore;
};

// One dialog placed in the game's state, with the counters its callbacks raise and a listener on
// its dispatcher. The callbacks and the listener capture `this`, so a panel must not be moved or
// copied, and its game must outlive it. The listener is declared after `heard` and is therefore
// destroyed before the record it writes to.
struct Panel {
  UiGame& g;
  std::shared_ptr<modalDialouge> dialog = std::make_shared<modalDialouge>(*g.game, g.host);
  Heard heard;
  ListenerObject listener;
  int yes = 0, no = 0;
  explicit Panel(UiGame& game) : g(game) {
    g.state->add(dialog);
    listener.addDispatcher(dialog->dispatcher, events::achievementAchieved, [this](const DispatchedEvent& e) {
      heard.ids.push_back(e.source->getParam().integer());
      heard.soundsBefore.push_back(g.soundLog->played.size());
    });
  }
  void showEnd(const gameStats& s) {
    dialog->showEndResultDialouge([this] { ++yes; }, [this] { ++no; }, s);
  }
};

json analytics(UiGame& g) {
  json out = json::array();
  // The log mixes several kinds of request. The empty default lets an entry without a "request"
  // field be passed over instead of throwing.
  for (const json& entry : g.localServices->log())
    if (entry.value("request", "") == "analyticsEvent") out.push_back(entry);
  return out;
}

// Builds a record through its own counting calls. `best` sets just the flag that brings up the
// personal-best line; the number of bests the checks use comes from the store, so a test sets that
// separately.
gameStats record(int fouls, int shots, int score, bool best) {
  gameStats s;
  for (int i = 0; i < fouls; ++i) s.addToTotalFoulshot();
  for (int i = 0; i < shots; ++i) s.addToTotalShots();
  s.setFinalScore(score);
  if (best) s.newHighScore();
  return s;
}

// Follows one panel along its whole timeline. The checks report inside the call that opens it, the
// lines then land one after another, and the share button comes after the last of them.
TEST(UiResults, WebWonGameLinesLandInTurnThenTheShareScoreOffer) {
  UiGame g(Edition::Web);
  g.store()->set(storeKeys::personalBestCount, 2);
  Panel p(g);
  const gameStats s = record(0, 16, 1450, true);
  p.showEnd(s);
  // Read straight after the call, before a single frame has run, so the reports are synchronous.
  EXPECT_EQ(p.heard.ids, (std::vector<int>{3, 5, 9}));
  EXPECT_EQ(g.countPlayed("soundScoreBoard1.mp3"), 0);  // the checks come before any tally
  EXPECT_TRUE(keys::gamePaused.on());
  EXPECT_EQ(g.countPlayed("soundLogoJingle"), 1);
  ASSERT_EQ(p.dialog->resultLines().size(), 4u);
  EXPECT_EQ(p.dialog->labelText->text, "Table Cleared!");
  EXPECT_EQ(p.dialog->resultLines()[0]->text, "Score:1450");
  EXPECT_EQ(p.dialog->resultLines()[1]->text, "Shots taken:16");
  EXPECT_EQ(p.dialog->resultLines()[2]->text, "Foul shots:0");
  EXPECT_EQ(p.dialog->resultLines()[3]->text, "New Personal Best!");
  // The label's x is where the lines come to rest; they start 20 pixels to its right and fully
  // transparent.
  const double finalX = p.dialog->labelText->x;
  for (const auto& line : p.dialog->resultLines()) {
    EXPECT_EQ(line->alpha, 0);
    EXPECT_EQ(line->x, finalX + 20);
  }
  // Each pair of samples brackets one landing: the tally count rises between 0.55 and 0.65 s,
  // between 0.95 and 1.05 s, and between 1.25 and 1.35 s. The fixture's frame is 0.05 s, so a
  // shift of a few frames in the timing fails here.
  struct Tick {
    double at;
    int tallies;
  } ticks[] = {{0.55, 0}, {0.65, 1}, {0.95, 1}, {1.05, 2}, {1.25, 2}, {1.35, 3}};
  double now = 0;
  for (const Tick& t : ticks) {
    // `seconds` takes a span, not a point in time, so the time already played is subtracted.
    g.seconds(t.at - now);
    now = t.at;
    EXPECT_EQ(g.countPlayed("soundScoreBoard1.mp3"), t.tallies) << t.at;
  }
  EXPECT_FALSE(p.dialog->_submitScoreBtn);
  // By 1.85 s the fourth line has landed too, which is when the offer may be expected.
  g.seconds(1.85 - now);
  EXPECT_EQ(p.dialog->resultLines()[3]->alpha, 1);
  EXPECT_EQ(p.dialog->resultLines()[3]->x, finalX);
  EXPECT_EQ(g.countPlayed("soundScoreBoard1.mp3"), 3);  // the best line plays no tally
  EXPECT_EQ(g.countPlayed("soundAchievement.mp3"), 1);
  ASSERT_TRUE(p.dialog->_submitScoreBtn);
  EXPECT_TRUE(p.dialog->contains(p.dialog->_submitScoreBtn.get()));
}

TEST(UiResults, EndOfGameChecksAsATable) {
  // The rows sit on both sides of each limit. On the web, 5 needs a stored count of at least 2 and
  // 6 a count of at least 4; on the device, 5 needs a score of 2000 and 6 a count of 5. Ids 3 and
  // 9 turn up together, in rows without a foul and with at most 16 shots. A count stored as the
  // text "7" is treated like a missing one, although the number 7 would earn both 5 and 6.
  struct Case {
    const char* what;
    Edition edition;
    json boardMode;  // null: unset
    int fouls, shots, score;
    json personalBestCount;  // null: not in the store
    std::vector<int> ids;
  } cases[] = {
      {"web clean, 16 shots, second best", Edition::Web, nullptr, 0, 16, 900, 2, {3, 5, 9}},
      {"web one foul, 17 shots, first best", Edition::Web, nullptr, 1, 17, 900, 1, {}},
      {"web fourth best", Edition::Web, nullptr, 2, 30, 900, 4, {5, 6}},
      {"web third best", Edition::Web, nullptr, 2, 30, 900, 3, {5}},
      {"web no count stored", Edition::Web, nullptr, 2, 30, 900, nullptr, {}},
      {"web count damaged", Edition::Web, nullptr, 2, 30, 900, "7", {}},
      {"device exactly 2000, 17 shots", Edition::Device, 0, 1, 17, 2000, 0, {5}},
      {"device 1999, 16 shots, clean", Edition::Device, nullptr, 0, 16, 1999, 0, {3, 9}},
      {"device fifth best", Edition::Device, 0, 1, 20, 100, 5, {6}},
      {"device fourth best", Edition::Device, 0, 1, 20, 100, 4, {}},
      {"device everything", Edition::Device, 0, 0, 10, 5000, 9, {3, 5, 6, 9}},
      {"device survival reports nothing", Edition::Device, 1, 0, 10, 5000, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row clears the variables and brings its own store folder, so no mode or
    // count carries over from the row before.
    UiGame g(c.edition);
    // A null row leaves the mode unset rather than 0, and the device checks still run then.
    if (!c.boardMode.is_null()) keys::boardMode.assign(Value(c.boardMode));
    if (!c.personalBestCount.is_null()) g.store()->set(storeKeys::personalBestCount, c.personalBestCount);
    Panel p(g);
    // The checks are called without opening a panel. The record's best flag is false in all rows,
    // so the ids for personal bests must come from the stored count.
    p.dialog->checkAchievement(record(c.fouls, c.shots, c.score, false));
    EXPECT_EQ(p.heard.ids, c.ids);
  }
}

TEST(UiResults, NoBestLineWithoutTheFlag) {
  for (Edition e : {Edition::Web, Edition::Device}) {
    UiGame g(e);
    Panel p(g);
    p.showEnd(record(2, 30, 700, false));
    EXPECT_EQ(p.dialog->resultLines().size(), 3u);
    // Well past the 1.85 s by which a record with the flag has its share button.
    g.seconds(2.5);
    EXPECT_FALSE(p.dialog->_submitScoreBtn);
    EXPECT_EQ(g.countPlayed("soundAchievement.mp3"), 0);
  }
}

// A web panel with a personal best, run for two seconds so that the share button is already up
// when a test begins. `p` is declared after `g` because it is built from the game and has to go
// before it.
struct UiResultsShareScore : ::testing::Test {
  UiGame g{Edition::Web};
  Panel p{g};
  UiResultsShareScore() {
    p.showEnd(record(0, 20, 1234, true));
    g.seconds(2);
  }
  // Dereferences the button, so a test first asserts that it exists. The click lands 5 pixels
  // inside the top left corner.
  void clickShare() { g.click(p.dialog->_submitScoreBtn->x + 5, p.dialog->_submitScoreBtn->y + 5); }
  // Both flags count for both buttons: one that is visible but inactive would leave the player
  // without an answer to give.
  bool answersShown() const {
    return p.dialog->_btnYes->visible && p.dialog->_btnYes->active && p.dialog->_btnNo->visible &&
           p.dialog->_btnNo->active;
  }
};

TEST_F(UiResultsShareScore, ALeaderboardThatClosesGivesTheAnswersBackButNotTheShareButton) {
  ASSERT_TRUE(p.dialog->_submitScoreBtn);
  // Held separately so that the button's own flags can still be read once it has left the dialog.
  const fw::ButtonPtr share = p.dialog->_submitScoreBtn;
  clickShare();
  EXPECT_FALSE(p.dialog->contains(share.get()));
  EXPECT_FALSE(share->visible || share->active);
  EXPECT_FALSE(p.dialog->_btnYes->visible || p.dialog->_btnNo->active);
  g.frames(2);
  const auto& view = g.localServices->leaderboardOnScreen();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->boardId, g.host->config().leaderboardId);
  // The score comes from the fixture's record; the board, size and resolution are those of the
  // common request.
  EXPECT_EQ(view->submitted, 1234);
  EXPECT_EQ(view->resolution, "640x419");
  EXPECT_EQ(view->width, 600);
  EXPECT_EQ(view->height, 400);
  g.localServices->closeLeaderboard();
  g.frames(2);
  EXPECT_TRUE(answersShown());
  EXPECT_FALSE(p.dialog->contains(share.get()));
  // Neither the share click nor the closing leaderboard may count as an answer to the panel.
  EXPECT_EQ(p.yes + p.no, 0);
}

TEST_F(UiResultsShareScore, ALeaderboardThatFailsGivesTheAnswersBack) {
  ASSERT_TRUE(p.dialog->_submitScoreBtn);
  // The connection goes after the button was offered and before it is clicked, so the failure
  // reaches a panel whose answers have already been put away.
  g.localServices->dropConnection();
  clickShare();
  g.frames(3);
  EXPECT_TRUE(answersShown());
}

TEST(UiResults, WithoutAConnectionNoShareScoreIsOffered) {
  UiGame g(Edition::Web, services::ServicesMode::Offline);
  Panel p(g);
  p.showEnd(record(0, 20, 1234, true));
  g.seconds(2.5);
  EXPECT_FALSE(p.dialog->_submitScoreBtn);
  // The achievement sound goes with the offer, so it stays silent here although the record is a
  // personal best.
  EXPECT_EQ(g.countPlayed("soundAchievement.mp3"), 0);
}

TEST(UiResults, DeviceSurvivalShowsTheReasonAsRecordedAndNoFoulLine) {
  // The panel must show the recorded text letter for letter, so these spellings have to match
  // exactly.
  for (const char* reason : {"Out of Chances!", "Cue Ball Pockted!", "Black Pockted!", "Time Out!"}) {
    UiGame g(Edition::Device);
    keys::boardMode.set(1);
    Panel p(g);
    gameStats s;
    s.setGameEndReason(reason);
    for (int i = 0; i < 12; ++i) s.addToTotalShots();
    for (int i = 0; i < 7; ++i) s.addBallPocketed();
    p.dialog->showSurvivalEndResultDialouge([] {}, [] {}, s);
    EXPECT_EQ(p.dialog->labelText->text, "Game Over");
    bool reasonShown = false;
    // The reason is looked for among all members, with the cast skipping what is not text.
    // Requiring full alpha in the same step shows that it is there at once and does not fade in
    // like the result lines.
    for (const auto& m : p.dialog->members()) {
      auto* t = dynamic_cast<fw::Text*>(m.get());
      reasonShown = reasonShown || (t && t->text == reason && t->alpha == 1);
    }
    EXPECT_TRUE(reasonShown) << reason;
    ASSERT_EQ(p.dialog->resultLines().size(), 2u);
    EXPECT_EQ(p.dialog->resultLines()[0]->text, "Total pocketed: 7");
    EXPECT_EQ(p.dialog->resultLines()[1]->text, "Shots taken: 12");
    // A Survival end raises no achievement event.
    EXPECT_TRUE(p.heard.ids.empty());
  }
}

// A Survival game can end inside the step while the mask of a just-refused
// quit is still fading: the result panel keeps its mask.
TEST(UiResults, APanelOpenedWhileTheMaskFadesKeepsItsMask) {
  UiGame g(Edition::Device);
  keys::boardMode.set(1);
  Panel p(g);
  p.dialog->showYesNoDialouge([] {}, [] {}, "Are you sure you want to Quit?", "Quit Game");
  p.dialog->hideDialouge();
  g.seconds(0.2);
  gameStats s;
  s.setGameEndReason("Black Pockted!");
  p.dialog->showSurvivalEndResultDialouge([] {}, [] {}, s);
  // The fade lasts about half a second and had run for 0.2 s, so a fade left running would have
  // removed the new mask long before this.
  g.seconds(2);
  EXPECT_TRUE(p.dialog->contains(p.dialog->dialougeMask.get()));
  EXPECT_EQ(p.dialog->dialougeMask->alpha, 1);
}

TEST(UiResults, DeviceClassicButtonsSitAtThePanelsLowerRight) {
  UiGame g(Edition::Device);
  Panel p(g);
  p.showEnd(record(1, 20, 800, true));
  const auto& panel = *p.dialog->dialougeBack;
  EXPECT_EQ((core::Rect{panel.x, panel.y, panel.width, panel.height}), (core::Rect{100, 75, 440, 225}));
  const fw::ButtonPtr &rematch = p.dialog->_btnYes, &done = p.dialog->_btnNo;
  EXPECT_GT(done->x, rematch->x);
  EXPECT_EQ(done->y, rematch->y);
  EXPECT_LE(done->x + done->width(), panel.x + panel.width);
  EXPECT_LE(done->y + done->height(), panel.y + panel.height);
  EXPECT_EQ(p.dialog->resultLines()[0]->text, "Score: 800");
  EXPECT_EQ(p.dialog->resultLines()[3]->text, "* New Personal Best!");
  g.seconds(0.1);
  g.click(done->x + 10, done->y + 10);
  // Answering does not close the panel, so the second button can still be clicked after the first.
  g.click(rematch->x + 10, rematch->y + 10);
  EXPECT_EQ(p.no, 1);
  EXPECT_EQ(p.yes, 1);
}

TEST(UiResults, EachCallBuildsACompleteNewPanelOnTopOfTheLast) {
  UiGame g(Edition::Device);
  keys::boardMode.set(1);
  Panel p(g);
  gameStats s;
  s.setGameEndReason("Cue Ball Pockted!");
  p.dialog->showSurvivalEndResultDialouge([] {}, [] {}, s);
  // Keeping the old panel alive also rules out that the new one gets the same address, which would
  // make the comparison meaningless.
  const auto first = p.dialog->dialougeBack;
  s.setGameEndReason("Black Pockted!");
  p.dialog->showSurvivalEndResultDialouge([] {}, [] {}, s);
  EXPECT_NE(p.dialog->dialougeBack, first);
  EXPECT_TRUE(p.dialog->contains(first.get()));
  // Members are drawn from first to last, and four of them lie above the reason text. Adding a
  // member after the reason in this panel shifts the index.
  auto* topText = dynamic_cast<fw::Text*>(p.dialog->members()[p.dialog->size() - 5].get());
  ASSERT_TRUE(topText);
  EXPECT_EQ(topText->text, "Black Pockted!");
}

TEST(UiResults, ClosingTheAllAchievedStripStoresTheFlagAndReports) {
  UiGame g(Edition::Web);
  Panel p(g);
  p.dialog->showAllAchievedDiaglouge();
  // Unlike the dialogs and result panels, this strip leaves the game running.
  EXPECT_FALSE(keys::gamePaused.on());
  EXPECT_EQ(p.dialog->dialougeBack->alpha(), 0);
  // The strip fades in from nothing; the wait lets it finish before the close button is clicked.
  g.seconds(1.1);
  EXPECT_EQ(p.dialog->dialougeBack->alpha(), 1);
  const fw::ButtonPtr close = p.dialog->_btnClose;
  ASSERT_TRUE(close);
  g.click(close->x + 16, close->y + 16);
  EXPECT_FALSE(p.dialog->contains(close.get()));
  EXPECT_EQ(p.dialog->_btnClose, close);  // the menu goes on setting its active flag
  EXPECT_EQ(g.store()->get(storeKeys::allAchievedFirsttime), true);
  // The file is read directly because the live store would show the flag even if closing had not
  // written it to disk.
  std::ifstream in(g.storeDir / "drennikOsData.json");
  EXPECT_EQ(json::parse(in, nullptr, false)["allAchievedFirsttime"], true);
  const json& log = g.localServices->log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back()["name"], "All achievements achieved");
  EXPECT_EQ(log.back()["value"], 11);
}

TEST(UiResults, DeviceDetailsOfAnUnearnedAchievementAndItsClose) {
  UiGame g(Edition::Device);
  auto manager = std::make_shared<achievementManager>(*g.game, g.host);
  Panel p(g);
  // Achievement 2 is earned and 5 is not, so the loop takes both branches. It also reuses one
  // dialog, which shows that closing leaves it fit to open again.
  manager->achievements[2]->setAchieved();
  for (int id : {5, 2}) {
    SCOPED_TRACE(id);
    const auto& item = manager->achievements[id];
    p.dialog->ShowAchievementDetails(item);
    EXPECT_TRUE(keys::gamePaused.on());
    const bool won = item->getAchieved();
    // An unearned achievement shows picture 0 in place of its own.
    EXPECT_EQ(p.dialog->_AchievementDetailsIcon->frame(), won ? item->getImageId() : 0);
    EXPECT_EQ(p.dialog->labelText->text, item->getTitle() + (won ? " (Achieved!)" : " (Not Achieved!)"));
    EXPECT_EQ(p.dialog->titleText->text, item->getDescription());
    EXPECT_EQ(p.dialog->labelText->color, won ? 0xFF77077Fu : 0xFF444444u);
    EXPECT_EQ(p.dialog->titleText->color, won ? 0xFF77077Fu : 0xFF444444u);
    g.frames(1);
    const fw::ButtonPtr close = p.dialog->_btnNo;
    g.click(close->x + 10, close->y + 10);
    EXPECT_FALSE(keys::gamePaused.on());
    // Two frames after the click nothing is left, so this close does not keep a fading mask as the
    // yes/no dialog does.
    EXPECT_EQ(p.dialog->size(), 0u);
    EXPECT_FALSE(close->exists);
  }
}

}  // namespace

namespace {

// The board's side of the event: pass each reported id to the manager unless
// the game ended on a foul.
struct BoardStandIn {
  UiGame& g;
  std::shared_ptr<achievementManager> manager = std::make_shared<achievementManager>(*g.game, g.host);
  std::shared_ptr<modalDialouge> dialog = std::make_shared<modalDialouge>(*g.game, g.host);
  ListenerObject listener;
  // Read when the event arrives, and the events arrive while the panel is being opened, so it must
  // be set before that call.
  bool gameFoulEnd = false;
  explicit BoardStandIn(UiGame& game) : g(game) {
    g.state->add(manager);
    g.state->add(dialog);
    listener.addDispatcher(dialog->dispatcher, events::achievementAchieved, [this](const DispatchedEvent& e) {
      if (!gameFoulEnd) manager->setAchieved(e.source->getParam().integer());
    });
  }
  ~BoardStandIn() {  // discarded with its board, as at quit or restart
    // The state outlives the board and would otherwise keep this manager and dialog beside those
    // of the next one.
    g.state->remove(manager.get());
    g.state->remove(dialog.get());
  }
};

// Three boards play in turn over one game and one store: a foul end, a won game, and the same win
// again. What passes between them goes through the store, since each board builds its own manager.
TEST(UiResults, EndOfGameGrantsAreStoredOnceAndAFoulEndGrantsNothing) {
  UiGame g(Edition::Web);
  // A count of 2 is enough for id 5 but not for 6; the clean 12-shot record used below adds 3 and
  // 9.
  g.store()->set(storeKeys::personalBestCount, 2);
  {
    BoardStandIn board(g);
    board.gameFoulEnd = true;
    board.dialog->showEndResultDialouge([] {}, [] {}, record(0, 12, 900, true));
    for (const auto& item : board.manager->achievements) EXPECT_FALSE(item->getAchieved());
  }
  {
    BoardStandIn board(g);
    board.dialog->showEndResultDialouge([] {}, [] {}, record(0, 12, 900, true));
    // One event for each of 3, 5 and 9. As the log covers the whole game, the total also shows
    // that the foul end reported none.
    EXPECT_EQ(analytics(g).size(), 3u);
  }
  // The next game's board loads what the last one granted and reports nothing again.
  BoardStandIn next(g);
  EXPECT_TRUE(next.manager->achievements[3]->getAchieved());
  next.dialog->showEndResultDialouge([] {}, [] {}, record(0, 12, 900, true));
  // Still three: an achievement that was loaded as earned is neither reported nor queued again.
  EXPECT_EQ(analytics(g).size(), 3u);
  EXPECT_TRUE(next.manager->achievementQueue.empty());
  const json stored = g.store()->get(keys::achievements.name);
  // The stored list is indexed by achievement id.
  for (int id : {3, 5, 9}) EXPECT_EQ(stored[id]["achieved"], true);
  EXPECT_EQ(stored[6]["achieved"], false);
}

}  // namespace

namespace {

// The panel's button that shows this picture of its sheet (each panel has
// one button per picture).
fw::ButtonPtr buttonShowing(modalDialouge& dialog, int picture) {
  // Goes from the bottom member up and returns the first match, so with stacked panels it would
  // find the lower one's button. Members that are not buttons, or have no normal picture, are
  // passed over; null means no match.
  for (const fw::BasicPtr& member : dialog.members()) {
    auto button = std::dynamic_pointer_cast<fw::Button>(member);
    if (button && button->normal && button->normal->frame() == picture) return button;
  }
  return nullptr;
}

}  // namespace

// Clicking each answer of each result panel runs its own action: restart or
// Rematch plays again, quit or Done leaves.
TEST(UiResults, EachResultButtonRunsItsOwnAction) {
  // The button is found by its picture and not through `_btnYes` or `_btnNo`, so a picture paired
  // with the wrong action fails the test.
  constexpr int kPlayAgain = 0, kLeave = 2;  // the pictures: restart / Rematch, quit / Done
  struct Case {
    const char* panel;
    Edition edition;
    bool survival;
    int picture;
    bool playsAgain;
  };
  for (const Case& c : {Case{"web Restart", Edition::Web, false, kPlayAgain, true},
                        Case{"web Quit", Edition::Web, false, kLeave, false},
                        Case{"device Rematch", Edition::Device, false, kPlayAgain, true},
                        Case{"device Done", Edition::Device, false, kLeave, false},
                        Case{"Survival Rematch", Edition::Device, true, kPlayAgain, true},
                        Case{"Survival Done", Edition::Device, true, kLeave, false}}) {
    UiGame g(c.edition);
    // The mode has to be set before the panel is opened; 1 stands for Survival.
    keys::boardMode.set(c.survival ? 1 : 0);
    Panel p(g);
    const gameStats s = record(1, 20, 800, false);
    if (c.survival) {
      p.dialog->showSurvivalEndResultDialouge([&p] { ++p.yes; }, [&p] { ++p.no; }, s);
    } else {
      p.showEnd(s);
    }
    g.seconds(0.1);
    fw::ButtonPtr button = buttonShowing(*p.dialog, c.picture);
    ASSERT_TRUE(button) << c.panel;
    g.click(button->x + button->width() / 2, button->y + button->height() / 2);
    // Both counters are checked, so a click that ran both actions would fail as well as one that
    // ran the wrong one.
    EXPECT_EQ(p.yes, c.playsAgain ? 1 : 0) << c.panel;
    EXPECT_EQ(p.no, c.playsAgain ? 0 : 1) << c.panel;
  }
}
