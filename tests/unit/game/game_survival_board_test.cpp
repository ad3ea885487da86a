// The Survival board played shot by shot: the pocketings, the black-first
// touches and the ends are raised on the contact channel as the table would
// raise them, and the world is stepped as the play state steps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/survivalBoard.h"
#include "services/Vibration.h"
#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "table/pocket.h"
#include "ui_fixture.h"

namespace {

using uitest::MainGame;

// Plays whole Survival shots on a real device-edition board and checks the chances, added balls,
// end reasons, record and achievements that follow. A test starts a shot with strike(), raises
// what the shot does through drop() or blackFirst(), and steps frames with waitFor() until the
// board reaches the wanted state; shoot() does all of that for one shotKind. The game g outlives
// the board, so tests that replay call TearDown() and SetUp() by hand and reset what g keeps, such
// as the sound log and the store.
enum class shotKind { miss, pocket, blackFirst, blackFirstPocket };

class SurvivalBoardTest : public ::testing::Test {
 public:
  void SetUp() override {
    keys::radius.set(13);
    keys::physScale.set(30);
    keys::boardMode.set(1);
    keys::survivalInitialChance.set(5);
    keys::showHowTo.set(nlohmann::json::array({1, 1, 1}));
    keys::cuehint.set(true);
    keys::hints.set(true);
    keys::vibrate.set(true);
    // An ended game leaves gamePaused on, and frame() does not step the world while it is on, so a
    // replay could never roll a ball.
    keys::gamePaused.endLeft();
    // best is 0 unless a test assigns it between TearDown() and SetUp(), as the record test does.
    keys::highScoreSurvival.set(best);
    context = makeGameContext(*g.game, Edition::Device);
    world = context->world;
    board = std::make_shared<survivalBoard>(*g.main, context);
    auto buzz = std::make_unique<services::RecordedVibration>(true);
    // The raw pointer is taken before the move: the board's zvibrate owns the recorder from then
    // on, so vibration is valid only as long as this board lives.
    vibration = buzz.get();
    board->vibration = std::make_unique<zvibrate>(std::move(buzz));
    g.state->add(board);
  }
  void TearDown() override {
    // The state is given the raw pointer, so the removal has to come before the reset that nulls
    // it.
    g.state->remove(board.get());
    board.reset();
  }

  // One frame of the play state: the world steps unless the game is held,
  // the tweens move, the board updates. Nothing is drawn: these tests look at
  // the rules, and drawing dozens of shots would cost most of their time.
  void frame() {
    // Only the world stops while the game is held. Tweens and the board go on, which lets the
    // result panel fill in after an end.
    if (!keys::gamePaused.on()) world->step(float(MainGame::kDt), 10, 10);
    g.tweens().step(MainGame::kDt);
    fw::Frame f{MainGame::kDt, g.game->mouse(), g.game->keys(), false, ++frames_, g.game.get()};
    board->update(f);
  }
  std::uint64_t frames_ = 1;
  // Counts game time in frames, not wall time. The condition is tested before each frame, so one
  // that already holds costs none, and once more after the last. A condition that is always false
  // simply lets the given seconds pass.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    for (int i = 0; i < int(seconds / MainGame::kDt); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  // Stricter than the hand-back: touches return while the last shot's count-up tween still runs,
  // and this waits for that tween too.
  bool turnReady() { return !board->boardState && board->_inputController->inputModeON && !g.tweens().exists(); }

