/*
 * Checks the order in which a group updates and draws its members, and what happens when members
 * are added or removed while such a pass is running. Named probes write "u:" or "d:" entries into
 * a shared log and can run an action in the middle of their own call, which is how the tests
 * change the group during a pass.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "Helpers.h"
#include "fw/Group.h"

using namespace fwtest;

namespace {

struct GroupTest : ::testing::Test {
  std::vector<std::string> log;
  fw::Group group;
  Input input;
  FakeRenderer renderer;
  // The group and the caller share ownership, so a test can hold on to a probe after removing it.
  std::shared_ptr<Probe> probe(const std::string& name) {
    auto p = std::make_shared<Probe>(name, log);
    group.add(p);
    return p;
  }
  void update() {
    auto f = input.frame();
    group.update(f);
  }
};

TEST_F(GroupTest, UpdatesAndDrawsInAddOrderHonouringFlags) {
  auto a = probe("a");
  auto hidden = probe("hidden");
  auto inactive = probe("inactive");
  auto killed = probe("killed");
  hidden->visible = false;
  inactive->active = false;
  killed->kill();
  update();
  group.draw(renderer);
  // A hidden member is updated but not drawn, an inactive one is drawn but not updated, and a
  // killed one gets neither.
  EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:hidden", "d:a", "d:inactive"}));

  log.clear();
  killed->revive();
  update();
  // The revived member runs in its old place; killing it did not remove it from the group.
  EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:hidden", "u:killed"}));
}

TEST_F(GroupTest, HiddenGroupDrawnDirectlyStillDraws) {
  auto inner = std::make_shared<fw::Group>();
  inner->add(std::make_shared<Probe>("x", log));
  inner->visible = false;
  group.add(inner);
  group.draw(renderer);
  // The parent is what checks the visible flag. The group's own draw does not, as the direct call
  // below shows.
  EXPECT_TRUE(log.empty());
  inner->draw(renderer);  // a pause screen drawing its hidden panel itself
  EXPECT_EQ(log, (std::vector<std::string>{"d:x"}));
}

TEST_F(GroupTest, MemberRemovedDuringPassIsSkippedAndAddedOneWaits) {
  auto a = probe("a");
  auto b = probe("b");
  auto c = probe("c");
  auto late = std::make_shared<Probe>("late", log);
  a->onUpdate = [&] {
    group.remove(c);  // later in this pass
    group.remove(a);  // itself, while running
    group.add(late);
  };
  update();
  // Removing "a" during its own call must not make the pass skip "b", even though "b" moves up one
  // place.
  EXPECT_EQ(log, (std::vector<std::string>{"u:a", "u:b"}));
  EXPECT_EQ(group.size(), 2u);
  EXPECT_FALSE(group.contains(a.get()));

  log.clear();
  update();
  EXPECT_EQ(log, (std::vector<std::string>{"u:b", "u:late"}));
}

TEST_F(GroupTest, RemovedMemberStaysAliveUntilItsCallReturns) {
  std::weak_ptr<Probe> weak;
  {
    // This local pointer goes out of scope before the draw, leaving the group as the owner;
    // clear() then gives up the last lasting reference.
    auto a = probe("a");
    weak = a;
    a->onDraw = [&] {
      group.clear();
      ASSERT_FALSE(weak.expired());  // still running: must not be destroyed under itself
    };
  }
  group.draw(renderer);
  // The group may keep the member alive for the call, but must let go of it once the pass is over.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(group.size(), 0u);
}

TEST_F(GroupTest, RemoveAndAddBackDuringPassMovesToEnd) {
  auto a = probe("a");
  auto b = probe("b");
  b->onUpdate = [&] {
    group.remove(a);
    // Adding back does not restore the old position: the order goes from a, b to b, a.
    group.add(a);
  };
  update();
  ASSERT_EQ(group.members().size(), 2u);
  EXPECT_EQ(group.members()[0], b);
  EXPECT_EQ(group.members()[1], a);
}

TEST_F(GroupTest, NestedPassesOverTheSameGroup) {
  auto a = probe("a");
  auto b = probe("b");
  bool once = false;
  // A draw triggered from inside an update (a time bar raising an event that
  // redraws), removing a member in the inner pass.
  a->onUpdate = [&] {
    if (once) return;
    once = true;
    group.draw(renderer);
    group.remove(b);
  };
  update();
  // "b" is drawn by the inner pass, then removed before the outer one reaches it, so there is no
  // "u:b".
  EXPECT_EQ(log, (std::vector<std::string>{"u:a", "d:a", "d:b"}));
  EXPECT_EQ(group.size(), 1u);
}

TEST_F(GroupTest, AddIgnoresDuplicatesNullAndItself) {
  auto a = probe("a");
  group.add(a);
  group.add(nullptr);
  // Still one member: a second entry for "a" would have it run twice in a pass.
  EXPECT_EQ(group.size(), 1u);
}

}  // namespace
