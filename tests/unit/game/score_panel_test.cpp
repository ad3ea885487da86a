// The score panel: the points of each ball (order, time bonus, combo), the
// foul penalty, the total at the end of a shot, the pop-up lines and the
// achievement numbers it raises.
#include <gtest/gtest.h>

#include <vector>

#include "TestNames.h"
#include "game/boardScore.h"
#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "table/contactRecord.h"
#include "table/gameContext.h"
#include "ui/gameStats.h"
#include "ui_fixture.h"

using uitest::MainGame;

namespace {

// A panel in the fixture's state, with the board's side of a shot played by
// hand: the table's balls (only their number counts) and the combo count.
struct Shot {
  MainGame& g;
  // Members are initialised in the order they are declared, so context has to stand before
  // onTable, which shares the ball list that context holds. The panel is given the same context,
  // so a change made through onTable is the one it scores by.
  gameContext context{*g.game, g.edition};
  std::shared_ptr<ballList> onTable = context.balls;
  boardScorePtr panel;
  std::vector<int> raised;
  // Declared last so that it is destroyed first. Its handler captures `this` and writes to raised,
  // while the game state can still hold the panel after the Shot has gone; the listener's end
  // takes the handler off the panel's dispatcher.
  ListenerObject listener;

  Shot(MainGame& game, int ballsOnTable) : g(game) {
    // The cue ball is part of this number. With 16 here, the first call of pocket() leaves 15, and
    // that is what the time bonus is divided by.
    onTable->resize(size_t(ballsOnTable));
    panel = std::make_shared<boardScore>(*g.game, context);
    g.state->add(panel);
    listener.addDispatcher(panel->dispatcher, boardScore::kAchievementEvent,
                           [this](const DispatchedEvent& e) { raised.push_back(e.source->getParam().integer()); });
  }
  // The board takes the ball off the table, counts the combo, then reports it.
  void pocket(bool comboShot) {
    // The ball has to be gone before the panel scores it: with 11 on the table and a time bonus of
    // 2 the time part is 100 x 2 / 10 = 20, not 200 / 11.
    onTable->pop_back();
    // Set before anlyzeScore(), which reads the new count: a combo shot that begins at 1 scores
    // its first ball with 2 and the next with 3. A ball outside a combo puts the count back to 0.
    panel->_comboBonus = comboShot ? panel->_comboBonus + 1 : 0;
    panel->anlyzeScore();
  }
  void foul(const char* reason = "Cue Ball Pocketed!") {
    panel->foulShotScore(reason);
    // Cleared only after the panel has taken the foul. A ball that follows in the same shot would
    // still be worth its 50 for order, so the cases that expect exactly -10 show that the panel
    // itself ignores it.
    panel->_comboBonus = panel->_timeBonus = 0;
  }
  // Returns how often the panel called back, so a caller that expects 1 catches both a missing
  // call and a repeated one. Two seconds cover the count-up of the total, done after about 0.7 s,
  // and the later fade and reset of the shot's lines.
  int endShot() {
    int calls = 0;
    panel->updateTotalScore([&calls] { ++calls; });
    g.seconds(2);
    return calls;
  }
};

struct ScoringCase {
  // Also turned into the test's name below. GoogleTest needs the names within a suite to differ,
  // so two cases must not share a text.
  const char* what;
  int ballsOnTable;  // cue ball included, before the shot
  double timeBonus;
  // The count as the shot begins. pocket() raises it before the first ball is scored, so 4 here
  // scores that ball with 5.
  double comboBefore;
  bool comboShot;  // the shot follows a pocketing shot
  // Per event of the shot: a ball (true) or a foul (false).
  std::vector<bool> events;
  double shotScore, ballCount;
  // GoogleTest finds this by argument-dependent lookup and prints the case by its text; without it
  // a failure would show the raw bytes of the struct.
  friend void PrintTo(const ScoringCase& c, std::ostream* os) { *os << c.what; }
};

class ScoringTable : public ::testing::TestWithParam<ScoringCase> {};

TEST_P(ScoringTable, ShotScoreAndBallCount) {
  const ScoringCase& c = GetParam();
  // The expected numbers hold for both editions: they differ in when the total stops at 0 and in
  // how lines look, not in what a ball is worth.
  for (Edition edition : {Edition::Web, Edition::Device}) {
    MainGame g(edition);
    Shot s(g, c.ballsOnTable);
    s.panel->_timeBonus = c.timeBonus;
    s.panel->_comboBonus = c.comboBefore;
    for (bool ball : c.events) {
      if (ball) {
        s.pocket(c.comboShot);
      } else {
        s.foul();
      }
    }
    EXPECT_EQ(s.panel->shotScore, c.shotScore) << c.what;
    EXPECT_EQ(s.panel->ballCount, c.ballCount) << c.what;
  }
}

// A ball is worth 50 times its place in the shot, plus 100 x time bonus / balls left, plus 10 x
// combo count, rounded down ball by ball. In the worked example the first ball gives 50 + 300 / 8
// + 20 = 107.5, so 107, and the second 100 + 300 / 7 + 30 = 172.86, so 172, which makes 279.
// Rounding only the sum would give 280.
INSTANTIATE_TEST_SUITE_P(
    BoardScore, ScoringTable,
    ::testing::Values(
        ScoringCase{"first shot of a game: no time bonus, no combo", 16, 0, 0, false, {true}, 50, 1},
        ScoringCase{"order in the shot: 50, then 100, then 150", 16, 0, 0, false, {true, true, true}, 300, 3},
        ScoringCase{"worked example: bonus 3, combo from 1, two balls", 9, 3, 1, true, {true, true}, 279, 2},
        ScoringCase{"black as the last object ball, first third", 2, 3, 0, false, {true}, 350, 1},
        ScoringCase{"second third: 100 x 2 / 10", 11, 2, 0, false, {true}, 70, 1},
        ScoringCase{"last third: floor(50 + 100 / 3)", 4, 1, 0, false, {true}, 83, 1},
        ScoringCase{"combo count grows per ball", 16, 0, 4, true, {true, true}, 50 + 50 + 100 + 60, 2},
        ScoringCase{"a non-combo shot scores the count 0", 16, 0, 4, false, {true}, 50, 1},
        ScoringCase{
            "two balls, then the cue ball: the penalty replaces them", 16, 3, 0, false, {true, true, false}, -10, 2},
        ScoringCase{
            "balls after a foul score nothing and are not counted", 16, 3, 0, false, {false, true, true}, -10, 0},
        ScoringCase{"two fouls cost 10, not 20", 16, 0, 0, false, {false, false}, -10, 0}),
    [](const auto& info) { return testnames::fromText(info.param.what); });

TEST(BoardScore, TotalsAcrossShotsAndTheFoulFloor) {
  // Starting from 5, a foul's -10 gives -5 on the web, shown in its own colour, while the device
  // edition stops at 0. A cancelled shot leaves the 5 as it was.
  struct TotalCase {
    Edition edition;
    double before;
    bool foul, cancel;
    double after;
    core::ARGB shown;
  };
  for (const TotalCase& c : {TotalCase{Edition::Web, 5, true, false, -5, boardScore::kBelowZeroColor},
                             TotalCase{Edition::Device, 5, true, false, 0, boardScore::kTotalColor},
                             TotalCase{Edition::Web, 5, false, false, 105, boardScore::kTotalColor},
                             TotalCase{Edition::Web, 5, true, true, 5, boardScore::kTotalColor}}) {
    MainGame g(c.edition);
    Shot s(g, 16);
    s.panel->totalScore = c.before;
    // The shown text is set along with the number, so that the panel begins as it would after
    // earlier shots, with both in agreement.
    s.panel->totalScoreSprite->text = std::to_string(int(c.before));
    s.pocket(false);
    s.pocket(false);
    s.panel->shotScore = 100;  // whatever the balls made: the shot's own value counts
    if (c.foul) s.foul();
    if (c.cancel) s.panel->cancelShotScore();
    EXPECT_EQ(s.endShot(), 1);
    EXPECT_EQ(s.panel->getTotalScore(), c.after);
    EXPECT_EQ(s.panel->totalScoreSprite->text, std::to_string(int(c.after)));
    EXPECT_EQ(s.panel->totalScoreSprite->color, c.shown);
  }
}

TEST(BoardScore, TheBoardIsCalledBackAfterTheCountEvenWithNothingScored) {
  MainGame g(Edition::Web);
  Shot s(g, 16);
  int calls = 0;
  s.panel->updateTotalScore([&calls] { ++calls; });
  // The total waits 0.4 s and then counts for 0.3 s, so the call is due at 0.7 s. The checks at
  // 0.65 s and 0.75 s close in on it from both sides.
  g.seconds(0.65);
  EXPECT_EQ(calls, 0);
  g.seconds(0.1);
  EXPECT_EQ(calls, 1);
  // Nothing popped: the shot score fades 1 s later and the reset follows its fade.
  g.seconds(1.0);
  EXPECT_TRUE(g.tweens().exists() == false);
  EXPECT_EQ(s.panel->shotScore, 0);
}

TEST(BoardScore, PopUpLinesOfAShot) {
  MainGame g(Edition::Web);
  // This setting decides whether the pop-ups are visible. The device test below turns it off and
  // still finds the texts and the score made.
  keys::hints.set(true);
  Shot s(g, 9);
  s.panel->_timeBonus = 3;
  s.panel->_comboBonus = 1;
  s.pocket(true);
  EXPECT_EQ(s.panel->ballcountSprite->text, "");  // one ball: no count line
  // The multiplier shown is the combo count plus one: the count went from 1 to 2 with this ball,
  // so the line reads 3X.
  EXPECT_EQ(s.panel->comboScroeSprite->text, "Combo 3X");
  s.pocket(true);
  g.seconds(1.2);
  EXPECT_EQ(s.panel->ballcountSprite->text, "2 balls pocketed,");
  // Only the latest ball's time part is shown, rounded down: 300 / 7 = 42.86. The first ball's 37
  // is in the score but no longer in this line.
  EXPECT_EQ(s.panel->timeScroeSprite->text, "time score :42");
  EXPECT_EQ(s.panel->comboScroeSprite->text, "Combo 4X");
  EXPECT_EQ(s.panel->comboScroeSprite->size, boardScore::kComboSize + 4);
  EXPECT_EQ(s.panel->shotScoreSprite->text, "279");
  EXPECT_EQ(s.panel->shotScoreSprite->size, 50);
  // Slid in to the edition's places.
  EXPECT_DOUBLE_EQ(s.panel->ballcountSprite->x, 250);
  EXPECT_DOUBLE_EQ(s.panel->timeScroeSprite->x, 380);
  EXPECT_DOUBLE_EQ(s.panel->comboScroeSprite->alpha, 1);
  EXPECT_TRUE(s.panel->shotScoreSprite->visible);

  // The shot ends: the lines fade in 0.5 s and the reset empties them; the
  // combo keeps its size while the count is not 0.
  s.panel->updateTotalScore({});
  // Steps of 0.3 s put one check inside the 0.5 s fade and the next just past it. The reset must
  // wait for the fade, or the lines would vanish at once.
  g.seconds(0.3);
  EXPECT_GT(s.panel->shotScoreSprite->alpha, 0);
  g.seconds(0.3);
  EXPECT_EQ(s.panel->shotScoreSprite->text, "");
  EXPECT_EQ(s.panel->ballCount, 0);
  EXPECT_EQ(s.panel->comboScroeSprite->size, boardScore::kComboSize + 4);
  g.seconds(0.15);  // the total counts up after 0.4 s for 0.3 s
  EXPECT_EQ(s.panel->totalScoreSprite->text, "279");
}

TEST(BoardScore, DeviceLinesAndAFoulNotice) {
  MainGame g(Edition::Device);
  keys::hints.set(false);
  Shot s(g, 16);
  s.panel->_timeBonus = 2;
  s.pocket(false);
  s.pocket(false);
  // The second ball leaves 14 on the table, so its time part is 200 / 14 = 14.29, shown as 14.
  EXPECT_EQ(s.panel->timeScroeSprite->text, "time score: 14");
  s.foul("Failed to pocket Black ball");
  s.panel->foulShotScore("Failed to pocket Black ball", false);
  g.seconds(1.2);
  EXPECT_EQ(s.panel->foulTitleSprite->text, "ooops");
  EXPECT_EQ(s.panel->foulMsgSprite->text, "Failed to pocket Black ball");
  EXPECT_EQ(s.panel->shotScoreSprite->text, "-10");
  // The mask drops the top byte, the alpha, which the pop and fade may change on their own; only
  // red, green and blue are compared.
  EXPECT_EQ(s.panel->shotScoreSprite->color & 0xFFFFFF, s.panel->_negativeColor & 0xFFFFFF);
  EXPECT_DOUBLE_EQ(s.panel->foulTitleSprite->x, 100);
  EXPECT_DOUBLE_EQ(s.panel->timeScroeSprite->alpha, 0);
  // With the pops off nothing shows, and the scoring is the same.
  EXPECT_FALSE(s.panel->shotScoreSprite->visible);
  EXPECT_EQ(s.panel->shotScore, -10);
}

TEST(BoardScore, AFoulEndTurnsTheShotDarkRedAndAddsNothing) {
  MainGame g(Edition::Web);
  Shot s(g, 3);
  s.panel->totalScore = 400;
  s.pocket(false);
  s.foul();
  // Called after the foul, whose -10 is already the shot's score. Without the cancel the total
  // would end at 390.
  s.panel->cancelShotScore();
  g.seconds(0.5);  // the foul's colour tween must not paint over it
  EXPECT_EQ(s.panel->shotScoreSprite->color, boardScore::kCancelledColor);
  s.endShot();
  EXPECT_EQ(s.panel->getTotalScore(), 400);
}

TEST(BoardScore, LateFoulReasonStaysUpASecond) {
  MainGame g(Edition::Web);
  Shot s(g, 16);
  s.foul("Failed to touch a ball");
  s.panel->updateTotalScore({});  // same frame: its pop has only begun
  // The notice stays for 1 s and then fades for 0.5 s: at 0.9 s it must still be clearly seen, and
  // at 1.6 s it must have been emptied.
  g.seconds(0.9);
  EXPECT_EQ(s.panel->foulMsgSprite->text, "Failed to touch a ball");
  EXPECT_GT(s.panel->foulTitleSprite->alpha, 0.5);
  g.seconds(0.7);
  EXPECT_EQ(s.panel->foulMsgSprite->text, "");
}

struct RaiseCase {
  const char* what;
  Edition edition;
  double boardMode;
  int balls;
  // A negative value means that the case is not about combos: the count is left alone and the
  // balls are pocketed as non-combo ones. Otherwise the multiplier reached is this value plus 2,
  // as 7 gives 9.
  double comboBefore;
  std::vector<int> raised;
};

TEST(BoardScore, AchievementNumbersRaised) {
  for (const RaiseCase& c : {
           RaiseCase{"web: two balls in a shot", Edition::Web, 0, 2, -1, {1}},
           RaiseCase{"web: three balls raise at the second and third", Edition::Web, 0, 3, -1, {1, 1}},
           RaiseCase{"device: only from the third ball", Edition::Device, 0, 3, -1, {1}},
           RaiseCase{"web: combo multiplier 3", Edition::Web, 0, 1, 1, {2}},
           RaiseCase{"web: multiplier 2 raises nothing", Edition::Web, 0, 1, 0, {}},
           RaiseCase{"web: multiplier 7", Edition::Web, 0, 1, 5, {2, 4}},
           RaiseCase{"web: multiplier 9", Edition::Web, 0, 1, 7, {2, 4, 7}},
           RaiseCase{"device Classic: multiplier 9", Edition::Device, 0, 1, 7, {4}},
           RaiseCase{"device Classic: multiplier 8", Edition::Device, 0, 1, 6, {}},
           RaiseCase{"device Survival: no combo number", Edition::Device, 1, 1, 7, {}},
       }) {
    MainGame g(c.edition);
    keys::boardMode.set(c.boardMode);
    Shot s(g, 16);
    if (c.comboBefore >= 0) s.panel->_comboBonus = c.comboBefore;
    for (int i = 0; i < c.balls; ++i) s.pocket(c.comboBefore >= 0);
    EXPECT_EQ(s.raised, c.raised) << c.what;
  }
}

TEST(BoardScore, ComboLineGrowsAcrossAComboRunAndShrinksAfterIt) {
  MainGame g(Edition::Web);
  Shot s(g, 16);
  // The first ball is no combo, and the next two bring the count to 1 and 2. The size gained has
  // to survive the reset after each shot and goes back only when a shot ends with the count at 0.
  for (int shot = 1; shot <= 3; ++shot) {
    s.pocket(shot > 1);
    s.endShot();
  }
  EXPECT_EQ(s.panel->comboScroeSprite->size, boardScore::kComboSize + 4);
  s.pocket(false);  // the run is over
  s.endShot();
  EXPECT_EQ(s.panel->comboScroeSprite->size, boardScore::kComboSize);
}

TEST(BoardScore, SurvivalCountersOnly) {
  MainGame g(Edition::Device);
  keys::boardMode.set(1);
  // These keys are written before the Shot is made, because the panel takes its first texts from
  // them while it is being built.
  keys::survivalInitialChance.set(5);
  keys::highScoreSurvival.set(23);
  Shot s(g, 16);
  EXPECT_EQ(s.panel->chance->text, "5");
  EXPECT_EQ(s.panel->personalBestScoreSprite->text, "23");
  EXPECT_FALSE(s.panel->totalScoreSprite->visible);
  EXPECT_TRUE(s.panel->ballPocketed->visible);
  gameStats stats;
  stats.addChance(3);
  stats.addBallPocketed();
  s.panel->updateChance(stats);
  s.panel->updateBallPocketed(stats);
  // Compared with the stats object and not with a fixed number, since the chances it starts from
  // are its own matter.
  EXPECT_EQ(s.panel->chance->text, std::to_string(stats.getChance()));
  EXPECT_EQ(s.panel->ballPocketed->text, "1");
}

TEST(BoardScore, ADiscardedPanelLeavesNoHandlerOnTheTable) {
  MainGame g(Edition::Web);
  std::shared_ptr<DispatcherObject> contacts;
  {
    Shot s(g, 16);
    // A share of the table's dispatcher is kept past the Shot, so that its handlers can still be
    // counted once the panel is gone.
    contacts = s.context.listener.dispatcher;
    EXPECT_EQ(contacts->handlerCount("handlePocketed"), 1u);
    // The state holds the panel too. Unless it lets go here, the end of the Shot would not destroy
    // the panel and the handler would rightly stay.
    g.state->remove(s.panel.get());
  }
  EXPECT_EQ(contacts->handlerCount("handlePocketed"), 0u);
  contacts->dispatch(events::handlePocketed);  // reaches no panel that is gone
}

}  // namespace

