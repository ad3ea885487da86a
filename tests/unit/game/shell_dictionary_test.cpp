/*
 * Checks the shared dictionary of loosely typed values, the dispatcher and listener pair that
 * carries events, and the random range helper. A dispatcher keeps one payload slot: the sender
 * fills it, then dispatches, and handlers read it back through the event's source. Listeners own
 * their subscriptions, so much of the testing is about lifetimes: either side may go first, even
 * in the middle of a dispatch. The last tests cover holds, by which several owners keep one flag
 * true until the last share is released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/DispatcherObject.h"
#include "shell/GlobalVars.h"
#include "shell/zutil.h"

namespace {

// A type of the test's own. The dictionary knows it only as a shared pointer with a type, and a
// dump can show no more than the type's name.
struct Thing {
  int n = 0;
};

TEST(GlobalVars, UnwrittenAndFalsyValuesTestFalse) {
  Dictionary d;
  EXPECT_FALSE(d.get("boardMode"));
  EXPECT_TRUE(d.get("boardMode").isEmpty());
  EXPECT_FALSE(d.has("boardMode"));  // reading does not create the key

  // Numbers are false only at 0 and NaN, so -0.5 is true. An array is true whatever it contains,
  // here three zeros.
  struct Case {
    Value v;
    bool truth;
  } cases[] = {{Value(false), false},
               {Value(0), false},
               {Value(std::nan("")), false},
               {Value(""), false},
               {Value(std::shared_ptr<Thing>()), false},
               {Value(true), true},
               {Value(1), true},
               {Value(-0.5), true},
               {Value("x"), true},
               {Value(std::make_shared<Thing>()), true},
               {Value(nlohmann::json::array({0, 0, 0})), true}};
  for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truth);
  // An empty reference compares equal to the empty value.
  EXPECT_EQ(Value(std::shared_ptr<Thing>()), Value());
}

TEST(GlobalVars, ObjectsComeBackOnlyAsTheirOwnType) {
  Dictionary d;
  auto thing = std::make_shared<Thing>();
  d["game"] = thing;
  EXPECT_EQ(d.get("game").object<Thing>(), thing);
  // Asking for another type gives null instead of a reinterpreted pointer, so callers can test the
  // result.
  EXPECT_EQ(d.get("game").object<int>(), nullptr);
  EXPECT_EQ(d.dumpPlain()["game"], "<(anonymous namespace)::Thing>");
}

TEST(GlobalVars, StoredJsonScalarsBehaveLikeWrittenScalars) {
  Dictionary d;
  d["effects"] = nlohmann::json(true);
  // A JSON scalar is unpacked when it is stored, so it has the kind of a plain value and compares
  // equal to one. An array stays JSON and is read through data().
  d["highScore"] = nlohmann::json(1250);
  d["showHowTo"] = nlohmann::json::array({0, 1, 0});
  EXPECT_TRUE(d.get("effects").isBool());
  EXPECT_EQ(d.get("effects"), Value(true));
  EXPECT_DOUBLE_EQ(d.get("highScore").number(), 1250);
  EXPECT_EQ(d.get("showHowTo").data()[1], 1);
}

TEST(GlobalVars, NumericEntryIsAPropertyInPlace) {
  Dictionary d;
  // Both functions are bound to the key and not to a copy of its value: the getter reads 0 before
  // anything was written, and later sees the 7 that was written straight into the dictionary.
  auto get = d.numberGetter("cueShotForce");
  auto set = d.numberSetter("cueShotForce");
  EXPECT_EQ(get(), 0);
  set(42.5);
  EXPECT_DOUBLE_EQ(d.get("cueShotForce").number(), 42.5);
  d["cueShotForce"] = 7;
  EXPECT_DOUBLE_EQ(get(), 7);
}

TEST(DispatcherObject, HandlersRunInSubscriptionOrderForTheirTypeOnly) {
  DispatcherObject source(nullptr);
  ListenerObject listener("");
  std::vector<std::string> calls;
  listener.addDispatcher(source, "handlePocketed", [&](const DispatchedEvent& e) {
    calls.push_back("first:" + e.type + ":" + e.source->getParam().text());
  });
  listener.addDispatcher(source, "handlePocketed", [&](const DispatchedEvent& e) { calls.push_back("second"); });
  listener.addDispatcher(source, "timeout", [&](const DispatchedEvent&) { calls.push_back("timeout"); });

  // The payload must be set before the dispatch, because handlers run inside dispatch() and read
  // the slot there.
  source.setParam("ball 3");
  source.dispatch("handlePocketed");
  EXPECT_EQ(calls, (std::vector<std::string>{"first:handlePocketed:ball 3", "second"}));
}

TEST(DispatcherObject, SlotStaysUntilOverwrittenAcrossTypes) {
  DispatcherObject source(nullptr);
  ListenerObject listener("");
  Value seen;
  listener.addDispatcher(source, "timeout", [&](const DispatchedEvent& e) { seen = e.source->getParam(); });
  source.setParam(3);
  source.dispatch("nobodyListens");  // raises nothing, changes nothing
  EXPECT_EQ(source.getParam(), Value(3));
  // Neither dispatch clears the slot. A sender whose event has no payload therefore shows its
  // handlers whatever was set last.
  source.dispatch("timeout");  // raised without setParam: reads the old payload
  EXPECT_EQ(seen, Value(3));
  EXPECT_EQ(source.toString(), "[ Dispatcher Untitled ]");
  EXPECT_EQ(listener.toString(), "[ Listener  ]");
}

TEST(DispatcherObject, SubscribingDuringDispatchTakesEffectNextTime) {
  DispatcherObject source(nullptr);
  ListenerObject listener("");
  int late = 0;
  // Captured by reference, because the id is known only after addDispatcher() returns. The handler
  // runs later, from dispatch(), and by then the id is in place.
  SubscriptionId self = 0;
  self = listener.addDispatcher(source, "e", [&](const DispatchedEvent&) {
    // The first dispatch adds this handler and drops the outer one, but still works from the
    // handlers it began with, so late stays 0. The second finds only the new handler and brings
    // late to 1.
    listener.addDispatcher(source, "e", [&](const DispatchedEvent&) { ++late; });
    listener.removeDispatcher(source, "e", self);
  });
  source.dispatch("e");
  EXPECT_EQ(late, 0);
  source.dispatch("e");
  EXPECT_EQ(late, 1);
}

// Removed during a dispatch: the dispatch that is running still calls it, one
// begun after the removal does not. A dispatcher discarded by a handler lets
// the dispatch it was running finish.
TEST(DispatcherObject, ARunningDispatchFinishesWithTheHandlersItBeganWith) {
  std::vector<std::string> calls;
  // Held by a unique_ptr so that a handler can destroy the dispatcher while it is dispatching.
  auto source = std::make_unique<DispatcherObject>(nullptr);
  ListenerObject listener("");
  SubscriptionId later = 0;
  listener.addDispatcher(*source, "e", [&](const DispatchedEvent&) {
    calls.push_back("first");
    // Zero marks the removal as done. The nested dispatch below enters this handler again and must
    // return here, or it would go on calling itself without end; for that reason later is cleared
    // before that dispatch.
    if (!later) return;
    listener.removeDispatcher(*source, "e", later);
    later = 0;
    EXPECT_EQ(source->handlerCount("e"), 1u);
    source->dispatch("e");  // begun after the removal
  });
  later = listener.addDispatcher(*source, "e", [&](const DispatchedEvent&) { calls.push_back("later"); });
  source->dispatch("e");
  // The outer dispatch calls "first", which removes "later" and starts the nested one, where only
  // "first" is left. Then the outer one goes on and still calls "later".
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "later"}));

  calls.clear();
  listener.addDispatcher(*source, "f", [&](const DispatchedEvent&) {
    calls.push_back("discards");
    // From here the pointer is null, so the handler after this one may touch calls but not source.
    source.reset();
  });
  listener.addDispatcher(*source, "f", [&](const DispatchedEvent&) { calls.push_back("after"); });
  source->dispatch("f");
  EXPECT_EQ(calls, (std::vector<std::string>{"discards", "after"}));
}

TEST(ListenerObject, DestroyedListenerLeavesNoHandlerBehind) {
  DispatcherObject source(nullptr);
  int calls = 0;
  {
    ListenerObject listener("");
    listener.addDispatcher(source, "e", [&](const DispatchedEvent&) { ++calls; });
    listener.addDispatcher(source, "f", [&](const DispatchedEvent&) { ++calls; });
    source.dispatch("e");
    EXPECT_EQ(source.handlerCount("e"), 1u);
  }
  EXPECT_EQ(source.handlerCount("e"), 0u);
  EXPECT_EQ(source.handlerCount("f"), 0u);
  source.dispatch("e");
  source.dispatch("f");
  EXPECT_EQ(calls, 1);

  // Removing by hand still works, and the listener's end then skips it.
  ListenerObject kept("");
  const SubscriptionId id = kept.addDispatcher(source, "e", [&](const DispatchedEvent&) { ++calls; });
  kept.addDispatcher(source, "e", [&](const DispatchedEvent&) { calls += 10; });
  // Removal goes by id: of the two handlers for the same event only the one that adds 1 is taken
  // off. The count goes from 1 to 11.
  kept.removeDispatcher(source, "e", id);
  source.dispatch("e");
  EXPECT_EQ(calls, 11);
}

TEST(ListenerObject, MayOutliveItsDispatcher) {
  int calls = 0;
  ListenerObject listener("");
  {
    DispatcherObject gone(nullptr);
    listener.addDispatcher(gone, "e", [&](const DispatchedEvent&) { ++calls; });
    gone.dispatch("e");
  }
  // A separate dispatcher, which may even be placed where the old one stood in memory. The
  // listener must take it as a new one, and must outlive it as well, since it was declared
  // earlier.
  DispatcherObject other(nullptr);
  listener.addDispatcher(other, "e", [&](const DispatchedEvent&) { ++calls; });
  other.dispatch("e");
  EXPECT_EQ(calls, 2);
  // Destroyed at the end of the test: it passes over the dispatcher that is gone (the sanitized run
  // sees any access to it).
}

TEST(ListenerObject, DestroyedDuringADispatchItsHandlersNoLongerRun) {
  DispatcherObject source(nullptr);
  std::vector<std::string> calls;
  ListenerObject first("");
  auto second = std::make_unique<ListenerObject>("");
  first.addDispatcher(source, "e", [&](const DispatchedEvent&) {
    calls.push_back("first");
    // Unlike a removal by hand, after which the running dispatch still makes the call, the end of
    // the listener stops its handlers at once. What they captured may have gone along with their
    // owner.
    second.reset();  // its owner goes before its turn
  });
  second->addDispatcher(source, "e", [&](const DispatchedEvent&) { calls.push_back("second"); });
  source.dispatch("e");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  EXPECT_EQ(source.handlerCount("e"), 1u);
}

TEST(zutil, RandomRangeBounds) {
  // A fixed seed makes the draws the same on each run. With 101 whole values and 2000 draws, each
  // end comes up about 20 times on average, so both should be seen.
  core::Random rng(7);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    const double whole = zutil::randomRange(-50, 50, true, rng);
    EXPECT_EQ(whole, std::floor(whole));
    EXPECT_GE(whole, -50);
    EXPECT_LE(whole, 50);
    sawMin |= whole == -50;
    sawMax |= whole == 50;
    const double real = zutil::randomRange(-1, 1, false, rng);
    EXPECT_GE(real, -1);
    // Real draws may go past the given maximum: the upper limit is the maximum plus 1, not
    // included. That is why a range from 5 to 5 still gives values from 5 up to 6.
    EXPECT_LT(real, 2);
    EXPECT_EQ(zutil::randomRange(5, 5, true, rng), 5);
    const double five = zutil::randomRange(5, 5, false, rng);
    EXPECT_GE(five, 5);
    EXPECT_LT(five, 6);
  }
  EXPECT_TRUE(sawMin && sawMax);
}

// A held flag reads true while any owner holds it, whichever lets go first,
// and written as a plain boolean, as the dumps show it.
TEST(GlobalVars, AHeldFlagStaysOnUntilItsLastOwnerLetsGo) {
  // Both orders are tried, as the flag must depend on how many shares are left and not on who took
  // the first one.
  for (bool firstGoesFirst : {true, false}) {
    Dictionary d;
    Dictionary::Hold first = d.hold("gamepaused");
    Dictionary::Hold second = d.hold("gamepaused");
    EXPECT_EQ(d.get("gamepaused"), Value(true));
    (firstGoesFirst ? first : second).release();
    EXPECT_EQ(d.get("gamepaused"), Value(true)) << "the other owner still holds it";
    (firstGoesFirst ? first : second).release();  // a second release is nothing
    EXPECT_EQ(d.get("gamepaused"), Value(true));
    (firstGoesFirst ? second : first).release();
    // After the last release the key stays in the dictionary as a plain false; it is not erased.
    EXPECT_EQ(d.get("gamepaused"), Value(false));
    EXPECT_EQ(d.dumpPlain()["gamepaused"], nlohmann::json(false));
  }
}

TEST(GlobalVars, AHoldEndsWithItsOwnerOrMovesOnWithIt) {
  Dictionary d;
  {
    Dictionary::Hold scoped = d.hold("gamepaused");
    // A move hands the share over without adding one. There is one share here, two once `other` is
    // taken, and one again after the assignment, which ends with the block.
    Dictionary::Hold moved = std::move(scoped);
    EXPECT_FALSE(scoped.held());
    scoped.release();  // the moved-from hold releases nothing
    EXPECT_TRUE(d.get("gamepaused"));
    Dictionary::Hold other = d.hold("gamepaused");
    other = std::move(moved);  // the share `other` had is dropped, `moved`'s kept
    EXPECT_TRUE(d.get("gamepaused"));
  }
  EXPECT_FALSE(d.get("gamepaused"));
}

// What an owner leaves behind when it goes stays on until the next state ends
// it; an owner that still lives keeps its share through that end.
TEST(GlobalVars, ALeftHoldLastsUntilEndLeftButALiveOneOutlastsIt) {
  Dictionary d;
  d.endLeftHolds("gamepaused");
  EXPECT_EQ(d.get("gamepaused"), Value(false)) << "written, as a new game writes it";
  Dictionary::Hold live = d.hold("gamepaused");
  // The hold given away has no owner left to release it, so the flag outlasts the release of
  // `live` and falls only at endLeftHolds().
  d.leaveHeld(d.hold("gamepaused"));
  live.release();
  EXPECT_TRUE(d.get("gamepaused")) << "the gone owner's share stays";
  d.endLeftHolds("gamepaused");
  EXPECT_FALSE(d.get("gamepaused"));

  live = d.hold("gamepaused");
  d.leaveHeld(d.hold("gamepaused"));
  // Ends only the shares that were left behind. Writing a bare false here would switch the flag
  // off under an owner that still counts on it.
  d.endLeftHolds("gamepaused");
  EXPECT_TRUE(d.get("gamepaused")) << "a live owner's share outlasts the end";
  live.release();
  EXPECT_FALSE(d.get("gamepaused"));
}

TEST(GlobalVars, AHoldTakenBeforeAClearReleasesNothingAfterIt) {
  Dictionary d;
  Dictionary::Hold old = d.hold("gamepaused");
  d.clear();
  Dictionary::Hold fresh = d.hold("gamepaused");
  // The clear cut this hold off from the flag. If its release still counted, it would use up the
  // share of `fresh` and switch the flag off too early.
  old.release();
  EXPECT_TRUE(d.get("gamepaused"));
  fresh.release();
  EXPECT_FALSE(d.get("gamepaused"));
}

}  // namespace
