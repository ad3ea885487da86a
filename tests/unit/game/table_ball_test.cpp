// Balls: placement, body values, the roll animation, shadows, pocketing.
#include <numbers>

#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "table/boardEdge.h"
#include "table_fixture.h"

namespace tabletest {
namespace {

using BallTest = TableTest;

// The y passed in is neither the centre nor the picture's corner: with r = 13 the body centre
// lands at (438 + 13, 209 + 6.5) = (451, 215.5) pixels. Box2D positions are in metres of 30
// pixels, so they are multiplied by 30 before comparing.
TEST_F(BallTest, PlacementPutsTheCentreRToTheRightAndHalfRBelow) {
  auto b = std::make_shared<ball>(*context, 1, 438, 209, 13, layer, shade, shadow);
  EXPECT_FLOAT_EQ(b->getPhysBody()->GetPosition().x * 30, 451);
  EXPECT_FLOAT_EQ(b->getPhysBody()->GetPosition().y * 30, 215.5);
  EXPECT_EQ(b->x, 438);  // until the first update
  fw::Frame f = frame();
  b->update(f);
  // update() places the picture from the body, its corner being the centre minus r on both axes:
  // 451 - 13 = 438 and 215.5 - 13 = 202.5.
  EXPECT_NEAR(b->x, 438, 1e-4);
  EXPECT_NEAR(b->y, 209 - 6.5, 1e-4);

  // A cue ball for the spot (120, 210) is passed 13 left of it and 6.5 above.
  auto cueBall = std::make_shared<ball>(*context, 0, 120 - 13, 210 - 6.5, 13, layer, shade, shadow);
  EXPECT_NEAR(cueBall->centrePx().x, 120, 1e-4);
  EXPECT_NEAR(cueBall->centrePx().y, 210, 1e-4);
}

// A ball and a pocket are made in their game's context, whatever the
// dictionary holds: another game's world and channel published after it, or
// nothing at all.
TEST_F(BallTest, BallsAndPocketsLiveInTheWorldAndHearTheChannelOfTheirContext) {
  auto other = makeGameContext(*game, edition_);
  other->publishTable();
  // Both are made while the dictionary names the other context's table, and c after it was
  // emptied; all three bodies must still land in this fixture's world.
  auto b = ballAt(4, 300, 200);
  auto p = std::make_shared<pocket>(*context, -1, 200, 200);
  GlobalVars::vars.clear();
  auto c = ballAt(5, 400, 200);
  EXPECT_EQ(world->GetBodyCount(), 3);
  EXPECT_EQ(other->world->GetBodyCount(), 0);

  auto record = std::make_shared<pocketingRecord>(pocketingRecord{b, p});
  // The same record goes to the other context's channel first, where neither the ball nor the
  // pocket listens, and then to their own.
  other->contacts().setParam(record);
  other->contacts().dispatch(events::handlePocketed);
  EXPECT_EQ(b->tag()._status, bodyStatus::live) << "another game's channel";
  context->contacts().setParam(record);
  context->contacts().dispatch(events::handlePocketed);
  EXPECT_EQ(b->tag()._status, bodyStatus::pocketed);
  EXPECT_TRUE(p->contains(b.get()));
}

TEST_F(BallTest, BodyAndFixtureCarryTheBallsValues) {
  auto b = ballAt(9, 300, 200);
  b2Body* body = b->getPhysBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  EXPECT_TRUE(body->IsBullet());
  // A new ball sleeps, and Box2D does not move a sleeping body or look for its contacts with
  // static ones, so a test must wake it before a step.
  EXPECT_FALSE(body->IsAwake());
  EXPECT_FLOAT_EQ(body->GetLinearDamping(), 1.5f);
  EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.0f);
  const b2Fixture* fix = body->GetFixtureList();
  EXPECT_FLOAT_EQ(fix->GetShape()->m_radius, 13.0f / 30);
  EXPECT_FLOAT_EQ(fix->GetDensity(), 0.1f);
  EXPECT_FLOAT_EQ(fix->GetFriction(), 0.0f);
  EXPECT_FLOAT_EQ(fix->GetRestitution(), 0.7f);
  EXPECT_EQ(fix->GetFilterData().categoryBits, 2);
  EXPECT_FALSE(fix->IsSensor());
  const bodyTag* tag = tagOf(body);
  EXPECT_EQ(tag->id, 9);
  EXPECT_EQ(tag->type, "ball");
  EXPECT_EQ(tag->_handler, b.get());
  EXPECT_EQ(tag->_status, "live");
  // Colour disc under the ball in the parent layer, highlight and shadow in theirs.
  EXPECT_TRUE(layer->contains(b->_tintHandler.get()));
  EXPECT_TRUE(shade->contains(b->_shadeHandler.get()));
  EXPECT_TRUE(shadow->contains(b->_shadowHandler.get()));
  EXPECT_EQ(b->_tintHandler->frame(), 11);
  EXPECT_EQ(b->_shadowHandler->blend, gfx::Blend::Multiply);
  EXPECT_DOUBLE_EQ(b->_shadowHandler->alpha, 0.7);
}

// The cushions give back what they get (restitution 1 against the ball's
// 0.7: the larger counts); only the ball's damping takes a little.
TEST_F(BallTest, ACushionReturnsABallAtTheSpeedItCame) {
  boardEdge::create(*world, b2Vec2(0, 80 / 30.f), b2Vec2(640 / 30.f, 80 / 30.f));
  auto b = ballAt(1, 320, 140);
  b2Body* body = b->getPhysBody();
  body->SetAwake(true);
  body->SetLinearVelocity(b2Vec2(0, -8));
  double before = 0, after = 0;
  for (int i = 0; i < 120 && after <= 0; ++i) {
    // Keeps the last speed towards the cushion before the bounce. Damping has slowed the ball from
    // 8 by then, so the ratio is taken against this value and not the launch speed. The limit of
    // 120 steps ends the loop if no cushion is met.
    before = after < 0 ? after : body->GetLinearVelocity().y;
    step();
    after = body->GetLinearVelocity().y;
    if (after < 0) before = after;
  }
  ASSERT_GT(after, 0) << "never reached the cushion";
  EXPECT_GT(after / -before, 0.95);
  EXPECT_LE(after / -before, 1.0);
}

TEST_F(BallTest, RollFollowsTheVelocity) {
  struct Case {
    b2Vec2 v;
    // The angle is atan2(v.y, v.x) in degrees. The delays fit 1 / (14 * (|v.x| + |v.y|)): (-1, 1)
    // gives 1/28, where its length of about 1.41 would give about 1/20.
    double angle, delay;
  } cases[] = {{{1, 0}, 0, 1.0 / 14}, {{0, -2}, -90, 1.0 / 28}, {{-1, 1}, 135, 1.0 / 28}};
  for (const Case& c : cases) {
    auto b = ballAt(3, 300, 200);
    const int picture = b->frame();
    updateAll();
    EXPECT_EQ(b->frame(), picture) << "a resting ball keeps its random picture";
    b->getPhysBody()->SetAwake(true);
    b->getPhysBody()->SetLinearVelocity(c.v);
    fw::Frame f = frame(0);
    b->update(f);
    EXPECT_NEAR(b->angle, c.angle, 1e-4);
    EXPECT_NEAR(b->_rollAnimation->delay, c.delay, 1e-6);
    EXPECT_EQ(b->frame(), ball::kStripPictures) << "roll starts from its first entry, ball 3's first picture";
  }
}

// A strip holds the rolls of its parity's ids in turn (its number on the
// spot), so each ball rolls and rests only on pictures of its own.
TEST_F(BallTest, EachBallRollsThroughItsOwnNumbersPictures) {
  for (int id : {0, 1, 6, 7, 14, 15}) {
    auto b = ballAt(id, 300, 200);
    // Integer division pairs the ids: 0 and 1 start at picture 0, 6 and 7 at 138, 14 and 15 at
    // 322. Equal starts do not clash because even and odd ids use different strips.
    const int first = (id / 2) * 46;
    const fw::Animation* roll = b->_rollAnimation;
    ASSERT_NE(roll, nullptr);
    ASSERT_EQ(roll->frames.size(), 76u);
    for (int k = 0; k < 46; ++k) EXPECT_EQ(roll->frames[k], first + k) << "ball " << id << " entry " << k;
    // The last 30 entries hold the ball's first picture again, which makes up the 76 entries from
    // 46 pictures.
    for (int k = 46; k < 76; ++k) EXPECT_EQ(roll->frames[k], first) << "ball " << id << " entry " << k;
    EXPECT_GE(b->frame(), first) << "ball " << id << " rests on a picture of its own";
    EXPECT_LT(b->frame(), first + 46) << "ball " << id;
    EXPECT_GE(b->frameCount(), first + 46) << "the strip holds ball " << id << "'s roll";
  }
}

TEST_F(BallTest, HighlightFacesTheTopLeftFromWhereTheBallStoodBefore) {
  auto b = ballAt(2, 300, 200);
  updateAll();  // the highlight now stands at the ball's corner (287, 187)
  updateAll();
  // Seen from the corner (287, 187) the origin lies at (-287, -187), about -146.9 degrees; taking
  // off 12 gives about -158.9. The angle comes from the highlight's place before the update, hence
  // the two updates.
  EXPECT_NEAR(b->_shadeHandler->angle, std::atan2(-187.0, -287.0) * 180 / std::numbers::pi - 12, 1e-6);
}

TEST_F(BallTest, ShadowOffsetWithAndWithoutEffects) {
  auto b = ballAt(4, 313, 213);  // corner at (300, 200)
  updateAll();
  EXPECT_NEAR(b->_shadowHandler->x, 305, 1e-4);
  EXPECT_NEAR(b->_shadowHandler->y, 205, 1e-4);
  EXPECT_DOUBLE_EQ(b->_shadowHandler->scale.x, 1);
  // The option is read on update, so a ball already made changes with it. Without effects the
  // offset is 5 pixels both ways at scale 1; with them the scale depends on the place, here 1 +
  // 300 / 1500 = 1.2 across and 1 + 200 / 1000 = 1.2 down.
  keys::effects.set(true);
  updateAll();
  EXPECT_NEAR(b->_shadowHandler->x, 300 + 6, 1e-4);
  EXPECT_NEAR(b->_shadowHandler->y, 200 + 4, 1e-4);
  EXPECT_NEAR(b->_shadowHandler->scale.x, 1 + 300.0 / 1500, 1e-6);
  EXPECT_NEAR(b->_shadowHandler->scale.y, 1 + 200.0 / 1000, 1e-6);
}

TEST_F(BallTest, SheetsAndStripsByEditionAndTable) {
  struct Case {
    bool device;
    int boardMode;
    // The web edition has separate rolls for board mode 1, while the device keeps those of mode 0
    // there; the sheet for the colour disc changes with the mode in both.
    const char *sheet, *even, *odd;
  } cases[] = {{false, 0, "ballSkin.png", "ballRollSkin.png", "ballRollSkin1.png"},
               {false, 1, "ballSkin2.png", "ballRollSkin1b2.png", "ballRollSkin2b2.png"},
               {true, 0, "ballSkin.png", "ballRollSkin.png", "ballRollSkin1.png"},
               {true, 1, "ballSkin2.png", "ballRollSkin.png", "ballRollSkin1.png"}};
  for (const Case& c : cases) {
    newContext(c.device ? Edition::Device : Edition::Web);
    keys::boardMode.set(c.boardMode);
    auto even = ballAt(2, 200, 200), odd = ballAt(7, 260, 200);
    EXPECT_EQ(even->texture(), game->assets().texture(c.even));
    EXPECT_EQ(odd->texture(), game->assets().texture(c.odd));
    EXPECT_EQ(even->_tintHandler->texture(), game->assets().texture(c.sheet));
  }
}

TEST_F(BallTest, APocketedBallLosesItsBodyExactlyOnceAndOnlyOutsideAPause) {
  auto b = ballAt(5, 300, 200);
  auto record = std::make_shared<pocketingRecord>();
  record->ballHandler = b;
  listener().dispatcher->setParam(record);
  // Dispatching only marks the tag. Box2D does not allow a body to be destroyed while its world is
  // stepping, so the body stays until a later update of the ball takes it out.
  listener().dispatcher->dispatch(events::handlePocketed);
  EXPECT_EQ(b->tag()._status, "pockted");
  EXPECT_NE(b->getPhysBody(), nullptr) << "marked inside the step, not removed";

  Dictionary::Hold paused = keys::gamePaused.hold();
  updateAll();
  EXPECT_NE(b->getPhysBody(), nullptr) << "a pause holds the removal";
  paused.release();
  // One update is enough to remove the body; the others would push bodyRemovals() above 1 if a
  // marked ball were removed again.
  for (int i = 0; i < 5; ++i) updateAll();
  EXPECT_EQ(b->getPhysBody(), nullptr);
  EXPECT_EQ(b->bodyRemovals(), 1);
  EXPECT_EQ(world->GetBodyCount(), 0);
  b->removeMe();
  EXPECT_TRUE(b->dead);
  EXPECT_FALSE(b->exists);
  EXPECT_FALSE(b->_tintHandler->exists);
}

TEST_F(BallTest, DiscAndHighlightWaitOutAPauseThenCatchUpWithTheTweenedBall) {
  auto b = ballAt(5, 300, 200);
  auto record = std::make_shared<pocketingRecord>();
  record->ballHandler = b;
  listener().dispatcher->setParam(record);
  listener().dispatcher->dispatch(events::handlePocketed);
  updateAll();  // body gone; the pictures now follow the pocket's tween
  Dictionary::Hold paused = keys::gamePaused.hold();
  b->x += 40;  // as the roll-away tween would
  updateAll();
  // The pause leaves disc and highlight 40 pixels behind. With the body gone, update() no longer
  // sets the ball's x from it, so the shift stays and one update after the release closes the gap.
  EXPECT_EQ(b->_tintHandler->x, b->x - 40);
  EXPECT_EQ(b->_shadeHandler->x, b->x - 40);
  paused.release();
  updateAll();
  EXPECT_EQ(b->_tintHandler->x, b->x);
  EXPECT_EQ(b->_shadeHandler->x, b->x);
}

TEST_F(BallTest, OnlyTheBallNamedByThePayloadMarksItself) {
  auto a = ballAt(3, 200, 200), other = ballAt(4, 300, 200);
  auto record = std::make_shared<pocketingRecord>();
  // Both balls hear the same channel, and a ball acts only if the record's ballHandler is itself,
  // so a record naming ball 3 leaves ball 4 live.
  record->ballHandler = a;
  listener().dispatcher->setParam(record);
  listener().dispatcher->dispatch(events::handlePocketed);
  EXPECT_EQ(a->tag()._status, "pockted");
  EXPECT_EQ(other->tag()._status, "live");
}

TEST_F(BallTest, PurgeEmptiesTheListThatWasHandedOut) {
  auto b = ballAt(1, 300, 200);
  // A reference taken before the purge must stay valid after it, so the list has to be cleared in
  // place and not replaced by a new one.
  auto& list = b->getContacts();
  list.push_back({10, 3});
  b->purgeContacts();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(&list, &b->getContacts());
}

}  // namespace
}  // namespace tabletest
