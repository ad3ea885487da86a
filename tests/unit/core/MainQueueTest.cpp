#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/MainQueue.h"

namespace {

// A task that throws stops the drain, but the tasks around it must survive:
// the due ones run at the next drain, the later ones keep their remaining time.
TEST(MainQueue, ThrowingTaskKeepsTheRestOfTheBatchAndLaterTasks) {
  core::MainQueue queue;
  std::string ran;
  queue.post([&] { ran += "a"; });
  queue.post([&] { ran += "later"; }, 1.0);
  queue.post([] { throw std::runtime_error("task failed"); });
  queue.post([&] { ran += "b"; });
  queue.post([&] { ran += "late2"; }, 0.5);

  EXPECT_THROW(queue.drain(0.125), std::runtime_error);
  EXPECT_EQ(ran, "a");
  EXPECT_FALSE(queue.empty());

  queue.drain(0.125);  // "b" was due already; the delayed ones have 0.75 and 0.25 left
  EXPECT_EQ(ran, "ab");
  queue.drain(0.25);
  EXPECT_EQ(ran, "ablate2");
  queue.drain(0.5);
  EXPECT_EQ(ran, "ablate2later");
  EXPECT_TRUE(queue.empty());
}

TEST(MainQueue, TasksPostedBeforeTheThrowWaitForTheNextDrain) {
  core::MainQueue queue;
  std::string ran;
  queue.post([&] { queue.post([&] { ran += "posted"; }); });
  queue.post([] { throw std::runtime_error("task failed"); });
  queue.post([&] { ran += "b"; });

  EXPECT_THROW(queue.drain(0), std::runtime_error);
  EXPECT_EQ(ran, "");
  queue.drain(0);
  EXPECT_EQ(ran, "bposted");  // batch order first, then what the tasks posted
}

}  // namespace