// The device bar: every value stands clear of its label, however wide the
// font draws the label, and no further right than it has to.
TEST(BoardScore, DeviceBarValuesStandClearOfTheirLabels) {
  struct Pair {
    const char* label;
    // A pointer to member, so that one loop can reach the four different text fields of whichever
    // panel the current mode has built.
    fw::TextPtr boardScore::*value;
    double place;
  };
  const Pair pairs[] = {{"Score:", &boardScore::totalScoreSprite, 80},
                        {"Personal HI:", &boardScore::personalBestScoreSprite, 470},
                        {"Chance:", &boardScore::chance, 95},
                        {"Pocketed:", &boardScore::ballPocketed, 225}};
  for (double mode : {0.0, 1.0}) {
    MainGame g(Edition::Device);
    keys::boardMode.set(mode);
    Shot s(g, 16);
    for (const Pair& p : pairs) {
      fw::TextPtr label;
      for (const fw::BasicPtr& member : s.panel->members()) {
        auto text = std::dynamic_pointer_cast<fw::Text>(member);
        // The panel has no field for a label that this test could use, so the label is found among
        // the members by its exact text.
        if (text && text->text == p.label) label = text;
      }
      // This has to be an ASSERT: it leaves the test when no label was found, before the null
      // pointer is used below.
      ASSERT_TRUE(label) << p.label;
      const fw::TextPtr& value = (*s.panel).*p.value;
      const double labelEnd = label->x + label->measure().x;
      EXPECT_GE(value->x, labelEnd + 1) << p.label << " mode " << mode;
      EXPECT_GE(value->x, p.place) << p.label;
      // Taken together, the bounds fix the place. If "Score:" ended at 90, the value would have to
      // lie from 91 to 90 + kLabelGap; if the label ends far enough to the left, both limits meet
      // at 80.
      EXPECT_LE(value->x, std::max(p.place, labelEnd + boardScore::kLabelGap)) << p.label;
    }
  }
}
