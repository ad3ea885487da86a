// The contact listener: sounds, contact records, pocket events, the first
// touch on the black; pockets: capture radius and the pocketing animation.
#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "shell/PositionalRule.h"
#include "table/boardEdge.h"
#include "table_fixture.h"

namespace tabletest {
namespace {

// Drives the contact listener mostly by hand and checks what comes out. A test makes balls and
// pockets and passes pairs of fixtures to report(), which notes what a step saw and writes the
// balls' own records; handOver() then marks pocketed balls, starts the sounds and raises the
// events. Event names collect in raised, sounds in channels and pocketed object balls in items().
// Two tests step the world instead, so that Box2D finds the contacts. The last two look at the
// pocket itself: its roll-away tween and its sensor body.
class ContactTest : public TableTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the subscriptions and the edge need the listener
    // and the world.
    TableTest::SetUp();
    hearContacts();
    edge = std::make_shared<boardEdge>(*world, b2Vec2(0, 0), b2Vec2(1, 0));
  }
  // Subscribes on the dispatcher of the current listener, so it must be called again after
  // newContext(). The captured type points to a string literal, which outlives the loop and the
  // handler.
  void hearContacts() {
    for (const char* type : {"handlePocketed", "8ballPocketed", "8ballFirstTouch"}) {
      events.addDispatcher(*listener().dispatcher, type,
                           [this, type](const DispatchedEvent&) { raised.push_back(type); });
    }
  }
  pocketPtr pocketAt(int id, double x, double y) {
    auto p = std::make_shared<pocket>(*context, id, x, y);
    pocketsMade.push_back(p);
    return p;
  }
  // A contact the step saw, handed over as the world does after its step.
  void seen(b2Fixture* first, b2Fixture* second) {
    listener().report(first, second);
    listener().handOver();
  }
  void touch(const ballPtr& a, const ballPtr& b) { seen(fixtureOf(*a), fixtureOf(*b)); }
  int count(const std::string& type) const { return int(std::count(raised.begin(), raised.end(), type)); }

  ListenerObject events;
  // Event names in the order they arrived. A hand-over adds to the list without emptying it, so
  // tests with several cases clear it themselves.
  std::vector<std::string> raised;
  std::shared_ptr<boardEdge> edge;
};

TEST_F(ContactTest, FirstTouchOnTheBlack) {
  struct Case {
    const char* name;
    std::vector<int> sequence;  // what the cue ball touches: ids, -1 a cushion
    // When the cue ball touches a ball, the event depends on the first ball in the cue ball's
    // records, cushions skipped. If that is the black, the event is raised on this and each later
    // ball touch: 6, 3, 6 gives three. A cushion touch raises nothing, so 6, -1 gives one.
    int events;
  } cases[] = {
      {"cushion then black", {-1, 6}, 1}, {"ball 3 then black", {3, 6}, 0},      {"black, 3, black", {6, 3, 6}, 3},
      {"black then cushion", {6, -1}, 1}, {"nothing but cushions", {-1, -1}, 0},
  };
  for (const Case& c : cases) {
    raised.clear();
    // New balls for each case, so that their contact records start empty.
    auto cueBall = ballAt(0, 100, 200), black = ballAt(6, 200, 200), three = ballAt(3, 300, 200);
    for (int id : c.sequence) {
      if (id == -1) {
        seen(edge->body()->GetFixtureList(), fixtureOf(*cueBall));
      } else {
        touch(cueBall, id == 6 ? black : three);
      }
    }
    EXPECT_EQ(count("8ballFirstTouch"), c.events) << c.name;
    if (c.events > 0) {
      auto payload = listener().dispatcher->getParam().object<firstTouchRecord>();
      ASSERT_TRUE(payload) << c.name;
      EXPECT_EQ(payload->cueBallHandler, cueBall);
    }
  }
}