  void raise(const char* event, Value payload) {
    DispatcherObject& contacts = context->contacts();
    // The payload sits on the shared dispatcher, so it must be set before the dispatch whose
    // listeners read it.
    contacts.setParam(std::move(payload));
    contacts.dispatch(event);
  }
  pocketPtr aPocket() {
    for (const auto& m : board->tableBottom->members()) {
      if (auto p = std::dynamic_pointer_cast<pocket>(m)) return p;
    }
    return nullptr;
  }
  // Id 0 is the cue ball and is skipped; id 6 is the black. Returns null when no ball of the
  // wanted sort is left, which drop() reports.
  ballPtr firstBall(bool black) {
    for (const auto& b : *board->ballsOnBoard) {
      if (b->id != 0 && (b->id == 6) == black) return b;
    }
    return nullptr;
  }
  // A black raises two events with one shared record, its own first and then the general one; the
  // other balls raise only the general one. A failed assertion leaves only this helper, not the
  // calling test.
  void drop(const ballPtr& b) {
    ASSERT_TRUE(b) << "no such ball on the table";
    auto record = std::make_shared<pocketingRecord>(pocketingRecord{b, aPocket()});
    if (b->id == 6) raise("8ballPocketed", record);
    raise("handlePocketed", record);
  }
  void blackFirst() { raise("8ballFirstTouch", std::make_shared<firstTouchRecord>(firstTouchRecord{board->_cueBall})); }

  // SHOOT, then what the shot does while it rolls.
  void strike() {
    ASSERT_TRUE(waitFor([this] { return turnReady(); }));
    board->_shootBtnAction();
    // The press only begins the strike; boardState turns true when the ball rolls, and events of
    // the shot belong after that.
    ASSERT_TRUE(waitFor([this] { return board->boardState; }));
  }
  void shoot(shotKind kind) {
    strike();
    // The touch is raised before the pocketing, so the penalty is already taken when the ball
    // drops.
    if (kind == shotKind::blackFirst || kind == shotKind::blackFirstPocket) blackFirst();
    if (kind == shotKind::pocket || kind == shotKind::blackFirstPocket) drop(firstBall(false));
    // gameEnd is a second way out, for a shot that ends the game.
    ASSERT_TRUE(waitFor([this] { return !board->boardState || board->gameEnd; }));
    // Read at once, before later frames can change the line; empty when no message is showing.
    said = board->feedbackMsg->showingMessage ? board->feedbackMsg->msgtext->text : "";
  }
  // What the feedback line said after the last shot: a note, or the kind of
  // random line.
  std::string saidKind() const {
    // Praise and encouragement are picked at random, so they are compared by list; fixed notes are
    // compared word for word.
    auto in = [this](const auto& list) { return std::find(list.begin(), list.end(), said) != list.end(); };
    if (in(feedbackMessage::kPraise)) return "praise";
    if (in(feedbackMessage::kEncouragement)) return "encouragement";
    return said;
  }
  std::string said;
  int blacks() const {
    int n = 0;
    for (const auto& b : *board->ballsOnBoard) n += b->id == 6;
    return n;
  }
  int chances() const { return board->_gameStats->getChance(); }
  int pocketed() const { return board->_gameStats->getBallPocketed(); }
  const std::string& reason() const { return board->_gameStats->getGameEndReason(); }

