// The time bar: the grade by thirds of the turn, the timeout, the turn's
// start and end, the holds while paused and the hidden bar's clock.
#include <gtest/gtest.h>

#include "fw/Game.h"
#include "game/timerBar.h"
#include "shell/Keys.h"
#include "ui_fixture.h"

using uitest::MainGame;

namespace {

struct Bar {
  MainGame& g;
  timerBarPtr bar;
  int timeouts = 0;
  double startMs = 0;
  ListenerObject listener;

  Bar(MainGame& game, double turnMs) : g(game), bar(std::make_shared<timerBar>(*game.game, 185, 7, 0.5, 4000)) {
    bar->reverse = true;
    bar->setTime(turnMs);
    listener.addDispatcher(bar->dispatcher, timerBar::kTimeoutEvent, [this](const DispatchedEvent&) { ++timeouts; });
  }
  void run() {
    bar->run();
    startMs = double(g.game->clock().millis());
  }
  // One draw step with exactly `ms` of the turn gone (half a millisecond in,
  // so that the clock's whole milliseconds read it).
  void drawAt(double ms) {
    core::Clock& clock = g.game->clock();
    clock.advance((startMs + ms + 0.5) / 1000 - clock.seconds());
    bar->render(g.game->renderer());
  }
};

TEST(TimerBar, GradesByThirdsAndTimesOutOnce) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  b.run();
  struct Step {
    double ms;
    double bonus;
    core::ARGB color;
  };
  for (const Step& s : {Step{0, 3, timerBar::kFirstThirdColor}, Step{999, 3, timerBar::kFirstThirdColor},
                        Step{1000, 3, timerBar::kFirstThirdColor},  // neither test holds: kept
                        Step{1001, 2, timerBar::kSecondThirdColor}, Step{2000, 2, timerBar::kSecondThirdColor},
                        Step{2001, 1, timerBar::kLastThirdColor}, Step{2999, 1, timerBar::kLastThirdColor},
                        Step{3000, 0, timerBar::kIdleColor}, Step{4000, 0, timerBar::kIdleColor}}) {
    b.drawAt(s.ms);
    EXPECT_EQ(b.bar->_timeBonus, s.bonus) << s.ms << " ms";
    EXPECT_EQ(b.bar->barStateColor, s.color) << s.ms << " ms";
  }
  EXPECT_EQ(b.timeouts, 1);
  EXPECT_FALSE(b.bar->_running);
}

TEST(TimerBar, ReversedBarShrinksFromFullToTwoPixels) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  b.run();
  b.drawAt(0);
  b.drawAt(1);  // the picture made by the step before shows now
  EXPECT_EQ(b.bar->bar->width, 185 - 1);
  b.drawAt(2999);
  b.drawAt(2999);
  EXPECT_EQ(b.bar->bar->width, 2);
  EXPECT_EQ(b.bar->bar->height, 7 - 2);
  EXPECT_DOUBLE_EQ(b.bar->bar->alpha, 0.5);
}

TEST(TimerBar, RunAndSetTimeDuringATurnChangeNothing) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  b.run();
  b.drawAt(1500);
  const double start = b.bar->_timerStart;
  b.bar->run();
  b.bar->setTime(10000);
  EXPECT_EQ(b.bar->_timerStart, start);
  EXPECT_EQ(b.bar->_time, 3000);
  b.drawAt(3000);
  EXPECT_EQ(b.timeouts, 1);
}

TEST(TimerBar, PauseKeepsTheGradeAndTheNextRunStartsFromZero) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  b.run();
  b.drawAt(2500);
  b.bar->pause(true);
  b.drawAt(2900);
  b.drawAt(5000);
  EXPECT_EQ(b.bar->_timeBonus, 1);
  EXPECT_EQ(b.bar->barStateColor, timerBar::kLastThirdColor);
  EXPECT_EQ(b.timeouts, 0);
  b.run();
  b.drawAt(10);
  EXPECT_EQ(b.bar->_timeBonus, 3);
}

