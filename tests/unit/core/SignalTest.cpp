// The typed signal and the handles that end its subscriptions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Signal.h"

namespace {

TEST(Signal, AHandleEndsItsSubscriptionWhenDestroyedResetOrReplaced) {
  core::Signal<> signal;
  int runs = 0;
  {
    core::Subscription s = signal.subscribe([&] { ++runs; });
    signal.emit();
    EXPECT_TRUE(s.active());
  }
  signal.emit();
  EXPECT_EQ(runs, 1) << "destroyed";

  core::Subscription s = signal.subscribe([&] { ++runs; });
  s.reset();
  EXPECT_FALSE(s.active());
  s.reset();  // twice is harmless
  signal.emit();
  EXPECT_EQ(runs, 1) << "reset";

  // Moving hands the subscription on; the moved-from handle ends nothing.
  core::Subscription first = signal.subscribe([&] { ++runs; });
  core::Subscription moved = std::move(first);
  first.reset();
  signal.emit();
  EXPECT_EQ(runs, 2) << "moved";
  // Assigning over a handle ends the subscription it held.
  moved = signal.subscribe([&] { runs += 10; });
  signal.emit();
  EXPECT_EQ(runs, 12) << "replaced";
  EXPECT_EQ(signal.handlerCount(), 1u);
  moved = core::Subscription();
  EXPECT_EQ(signal.handlerCount(), 0u);
}

TEST(Signal, EveryHandlerHearsTheArgumentsInSubscriptionOrder) {
  core::Signal<int, const std::string&> signal;
  std::vector<std::string> heard;
  core::Subscription a =
      signal.subscribe([&](int n, const std::string& s) { heard.push_back("a" + s + std::to_string(n)); });
  core::Subscription empty = signal.subscribe(nullptr);  // keeps its place, is passed over
  core::Subscription b =
      signal.subscribe([&](int n, const std::string& s) { heard.push_back("b" + s + std::to_string(n)); });
  signal.emit(7, ":");
  signal.emit(8, "-");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "b:7", "a-8", "b-8"}));
  EXPECT_EQ(signal.handlerCount(), 3u);
}

TEST(Signal, HandlersRunInOrderAndChangesDuringAnEmitAreSafe) {
  core::Signal<> signal;
  std::vector<std::string> log;
  core::Subscription a, b, c, late;
  a = signal.subscribe([&] {
    log.push_back("a");
    // Subscribed now, runs from the next emit on.
    if (!late.active()) late = signal.subscribe([&] { log.push_back("late"); });
  });
  b = signal.subscribe([&] {
    log.push_back("b");
    c.reset();  // ended before its turn: it does not run
  });
  c = signal.subscribe([&] { log.push_back("c"); });
  signal.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  signal.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
}

TEST(Signal, AHandleThatLeavesIsStillCalledByTheEmitsAlreadyRunning) {
  core::Signal<int> signal;
  std::vector<int> log;
  core::Subscription outer, leaving;
  outer = signal.subscribe([&](int depth) {
    log.push_back(depth);
    if (depth == 0) {
      leaving.leave();
      EXPECT_FALSE(leaving.active());
      EXPECT_EQ(signal.handlerCount(), 1u);
      signal.emit(1);  // begun after it left: passes it by
    }
  });
  leaving = signal.subscribe([&](int depth) { log.push_back(10 + depth); });
  signal.emit(0);  // begun before: still calls it
  signal.emit(2);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 10, 2}));
}

TEST(Signal, AnEmitInsideAHandlerFollowsTheSameRules) {
  core::Signal<int> signal;
  std::vector<int> log;
  core::Subscription outer, inner;
  outer = signal.subscribe([&](int depth) {
    log.push_back(depth);
    if (depth == 0) {
      signal.emit(1);  // both handlers run inside, then the outer emit goes on
      inner.reset();   // so the outer emit does not reach it
    }
  });
  inner = signal.subscribe([&](int depth) { log.push_back(10 + depth); });
  signal.emit(0);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 11}));
}

TEST(Signal, AHandlerMayEndItsOwnSubscription) {
  core::Signal<> signal;
  // The handler's captures must stay alive until it returns.
  auto words = std::make_shared<std::string>("still here");
  std::string seen;
  core::Subscription self;
  self = signal.subscribe([&, words] {
    self.reset();
    seen = *words;
  });
  words.reset();
  signal.emit();
  EXPECT_EQ(seen, "still here");
  EXPECT_EQ(signal.handlerCount(), 0u);
  seen.clear();
  signal.emit();
  EXPECT_EQ(seen, "");
}

TEST(Signal, AHandleMayOutliveItsSignal) {
  core::Subscription s;
  {
    core::Signal<double> signal;
    s = signal.subscribe([](double) {});
    EXPECT_TRUE(s.active());
  }
  EXPECT_FALSE(s.active());
  s.reset();
}

TEST(Signal, ASignalDestroyedByItsHandlerCallsNoFurtherHandler) {
  auto signal = std::make_optional<core::Signal<int>>();
  std::vector<std::string> log;
  core::Subscription first = signal->subscribe([&](int n) {
    log.push_back("first " + std::to_string(n));
    signal.reset();
  });
  core::Subscription second = signal->subscribe([&](int) { log.push_back("second"); });
  signal->emit(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first 3"}));
  EXPECT_FALSE(first.active());
  EXPECT_FALSE(second.active());
  // The sanitized run sees any touch of the signal from here on.
  first.reset();
  second.reset();
}

}  // namespace