  double best = 0;
  MainGame g{Edition::Device};
  gameContextPtr context;
  physicsWorldPtr world;  // the context's
  std::shared_ptr<survivalBoard> board;
  services::RecordedVibration* vibration = nullptr;
};

TEST_F(SurvivalBoardTest, ANewGameHasFiveChancesAndOneBlackOneColouredBallAndTheCueBall) {
  EXPECT_EQ(chances(), 5);
  EXPECT_EQ(pocketed(), 0);
  ASSERT_EQ(board->ballsOnBoard->size(), 3u);
  EXPECT_EQ(blacks(), 1);
  EXPECT_EQ(board->_cueBall->id, 0);
  for (const auto& b : *board->ballsOnBoard) {
    if (b->id != 0) {
      EXPECT_TRUE(b->getPhysBody()->IsAwake()) << "pushed on to the table";
    }
  }
  // The starting sweep time; it shortens as balls are pocketed, down to the 0.45 checked in the
  // achievements test.
  EXPECT_EQ(keys::shotPowerTimer.get(), 1.2);
}

// The chances, the pocketed count and the balls on the table after each
// shot of one game, to its end.
TEST_F(SurvivalBoardTest, ChancesAndAddedBallsOverAGame) {
  using K = shotKind;
  // Expected state once the turn is ready again. The bonus counts pocketing shots over the game,
  // not in a row: shot 7 is the fifth, despite the miss on shot 3, so 2 - 1 + 3 = 4 chances. A
  // pocketed ball is replaced, so the table grows only on shots 10 and 15.
  struct Shot {
    K kind;
    int chances, pocketed, balls, blacks;
    std::string said;
  } shots[] = {
      {K::miss, 4, 0, 3, 1, ""},
      {K::pocket, 4, 1, 3, 1, "praise"},
      {K::blackFirst, 2, 1, 3, 1, "encouragement"},  // the penalty, then the miss at 3
      {K::pocket, 2, 2, 3, 1, "praise"},
      {K::pocket, 2, 3, 3, 1, "praise"},
      {K::pocket, 2, 4, 3, 1, "On a roll!!"},
      {K::blackFirstPocket, 4, 5, 3, 1, "+3 Chances"},  // -1, then +3 on the fifth pocketing shot
      {K::miss, 3, 5, 3, 1, ""},
      {K::pocket, 3, 6, 3, 1, "praise"},
      {K::miss, 2, 6, 4, 1, "encouragement"},  // the tenth shot adds a ball
      {K::pocket, 2, 7, 4, 1, "praise"},
      {K::pocket, 2, 8, 4, 1, "praise"},
      {K::pocket, 2, 9, 4, 1, "On a roll!!"},
      {K::pocket, 5, 10, 4, 1, "+3 Chances"},
      {K::miss, 4, 10, 5, 2, ""},  // the fifteenth adds a black
      {K::miss, 3, 10, 5, 2, ""},
      {K::miss, 2, 10, 5, 2, "encouragement"},
      {K::miss, 1, 10, 5, 2, "encouragement"},
      {K::miss, 0, 10, 5, 2, "Last Chance"},  // the last chance goes, the game goes on
  };
  int n = 0;
  for (const auto& s : shots) {
    ++n;
    shoot(s.kind);
    ASSERT_TRUE(waitFor([this] { return turnReady(); })) << "shot " << n;
    EXPECT_EQ(chances(), s.chances) << "shot " << n;
    EXPECT_EQ(pocketed(), s.pocketed) << "shot " << n;
    EXPECT_EQ(int(board->ballsOnBoard->size()), s.balls) << "shot " << n;
    EXPECT_EQ(blacks(), s.blacks) << "shot " << n;
    EXPECT_EQ(saidKind(), s.said) << "shot " << n;
    EXPECT_FALSE(board->gameEnd) << "shot " << n;
  }
  EXPECT_EQ(board->_gameStats->getTotalShots(), 19);
  // The twentieth shot: a miss with 0 chances left ends the game, where the miss before it only
  // took the last one.
  shoot(K::miss);
  EXPECT_EQ(said, "");
  EXPECT_TRUE(board->gameEnd);
  EXPECT_EQ(reason(), "Out of Chances!");
  EXPECT_EQ(int(board->ballsOnBoard->size()), 5) << "an ended game adds nothing";
  EXPECT_FALSE(board->_inputController->inputModeON);
  EXPECT_TRUE(keys::gamePaused.on()) << "the result panel holds the game";
  EXPECT_EQ(board->_gameStats->getFinalScore(), 0);
  EXPECT_EQ(keys::boardMode.get(), 1);
}

TEST_F(SurvivalBoardTest, TheBlackFirstPenaltyIsTakenOncePerShotAndNeverBelowZero) {
  strike();
  for (int i = 0; i < 3; ++i) blackFirst();
  drop(firstBall(false));
  ASSERT_TRUE(waitFor([this] { return turnReady(); }));
  // Three touches cost one chance, 5 - 1 = 4, and the pocketed ball spares the shot the cost of a
  // miss.
  EXPECT_EQ(chances(), 4);
  // Down to no chance left, then a black-first shot that pockets.
  while (chances() > 0) shoot(shotKind::miss);
  // At 0 the penalty has nothing to take, and pocketing keeps the shot from being the miss that
  // ends the game.
  shoot(shotKind::blackFirstPocket);
  ASSERT_TRUE(waitFor([this] { return turnReady(); }));
  EXPECT_EQ(chances(), 0);
  EXPECT_FALSE(board->gameEnd) << "a pocketing shot at no chance goes on";
}

TEST_F(SurvivalBoardTest, EveryEndReason) {
  const std::string jingle = "soundLogoJingle";
  struct Case {
    const char* name;
    std::function<void()> during;  // while the shot rolls; null: wait for the clock
    std::string reason;
  } cases[] = {
      {"cue ball", [this] { drop(board->_cueBall); }, "Cue Ball Pockted!"},
      {"black", [this] { drop(firstBall(true)); }, "Black Pockted!"},
      {"coloured then cue ball",
       [this] {
         drop(firstBall(false));
         drop(board->_cueBall);
       },
       "Cue Ball Pockted!"},
      {"cue ball and black in one step",
       [this] {
         drop(board->_cueBall);
         drop(firstBall(true));
       },
       "Cue Ball Pockted!"},
      {"time", nullptr, "Time Out!"},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    // The log belongs to g and would still hold the previous case's sounds, spoiling the counts of
    // one below.
    g.soundLog->played.clear();
    if (c.during) {
      strike();
      c.during();
    } else {
      shoot(shotKind::miss);  // the clock starts at the hand-back
      ASSERT_TRUE(waitFor([this] { return turnReady(); }));
      auto bar = board->_timeBar;
      // Raising the timeout directly spares stepping through the whole clock.
      bar->dispatcher.dispatch(events::timeout);
    }
    // No frame has run since the event, so the end must be complete within its dispatch.
    EXPECT_TRUE(board->gameEnd) << c.name;
    EXPECT_EQ(reason(), c.reason) << c.name;
    // In the coloured-then-cue-ball case a ball did go down first, yet the total stays 0 because
    // the shot was never judged.
    EXPECT_EQ(pocketed(), 0) << c.name << ": the ending shot is not counted";
    EXPECT_FALSE(board->_inputController->inputModeON) << c.name;
    EXPECT_EQ(g.countPlayed("soundFoulEnd.mp3"), 1) << c.name;
    ASSERT_FALSE(vibration->requests().empty()) << c.name;
    EXPECT_EQ(vibration->requests().back().milliseconds, 100) << c.name;
    EXPECT_FALSE(board->gameHudOverlay->visible) << c.name;
    EXPECT_TRUE(keys::gamePaused.on()) << c.name;
    // Two seconds let the panel's lines appear, and would also let a second panel open and play
    // the jingle again.
    waitFor([] { return false; }, 2);
    ASSERT_EQ(board->_modalDialouge->resultLines().size(), 2u) << c.name;
    EXPECT_EQ(board->_modalDialouge->resultLines()[0]->text, "Total pocketed: 0") << c.name;
    EXPECT_EQ(g.countPlayed(jingle), 1) << c.name << ": one result panel";
  }
}

TEST_F(SurvivalBoardTest, NoDuringTheStrikeHandsNothingBackUntilTheShotIsJudged) {
  auto& input = *board->_inputController;
  // Both confirmations are tried on one board, so the shot count is taken afresh each round.
  for (bool quit : {true, false}) {
    ASSERT_TRUE(waitFor([this] { return turnReady(); })) << quit;
    const int shots = board->_shotTaken;
    board->_shootBtnAction();  // the strike's 0.5 s begin: no ball rolls yet
    ASSERT_FALSE(board->boardState);
    (quit ? board->_quitGameBtn : board->_restartGameBtn)->onClick();
    board->_modalDialouge->_btnNo->onClick();
    EXPECT_FALSE(input.inputModeON) << quit;
    ASSERT_TRUE(waitFor([this] { return board->boardState; })) << quit;
    EXPECT_FALSE(input.inputModeON) << quit << ": the roll keeps touches off";
    // SHOOT strikes nothing while the ball rolls, even with touches forced on.
    input.inputModeON = true;
    board->_shootBtnAction();
    // Switched off again so that the last check proves the hand-back itself turned touches on.
    input.inputModeON = false;
    EXPECT_EQ(board->_shotTaken, shots + 1) << quit;
    EXPECT_EQ(board->_gameStats->getTotalShots(), shots + 1) << quit;
    ASSERT_TRUE(waitFor([this] { return !board->boardState; })) << quit;
    EXPECT_TRUE(input.inputModeON) << quit << ": the hand-back gives them back";
  }
}

TEST_F(SurvivalBoardTest, ACountUpEndingAfterTheGameEndedOpensNoSecondResult) {
  g.soundLog->played.clear();
  shoot(shotKind::pocket);  // judged: its count-up runs 0.7 s on
  ASSERT_TRUE(g.tweens().exists());
  ASSERT_TRUE(board->_inputController->inputModeON) << "the device hands the turn back at once";
  // Pressed directly because strike() would wait for the count-up to finish. The ball rolls after
  // about 0.5 s, so some 0.2 s of the 0.7 s count-up is still to run when the cue ball drops.
  board->_shootBtnAction();
  ASSERT_TRUE(waitFor([this] { return board->boardState; }));
  drop(board->_cueBall);  // the game ends before the last count-up does
  ASSERT_TRUE(board->gameEnd);
  waitFor([] { return false; }, 2);
  EXPECT_EQ(g.countPlayed("soundLogoJingle"), 1) << "one result panel";
  ASSERT_FALSE(board->_modalDialouge->resultLines().empty());
  EXPECT_EQ(board->_modalDialouge->resultLines()[0]->text, "Total pocketed: 1");
  // One ball beats the stored 0, and the late count-up must not alter that record.
  EXPECT_EQ(g.store()->get(keys::highScoreSurvival.name), 1);
}

TEST_F(SurvivalBoardTest, TheRecordIsWrittenOnlyWhenBeaten) {
  struct Case {
    double best;
    int pockets;
    bool newBest;
    double stored;
  } cases[] = {{0, 0, false, 0}, {0, 2, true, 2}, {2, 2, false, 2}, {1, 2, true, 2}};
  for (const auto& c : cases) {
    TearDown();
    // Must be set before SetUp(), which copies it into the live key; the store is seeded
    // separately below, since g keeps the last case's record.
    best = c.best;
    SetUp();
    g.store()->set(keys::highScoreSurvival.name, c.best);
    ASSERT_TRUE(g.store()->flush());
    for (int i = 0; i < c.pockets; ++i) shoot(shotKind::pocket);
    strike();
    // The ending shot is not counted, so the game's total is exactly c.pockets; 2 against a best
    // of 2 is a tie and keeps the old record.
    drop(board->_cueBall);
    EXPECT_EQ(board->_gameStats->getHighScore(), c.newBest) << c.best << " " << c.pockets;
    EXPECT_EQ(g.saved()->get(keys::highScoreSurvival.name), c.stored) << c.best << " " << c.pockets;
    EXPECT_EQ(keys::highScoreSurvival.get(), c.stored) << c.best << " " << c.pockets;
  }
}

TEST_F(SurvivalBoardTest, AchievementsComeAtTheSixteenthAndFiftyFirstPocketingShots) {
  auto won = [this](int id) { return board->_achievementManager->achievements[std::size_t(id)]->getAchieved(); };
  for (int i = 0; i < 15; ++i) shoot(shotKind::pocket);
  EXPECT_FALSE(won(2));
  shoot(shotKind::pocket);
  EXPECT_TRUE(won(2));
  EXPECT_FALSE(won(7));
  // 15 + 1 + 34 makes 50 pocketing shots, one short of the second grant.
  for (int i = 0; i < 34; ++i) shoot(shotKind::pocket);
  EXPECT_FALSE(won(7));
  shoot(shotKind::pocket);
  EXPECT_TRUE(won(7));
  EXPECT_EQ(pocketed(), 51);
  // The gauge's sweep stopped quickening at its quickest.
  EXPECT_EQ(keys::shotPowerTimer.get(), 0.45);
  // The game has to end here, since the checks that must stay off belong to the end of a game.
  strike();
  drop(board->_cueBall);
  for (int id : {3, 5, 6, 9}) EXPECT_FALSE(won(id)) << "Classic's end-of-game checks stay off: " << id;
}

}  // namespace
