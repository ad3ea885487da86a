// The shot cycle's phase on its own: the steps of a whole shot, what each
// step reads as, and how an ended game stops the cycle.
#include <gtest/gtest.h>

#include <vector>

#include "table/shotPhase.h"

namespace {

// One row of the expected readings: at this step, what underway() and rolling() must return.
struct Reading {
  shotStep step;
  bool underway, rolling;
};

// Records the step before the first move and after each of the five, so a call gives six entries.
// The phase is the caller's and stays where the last move left it, so a second call goes on from
// there.
std::vector<shotStep> stepsOfAWholeShot(shotPhase& phase) {
  std::vector<shotStep> seen{phase.step()};
  for (void (shotPhase::*move)() :
       {&shotPhase::startStrike, &shotPhase::strike, &shotPhase::judge, &shotPhase::handBack, &shotPhase::swingEnded}) {
    (phase.*move)();
    seen.push_back(phase.step());
  }
  return seen;
}

TEST(ShotPhase, AWholeShotGoesRoundAndOnlyStrikingAndRollingAreUnderway) {
  shotPhase phase;
  const std::vector<shotStep> expected{shotStep::aiming,  shotStep::striking,  shotStep::rolling,
                                       shotStep::judging, shotStep::returning, shotStep::aiming};
  EXPECT_EQ(stepsOfAWholeShot(phase), expected);
  EXPECT_EQ(stepsOfAWholeShot(phase), expected) << "the next shot goes the same way";

  const Reading readings[] = {{shotStep::aiming, false, false},
                              {shotStep::striking, true, false},
                              {shotStep::rolling, true, true},
                              {shotStep::judging, false, false},
                              {shotStep::returning, false, false}};
  shotPhase p;
  // Paired by index with the readings above. swingEnded comes first because a new phase is already
  // aiming and must stay so, which lets row 0 be checked like the others.
  void (shotPhase::*moves[])() = {&shotPhase::swingEnded, &shotPhase::startStrike, &shotPhase::strike,
                                  &shotPhase::judge, &shotPhase::handBack};
  for (int i = 0; i < 5; ++i) {
    (p.*moves[i])();
    ASSERT_EQ(p.step(), readings[i].step) << i;
    EXPECT_EQ(p.underway(), readings[i].underway) << i;
    EXPECT_EQ(p.rolling(), readings[i].rolling) << i;
    EXPECT_FALSE(p.over()) << i;
  }
}

TEST(ShotPhase, BoardFlagsReadThePhaseUnderTheirOwnNames) {
  shotPhase phase;
  // A flag keeps the phase and the question to ask it, not an answer: both are made before any
  // move, yet they read true later.
  const shotPhase::flag boardState{phase, &shotPhase::rolling};
  const shotPhase::flag gameEnd{phase, &shotPhase::over};
  EXPECT_FALSE(boardState);
  phase.startStrike();
  EXPECT_FALSE(boardState) << "the cue has not met the ball yet";
  phase.strike();
  EXPECT_TRUE(boardState);
  EXPECT_FALSE(gameEnd);
  phase.end();
  EXPECT_TRUE(gameEnd);
}

// end() while a shot is underway sets over() at once but leaves the step alone. Only the second
// end(), after judge(), brings the step to ended.
TEST(ShotPhase, AGameEndedByTheRollingShotEndsTheCycleAfterItsJudgement) {
  for (bool duringTheStrike : {false, true}) {
    shotPhase phase;
    phase.startStrike();
    if (!duringTheStrike) phase.strike();
    phase.end();  // a ball drops that ends the game
    EXPECT_TRUE(phase.over());
    EXPECT_TRUE(phase.underway()) << "the shot still runs to rest";
    if (duringTheStrike) {
      phase.strike();
      EXPECT_TRUE(phase.rolling()) << "the strike still comes";
    }
    EXPECT_TRUE(phase.rolling()) << "the board still waits for the table to rest";
    phase.judge();
    EXPECT_EQ(phase.step(), shotStep::judging);
    phase.end();  // the judgement hands nothing back
    EXPECT_EQ(phase.step(), shotStep::ended);
    EXPECT_FALSE(phase.underway());
  }
}

TEST(ShotPhase, AGameEndedBetweenShotsEndsAtOnceAndStaysEnded) {
  // None of these moves leaves a shot underway, so a single end() is enough, unlike during a
  // strike or a roll.
  for (void (shotPhase::*before)() : {&shotPhase::swingEnded, &shotPhase::handBack, &shotPhase::judge}) {
    shotPhase phase;
    (phase.*before)();
    phase.end();  // the turn's time ran out, or the judgement found the game lost
    EXPECT_EQ(phase.step(), shotStep::ended);
    phase.swingEnded();
    EXPECT_EQ(phase.step(), shotStep::ended) << "a late swing back reopens nothing";
    EXPECT_FALSE(phase.underway());
  }
}

// swingEnded() leads back to aiming only from returning. Here startStrike() has already left
// returning, so the late call must not cancel the new strike.
TEST(ShotPhase, ASwingBackEndingWhileTheNextStrikeRunsLeavesItStriking) {
  shotPhase phase;
  phase.startStrike();
  phase.strike();
  phase.judge();
  phase.handBack();
  phase.startStrike();  // device: SHOOT while the cue still swings back
  phase.swingEnded();
  EXPECT_EQ(phase.step(), shotStep::striking);
  EXPECT_TRUE(phase.underway());
}

}  // namespace