TEST(TimerBar, GamePausedHoldsTheTurn) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  b.run();
  b.drawAt(500);
  Dictionary::Hold paused = keys::gamePaused.hold();
  b.drawAt(2500);
  b.drawAt(9000);
  EXPECT_EQ(b.timeouts, 0);
  EXPECT_EQ(b.bar->dt, 500);
  paused.release();
  b.drawAt(9100);  // 100 ms more of the turn
  EXPECT_EQ(b.bar->dt, 600);
  EXPECT_EQ(b.bar->_timeBonus, 3);
}

TEST(TimerBar, FirstTurnOnlyShowsTheWebBar) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    MainGame g(edition);
    Bar b(g, 3000);
    b.drawAt(0);
    if (edition == Edition::Web) {
      EXPECT_EQ(b.bar->bar->alpha, 0);
      EXPECT_EQ(b.bar->barBack->alpha, 0);
    } else {
      EXPECT_EQ(b.bar->bar->alpha, 0.5);
      EXPECT_EQ(b.bar->barBack->alpha, 0.25);
      EXPECT_EQ(b.bar->barStateColor, timerBar::kIdleColor);
    }
    EXPECT_EQ(b.bar->_timeBonus, 0);  // the first shot of a game
  }
}

TEST(TimerBar, SetVisibleFollowsTheAimLineSetting) {
  MainGame g(Edition::Web);
  Bar b(g, 3000);
  for (bool cuehint : {false, true}) {
    keys::cuehint.set(cuehint);
    b.bar->setVisible(true);
    EXPECT_EQ(b.bar->visible, cuehint);
    b.bar->setVisible(false);
    EXPECT_FALSE(b.bar->visible);
  }
}

// Through the frame loop: a hidden bar, or a bar in a hidden layer, keeps
// timing the turn and still runs out; while the game is paused it is held.
TEST(TimerBar, HiddenBarStillTimesTheTurn) {
  MainGame g(Edition::Device);
  auto layer = std::make_shared<fw::Group>();
  g.state->add(layer);
  Bar b(g, 1000);
  layer->add(b.bar);
  b.run();
  g.seconds(0.2);
  layer->visible = false;
  g.seconds(0.3);
  EXPECT_EQ(b.bar->_timeBonus, 2);
  EXPECT_NEAR(b.bar->dt, 500, 60);
  Dictionary::Hold paused = keys::gamePaused.hold();
  g.seconds(2);
  EXPECT_EQ(b.timeouts, 0);
  paused.release();
  g.seconds(0.3);
  EXPECT_EQ(b.timeouts, 0);
  EXPECT_EQ(b.bar->_timeBonus, 1);
  g.seconds(0.3);
  EXPECT_EQ(b.timeouts, 1);
  EXPECT_EQ(b.bar->_timeBonus, 0);
}

// Hiding and showing the bar again and again costs the turn nothing: the
// frame in which it goes out of sight counts like any other. Stepped as the
// game runs at 60 steps a second: one update a frame, then the draw while
// the bar is in sight (the fixture's own frames run three steps each).
TEST(TimerBar, HidingTheBarLosesNoTimeOfTheTurn) {
  MainGame g(Edition::Web);
  Bar b(g, 4000);
  b.run();
  auto frame = [&](bool shown) {
    g.frames(1);
    fw::Frame f{MainGame::kDt, g.game->mouse(), g.game->keys(), false, g.game->frameNumber(), g.game.get()};
    b.bar->update(f);
    if (shown) b.bar->render(g.game->renderer());
  };
  for (int i = 0; i < 10; ++i) {
    frame(true);
    frame(true);
    frame(false);
    frame(false);
  }
  frame(true);
  const double gone = double(g.game->clock().millis()) - b.startMs;
  EXPECT_NEAR(b.bar->dt, gone, MainGame::kDt * 1000) << "one frame's time at most, never one a hide";
}

TEST(TimerBar, FrameworkPauseHoldsAHiddenBar) {
  MainGame g(Edition::Web);
  Bar b(g, 1000);
  g.state->add(b.bar);
  b.bar->visible = false;
  b.run();
  g.seconds(0.2);
  g.game->injectFocus(false);
  g.seconds(3);
  g.click(5, 5);  // a click ends the pause
  g.seconds(0.1);
  EXPECT_EQ(b.timeouts, 0);
  EXPECT_NEAR(b.bar->dt, 400, 160);  // 0.2 s, the click's frames and 0.1 s
}

}  // namespace