TEST_F(ContactTest, TwoObjectBallsGetOneRecordEachAndNoScan) {
  auto a = ballAt(2, 100, 200), black = ballAt(6, 200, 200);
  // Puts the timer's start 250 ms into the past. A record's time is counted from there, so it
  // reads about 250, with 1 ms allowed for the clock moving on.
  keys::timer.set(game->clock().millis() - 250.0);
  touch(a, black);
  ASSERT_EQ(a->getContacts().size(), 1u);
  ASSERT_EQ(black->getContacts().size(), 1u);
  EXPECT_EQ(a->getContacts()[0].id, 6);
  EXPECT_EQ(black->getContacts()[0].id, 2);
  EXPECT_NEAR(a->getContacts()[0].time, 250, 1);
  EXPECT_TRUE(raised.empty());
}

TEST_F(ContactTest, ImpactSoundsTakeTheFasterBallOrTheFirstParty) {
  auto a = ballAt(1, 100, 200), b = ballAt(2, 400, 200);
  a->getPhysBody()->SetLinearVelocity({2, 0});
  b->getPhysBody()->SetLinearVelocity({0, 3});
  updateAll();
  touch(a, b);
  ASSERT_EQ(channels.size(), 1u);
  // Volume is a hundredth of the speed. Ball 2 moves at 3 against ball 1's 2, so it sets both the
  // volume, 0.03, and the pan.
  EXPECT_NEAR(channels[0].volume, 0.03, 1e-6);
  EXPECT_NEAR(channels[0].pan, panForX(b->x, 640), 1e-9);

  channels.clear();
  b->getPhysBody()->SetLinearVelocity({-2, 0});
  touch(a, b);
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_NEAR(channels[0].pan, panForX(a->x, 640), 1e-9) << "equal speeds: the first party";

  channels.clear();
  a->getPhysBody()->SetLinearVelocity({4, 0});
  seen(fixtureOf(*a), edge->body()->GetFixtureList());
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "soundBallBoardEdge");
  EXPECT_NEAR(channels[0].volume, 0.04, 1e-6);
  EXPECT_NEAR(channels[0].pan, panForX(a->x, 640), 1e-9);
}

TEST_F(ContactTest, TheBlackIntoAPocket) {
  auto p = pocketAt(-3, 319, 69);
  auto black = ballAt(6, 319, 90);
  std::vector<size_t> recordsAtEvents;
  events.addDispatcher(*listener().dispatcher, events::eightBallPocketed,
                       [&](const DispatchedEvent&) { recordsAtEvents.push_back(black->getContacts().size()); });
  seen(p->body()->GetFixtureList(), fixtureOf(*black));
  EXPECT_EQ(raised, (std::vector<std::string>{"8ballPocketed", "handlePocketed"}));
  EXPECT_EQ(recordsAtEvents, std::vector<size_t>{2}) << "the events come after the step: all its records are in";
  ASSERT_EQ(black->getContacts().size(), 2u);
  EXPECT_EQ(black->getContacts()[0].id, -3);
  // This single contact leaves two records of pocket -3 on the black, so the number of records is
  // not the number of touches.
  EXPECT_EQ(black->getContacts()[1].id, -3);
  ASSERT_EQ(items().size(), 1u);
  EXPECT_EQ(items()[0].id, 6);
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "ballPocketed.mp3");
  EXPECT_NEAR(channels[0].pan, panForX(319, 640), 1e-9) << "the pocket is the first party";
  // getParam() gives the payload set last, which is the pocketingRecord because handlePocketed is
  // raised after 8ballPocketed.
  auto payload = listener().dispatcher->getParam().object<pocketingRecord>();
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->ballHandler, black);
  EXPECT_EQ(payload->pocketHandler, p);
  EXPECT_EQ(black->tag()._status, "pockted");
}

