// Whole breaks on the test board, run without drawing: whatever the strike,
// every ball ends asleep inside the cushions or in the pocket it touched.
#include "shell/Keys.h"
#include "table_fixture.h"

namespace tabletest {
namespace {

using BreakTest = TableTest;

TEST_F(BreakTest, HardAndSoftBreaksKeepEveryBallOnTheTableOrInAPocket) {
  struct Case {
    double speed, aimDy;  // m/s as set on the body; aim offset at the apex, pixels
  } cases[] = {{20, 0}, {60, 1.5}, {120, -2}, {250, 3}, {500, 0.5}, {500, -6}};
  for (const Case& c : cases) {
    newContext();
    auto board = std::make_shared<testBoard>(context);
    b2Body* cueBody = board->_cueBall->getPhysBody();
    const b2Vec2 from = cueBody->GetPosition();
    const b2Vec2 apex(451.0f / 30, float((215.5 + c.aimDy) / 30));
    b2Vec2 dir = apex - from;
    dir.Normalize();
    cueBody->SetAwake(true);
    cueBody->SetLinearVelocity(float(c.speed) * dir);
    board->phase.strike();
    fw::Frame f = frame();
    int frames = 0;
    for (; frames < 3000 && !(board->tableAtRest() && !game->tweens().exists()); ++frames) {
      world->step(1.0f / 60, 10, 10);
      board->update(f);
      game->tweens().step(1.0 / 60);
    }
    const auto dumped = board->dump();
    EXPECT_LT(frames, 3000) << c.speed << " m/s: the table comes to rest";
    EXPECT_TRUE(dumped["allAsleep"].get<bool>()) << c.speed;
    EXPECT_TRUE(dumped["allInside"].get<bool>()) << c.speed << " m/s\n" << dumped.dump();
    EXPECT_TRUE(dumped["rightPockets"].get<bool>()) << c.speed;
    EXPECT_TRUE(dumped["removedOnce"].get<bool>()) << c.speed;
    // The shot was judged, so a pocketed cue ball has been spotted again.
    EXPECT_EQ(board->shotsEvaluated, 1) << c.speed;
    const auto objectBalls = std::count_if(board->pocketings.begin(), board->pocketings.end(),
                                           [](const pocketing& p) { return p.ballId != 0; });
    EXPECT_EQ(board->ballsOnBoard->size() + size_t(objectBalls), 16u) << "on the table or in a pocket";
  }
}

}  // namespace
}  // namespace tabletest
