#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board_fixture.h"
#include "shell/Keys.h"

namespace boardtest {
namespace {

// A board played and left frees every ball it made, once the next game's board
// has taken the dictionary's ball list over: nothing of it keeps them alive.
TEST_F(BoardTest, ADiscardedBoardFreesItsBalls) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    start(edition);
    std::vector<std::weak_ptr<ball>> made;
    for (const auto& b : *board->ballsOnBoard) made.push_back(b);
    ASSERT_GE(made.size(), 16u);
    std::weak_ptr<boardFrame> left = board;

    // The next game: a fresh world and a board of its own.
    board.reset();
    newBoard(edition);

    EXPECT_TRUE(left.expired());
    int alive = 0;
    for (const auto& b : made) alive += b.expired() ? 0 : 1;
    EXPECT_EQ(alive, 0) << (edition == Edition::Web ? "web" : "device");
    TearDown();
  }
}

// A ball dropped while its world lives takes its body out of the world (the
// body's user data points at the ball); a ball that outlives its world lets
// go of the body the world freed.
TEST_F(BoardTest, ABallTakesItsBodyOutOfItsLiveWorldOnly) {
  start(Edition::Web);
  const int before = world->GetBodyCount();
  {
    auto extra = std::make_shared<ball>(*context, 20, 100, 100, 13, nullptr, nullptr, nullptr);
    EXPECT_EQ(world->GetBodyCount(), before + 1);
  }
  EXPECT_EQ(world->GetBodyCount(), before);

  auto survivor = std::make_shared<ball>(*context, 21, 100, 100, 13, nullptr, nullptr, nullptr);
  board.reset();
  keys::physWorld.clear();
  world.reset();
  context.reset();
  EXPECT_EQ(survivor->getPhysBody(), nullptr);
  fw::Frame f{1.0 / 60, game->mouse(), game->keys(), false, 1, game.get()};
  survivor->update(f);  // reads no freed body
  EXPECT_EQ(survivor->bodyRemovals(), 0);
}

}  // namespace
}  // namespace boardtest