TEST_F(ContactTest, TheCueBallPocketedRaisesOnlyHandlePocketed) {
  auto p = pocketAt(-2, 34, 79);
  auto cueBall = ballAt(0, 50, 95);
  seen(fixtureOf(*cueBall), p->body()->GetFixtureList());
  EXPECT_EQ(raised, std::vector<std::string>{"handlePocketed"});
  // The cue ball gets the sound and the event like an object ball, but it is not listed among the
  // pocketed items.
  EXPECT_TRUE(items().empty());
  EXPECT_NEAR(channels.at(0).pan, panForX(cueBall->x, 640), 1e-9);
}

TEST_F(ContactTest, AMarkedBallIsNeverPocketedTwice) {
  auto p = pocketAt(-2, 34, 79), q = pocketAt(-4, 604, 79);
  auto b = ballAt(3, 50, 95);
  seen(fixtureOf(*b), p->body()->GetFixtureList());
  // The first hand-over has already marked the ball, so the second pocket adds neither an event
  // nor an item.
  seen(fixtureOf(*b), q->body()->GetFixtureList());
  EXPECT_EQ(count("handlePocketed"), 1);
  EXPECT_EQ(items().size(), 1u);
}

// Inside the step nothing is raised or played; the hand-over after it gives
// the sounds and events in the order the step saw them, and a ball that
// reached two pockets in one step is pocketed once.
TEST_F(ContactTest, WhatAStepSawIsHandedOverAfterItInOrder) {
  auto p = pocketAt(-2, 34, 79), q = pocketAt(-4, 604, 79);
  auto cueBall = ballAt(0, 100, 200), black = ballAt(6, 200, 200), three = ballAt(3, 50, 95);
  std::vector<std::string> heard;
  events.addDispatcher(*listener().dispatcher, events::handlePocketed, [&](const DispatchedEvent&) {
    heard.push_back("handlePocketed " + std::to_string(channels.size()));
  });
  cueBall->getPhysBody()->SetLinearVelocity({3, 0});
  listener().report(fixtureOf(*cueBall), fixtureOf(*black));
  // Stopping the ball after its report shows that the speed is captured there: the hand-over still
  // plays the impact at 3 / 100 = 0.03.
  cueBall->getPhysBody()->SetLinearVelocity({0, 0});
  listener().report(fixtureOf(*three), p->body()->GetFixtureList());
  // The tag is still live at both reports, so the second pocket can only be turned down during the
  // hand-over, once the first has marked the ball.
  listener().report(fixtureOf(*three), q->body()->GetFixtureList());
  listener().report(edge->body()->GetFixtureList(), fixtureOf(*cueBall));
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(channels.empty());
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(three->tag()._status, "live") << "marked by the hand-over, not the step";
  EXPECT_EQ(cueBall->getContacts().size(), 2u) << "the balls' own records are kept as the step sees them";

  listener().handOver();
  EXPECT_EQ(raised, (std::vector<std::string>{"8ballFirstTouch", "handlePocketed"}));
  EXPECT_EQ(heard, std::vector<std::string>{"handlePocketed 2"}) << "after the impact and the pocket sound";
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_EQ(channels[0].name.rfind("soundBallStrick", 0), 0u) << channels[0].name;
  EXPECT_NEAR(channels[0].volume, 0.03, 1e-6) << "the speed the step saw";
  EXPECT_EQ(channels[1].name, "ballPocketed.mp3");
  EXPECT_EQ(channels[2].name, "soundBallBoardEdge");
  EXPECT_EQ(items().size(), 1u);
  EXPECT_EQ(three->tag()._status, "pockted");
  EXPECT_TRUE(listener().pending().empty());
  raised.clear();
  listener().handOver();
  EXPECT_TRUE(raised.empty()) << "handed over once";
}

