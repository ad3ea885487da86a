/*
 * Drives the advert card with a hand-stepped clock and queue, so no test waits in real time. The
 * show call only records the request; its callbacks run when Frames is stepped. The tests pin down
 * that order, and that each show finishes once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Frames.h"
#include "services/HouseAdvert.h"

using services::AdvertOptions;
using services::HouseAdvert;

TEST(HouseAdvert, FinishesExactlyOnceAfterTheCardTime) {
  Frames frames;
  HouseAdvert advert(frames.queue, frames.clock, 3);
  std::vector<std::string> calls;
  advert.show(
      {"5e1a7c3f9b2d4068", "640x390", [&] { calls.push_back("started"); }, [&] { calls.push_back("finished"); }});
  EXPECT_TRUE(calls.empty()) << "nothing may run inside show()";
  EXPECT_TRUE(advert.cardVisible());
  EXPECT_DOUBLE_EQ(advert.remainingSeconds(), 3);
  EXPECT_EQ(advert.shownOptions().resolution, "640x390");

  frames.step();
  EXPECT_EQ(calls, std::vector<std::string>{"started"});
  frames.run(1.5);
  EXPECT_TRUE(advert.cardVisible());
  // The countdown runs from show(), so the single step before run(1.5) counts too: 3 - 1/60 - 1.5.
  EXPECT_NEAR(advert.remainingSeconds(), 1.5 - 1.0 / 60, 1e-6);

  // Brings the total to about 3.12 seconds, just past the card's 3.
  frames.run(1.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "finished"}));
  EXPECT_FALSE(advert.cardVisible());
  EXPECT_EQ(advert.remainingSeconds(), 0);
  frames.run(10);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(HouseAdvert, AZeroTimeCardStillFinishesBetweenFramesAfterStarting) {
  Frames frames;
  HouseAdvert advert(frames.queue, frames.clock, 0);
  std::vector<std::string> calls;
  advert.show({"id", "640x390", [&] { calls.push_back("started"); }, [&] { calls.push_back("finished"); }});
  EXPECT_TRUE(calls.empty());
  frames.step();
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "finished"}));
}

// The second request is finished on the next step without waiting for the card, while the first
// still runs its full 2 seconds.
TEST(HouseAdvert, ASecondShowWhileUpFinishesOnItsOwnAndOnce) {
  Frames frames;
  HouseAdvert advert(frames.queue, frames.clock, 2);
  int first = 0, second = 0;
  advert.show({"id", "640x390", nullptr, [&] { ++first; }});
  advert.show({"id", "640x390", nullptr, [&] { ++second; }});
  EXPECT_EQ(second, 0);
  frames.step();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  frames.run(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(HouseAdvert, CallbacksOfADestroyedClientAreDropped) {
  Frames frames;
  int finished = 0;
  {
    // The queue outlives the advert here, so a callback left in it could still be reached by the
    // step below.
    HouseAdvert advert(frames.queue, frames.clock, 0);
    advert.show({"id", "640x390", nullptr, [&] { ++finished; }});
  }
  frames.step();
  EXPECT_EQ(finished, 0);
}