// Through the world: the events come once its step has returned.
TEST_F(ContactTest, TheWorldHandsOverOnceTheSolverIsDone) {
  auto p = pocketAt(-6, 319, 346);
  auto b = ballAt(5, 319, 346 - 10);
  // The ball is made asleep and the pocket's body is static. Box2D skips a pair with no awake
  // body, so without this the overlap would go unreported.
  b->getPhysBody()->SetAwake(true);
  std::vector<bool> lockedAtEvent;
  events.addDispatcher(*listener().dispatcher, events::handlePocketed,
                       [&](const DispatchedEvent&) { lockedAtEvent.push_back(world->IsLocked()); });
  step();
  EXPECT_EQ(raised, std::vector<std::string>{"handlePocketed"});
  EXPECT_EQ(lockedAtEvent, std::vector<bool>{false});
}

// Through the engine: a ball whose circle overlaps the 6-pixel sensor is
// pocketed; one whose centre lies beyond r + 6 = 19 pixels is not.
TEST_F(ContactTest, PocketCaptureAtNineteenPixels) {
  struct Case {
    // Distance between the two centres in pixels: 18.9 overlaps by 0.1, 19.3 misses by 0.3.
    double gap;
    bool pocketed;
  } cases[] = {{18.9, true}, {19.3, false}, {0, true}};
  for (const Case& c : cases) {
    raised.clear();
    newContext();
    hearContacts();
    auto p = pocketAt(-6, 319, 346);
    auto b = ballAt(5, 319, 346 - c.gap);
    b->getPhysBody()->SetAwake(true);
    step();
    EXPECT_EQ(count("handlePocketed"), c.pocketed ? 1 : 0) << "gap " << c.gap;
  }
}

TEST_F(ContactTest, PocketingAnimationRollsAwayThenRemovesTheBall) {
  auto p = pocketAt(-5, 604, 339);
  // The pocket's angle steers the roll-away: at 180 degrees the ball ends 80 pixels to the left of
  // the pocket point, at (604 - 80, 339).
  p->angle = 180;
  auto b = ballAt(9, 590, 325);
  seen(fixtureOf(*b), p->body()->GetFixtureList());
  EXPECT_TRUE(p->contains(b.get()));
  EXPECT_TRUE(p->contains(b->_tintHandler.get()));
  EXPECT_TRUE(p->contains(b->_shadeHandler.get()));
  // Ball, disc and highlight move into the pocket together; the shadow is not taken along.
  EXPECT_FALSE(p->contains(b->_shadowHandler.get()));
  for (int i = 0; i < 6; ++i) game->tweens().step(1.0 / 60);  // 0.1 s: the centre on the pocket point
  // x and y are the picture's corner, so a centre on (604, 339) means a corner at (591, 326); the
  // ball started with its corner at (577, 312).
  EXPECT_NEAR(b->x, 604 - 13, 1e-6);
  EXPECT_NEAR(b->y, 339 - 13, 1e-6);
  EXPECT_NEAR(b->alpha, 0.6, 1e-6);
  EXPECT_FALSE(b->dead);
  tweens(0.7);
  EXPECT_TRUE(b->dead);
  EXPECT_NEAR(b->x, 604 - 80, 1e-6);
  EXPECT_NEAR(b->y, 339, 1e-6);
  EXPECT_FALSE(game->tweens().exists());
}

TEST_F(ContactTest, APocketIsAStaticSensorOfRadiusRMinusSeven) {
  auto p = pocketAt(-7, 34, 339);
  const b2Body* body = p->body();
  EXPECT_EQ(body->GetType(), b2_staticBody);
  EXPECT_FLOAT_EQ(body->GetPosition().x * 30, 34);
  EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius * 30, 6);
  EXPECT_TRUE(body->GetFixtureList()->IsSensor());
  EXPECT_EQ(tagOf(body)->type, "pocket");
  EXPECT_EQ(tagOf(body)->_status, "null");
  EXPECT_EQ(p->ImgPocketSkin->x, 34 - 26);
  EXPECT_EQ(p->ImgPocketSkin->y, 339 - 26);
}

}  // namespace
}  // namespace tabletest
