// The mute sign, vibration, the screen transition, the services status widget
// and the web entry's order of start-up.
#include <gtest/gtest.h>

#include "rt/ContextMenu.h"
#include "rt/Stage.h"
#include "rt/TextField.h"
#include "services/LocalPlayerServices.h"
#include "services/Vibration.h"
#include "shell/EventNames.h"
#include "shell/GameKey.h"
#include "shell/Keys.h"
#include "shell/signMute.h"
#include "shell/socialConnectionStat.h"
#include "shell/transitionEffect.h"
#include "shell/zvibrate.h"
#include "shell_headless.h"
#include "startup/Editions.h"
#include "startup/Main.h"
#include "startup/Preloader.h"
#include "tween/Manager.h"
#include "ui/Tooltip.h"

namespace {

// One frame of a group on its own: drawn (buttons react only once drawn), then updated.
void step(fw::Group& g, HandFrame& hand, gfx::Renderer& r) {
  // A small offscreen target is enough here, because the draw is needed only to make the buttons
  // react, not for its pixels.
  auto target = r.createTarget(64, 64);
  r.setTarget(target);
  g.draw(r);
  // The flush comes before the target is taken away, so that any batched drawing still goes into
  // it.
  r.flush();
  r.setTarget(nullptr);
  auto f = hand.frame();
  g.update(f);
  // The mouse starts its new frame only after the update, so a press or release made before a step
  // is still there for that step to see.
  hand.mouse.beginFrame();
}

// Press and release go into separate frames, so the button sees the pointer go down in one update
// and come up in the next.
void click(fw::Group& g, HandFrame& hand, gfx::Renderer& r) {
  hand.mouse.press();
  step(g, hand, r);
  hand.mouse.release();
  step(g, hand, r);
}

TEST(signMute, ClicksFlipTheGlobalMuteAndThePictureFollows) {
  HeadlessGame h;
  HandFrame hand;
  signMute sign(*h.game);
  sign.x = 100;
  sign.y = 50;
  EXPECT_DOUBLE_EQ(sign._sign->width, 19);  // web frames
  EXPECT_EQ(sign._sign->frameCount(), 2);
  // The whole store is captured as text, so a key written by mistake anywhere in it would show up
  // in the comparison after the two clicks.
  const auto before = GlobalVars::vars.dumpPlain();
  hand.mouse.moveTo(105, 55);
  step(sign, hand, h.renderer());
  click(sign, hand, h.renderer());
  EXPECT_TRUE(h.game->sound().muted());
  EXPECT_EQ(sign._sign->frame(), 1);
  click(sign, hand, h.renderer());
  EXPECT_FALSE(h.game->sound().muted());
  EXPECT_EQ(sign._sign->frame(), 0);
  EXPECT_EQ(GlobalVars::vars.dumpPlain(), before);  // muting writes nothing of the game's own

  // A click outside the square does nothing.
  hand.mouse.moveTo(100 + 19, 55);
  // The sign starts at x = 100 and is 19 wide, so its last column is 118 and x = 119 is the first
  // point outside.
  step(sign, hand, h.renderer());
  click(sign, hand, h.renderer());
  EXPECT_FALSE(h.game->sound().muted());

  // Something else mutes: the picture follows at the next update, unless the group is held.
  h.game->sound().setMute(true);
  sign.active = false;
  EXPECT_EQ(sign._sign->frame(), 0);
  sign.active = true;
  step(sign, hand, h.renderer());
  EXPECT_EQ(sign._sign->frame(), 1);
}

TEST(signMute, WebTipSaysWhatTheNextClickDoesAsOfTheEntry) {
  HeadlessGame h;
  HandFrame hand;
  tween::Manager tweens;
  auto tip = tooltip::createToolTip(tweens, h.game->stage(), TooltipFont{&h.game->textRenderer(), ""}, 0.8);
  // The sign reaches the tooltip through this key, and clearing the key further down is how the
  // test takes the tooltip away.
  keys::menuTooltip.set(tip);
  signMute sign(*h.game);
  hand.mouse.moveTo(300, 300);
  // The pointer starts outside, so that the next move counts as an entry; the tip's text is chosen
  // at that moment.
  step(sign, hand, h.renderer());
  hand.mouse.moveTo(5, 5);
  step(sign, hand, h.renderer());
  EXPECT_TRUE(tip->_tipShowing);
  EXPECT_EQ(tip->text()->text(), "Click to Mute");
  click(sign, hand, h.renderer());
  EXPECT_EQ(tip->text()->text(), "Click to Mute");  // until the pointer leaves and comes back
  hand.mouse.moveTo(300, 300);
  step(sign, hand, h.renderer());
  EXPECT_FALSE(tip->_tipShowing);
  hand.mouse.moveTo(5, 5);
  step(sign, hand, h.renderer());
  EXPECT_EQ(tip->text()->text(), "Click to un-mute");

  // Without a tooltip the sign still works.
  keys::menuTooltip.clear();
  tip->removeTip();
  hand.mouse.moveTo(300, 300);
  step(sign, hand, h.renderer());
  hand.mouse.moveTo(5, 5);
  step(sign, hand, h.renderer());
  click(sign, hand, h.renderer());
  // The click before the tooltip was removed had muted the sound, so this one turns it back on.
  EXPECT_FALSE(h.game->sound().muted());
  EXPECT_FALSE(tip->_tipShowing);
}

TEST(signMute, DeviceSignIsLargerAndShowsNoTip) {
  HeadlessGame h;
  HandFrame hand;
  keys::onDevice.set(true);
  signMute sign(*h.game);
  EXPECT_DOUBLE_EQ(sign._sign->width, 36);
  EXPECT_DOUBLE_EQ(sign._button->width(), 36);
  // The point (30, 30) lies outside the 19-pixel web sign but inside the 36-pixel device one, so
  // the click also proves that the larger area reacts.
  hand.mouse.moveTo(30, 30);
  step(sign, hand, h.renderer());
  click(sign, hand, h.renderer());
  EXPECT_TRUE(h.game->sound().muted());
}

TEST(zvibrate, OnlyWhenSupportedAndSwitchedOn) {
  GlobalVars::vars.clear();
  struct Case {
    bool supported;
    // An empty value stands for a setting that was never stored, and it counts as off.
    Value setting;
    size_t requests;
  } cases[] = {{true, Value(true), 2}, {true, Value(false), 0}, {true, Value(), 0}, {false, Value(true), 0}};
  for (const auto& c : cases) {
    auto service = std::make_unique<services::RecordedVibration>(c.supported);
    // Ownership moves into the zvibrate object, so this plain pointer is valid only as long as
    // that object lives.
    auto* record = service.get();
    zvibrate v(std::move(service));
    keys::vibrate.assign(c.setting);
    v.vibrate_short();
    v.vibrate(200);
    // The assertion ends the test on a wrong count, so the indexing below cannot run past the
    // list.
    ASSERT_EQ(record->requests().size(), c.requests);
    if (c.requests) {
      EXPECT_EQ(record->requests()[0].milliseconds, 50);
      EXPECT_EQ(record->requests()[1].milliseconds, 200);
    }
  }
  // Read at every request: switching it back on takes effect at once.
  auto service = std::make_unique<services::RecordedVibration>(true);
  auto* record = service.get();
  zvibrate v(std::move(service));
  keys::vibrate.set(false);
  v.vibrate(100);
  keys::vibrate.set(true);
  v.vibrate(100);
  // Only the second call gets through; the one made while switched off is dropped, not kept for
  // later.
  EXPECT_EQ(record->requests().size(), 1u);
  GlobalVars::vars.clear();
}

TEST(transitionEffect, SeventhColumnStopsThreePixelsShortAndEveryTileLeaves) {
  HeadlessGame h;
  tween::Manager tweens;
  core::Random random(3);
  auto snapshot = rt::BitmapData::create(h.renderer(), 640, 390, false, 0xFF00FF00);
  auto effect = std::make_shared<transitionEffect>(snapshot, 640, 390, tweens, random);
  // Seven columns of five rows make 35 tiles, stored column by column, so a tile's index is column
  // * 5 + row and the last is 6 * 5 + 4 = 34. A tile is 640 / 7 rounded down to 91 wide and 390 /
  // 5 = 78 high, so the columns cover 7 * 91 = 637 of the 640 pixels.
  ASSERT_EQ(effect->_pictureArray.size(), 35u);
  ASSERT_EQ(effect->numChildren(), 35u);
  const auto& last = effect->_pictureArray.back();  // column 6, row 4
  EXPECT_DOUBLE_EQ(last->x, 6 * 91);
  EXPECT_DOUBLE_EQ(last->y, 4 * 78);
  EXPECT_EQ(last->bitmapData->width(), 91);
  EXPECT_EQ(last->bitmapData->height(), 78);
  EXPECT_DOUBLE_EQ(effect->_pictureArray[1]->y, 78);  // within a column, rows first
  EXPECT_LE(effect->localBounds().w, 637);

  effect->blowWind();
  EXPECT_EQ(tweens.count(), 35u);
  tweens.step(0.69);
  EXPECT_EQ(effect->numChildren(), 35u);  // no flight is shorter than 0.7 s
  // Together with the first step this comes to 0.69 + 0.81 = 1.5 s, by which time every tile must
  // have left the group.
  for (int i = 0; i < 81; ++i) tweens.step(0.01);
  EXPECT_EQ(effect->numChildren(), 0u);
  // The array keeps the tiles after they leave the group, so their final state can still be read:
  // 100 pixels past the right edge, turned by whole degrees and partly faded.
  for (const auto& tile : effect->_pictureArray) {
    EXPECT_DOUBLE_EQ(tile->x, 740);
    EXPECT_GE(tile->rotation, -90);
    EXPECT_LE(tile->rotation, 90);
    EXPECT_EQ(tile->rotation, std::floor(tile->rotation));
    EXPECT_GE(tile->alpha, 0.2);
    EXPECT_LT(tile->alpha, 1);
  }
}

TEST(transitionEffect, RoundedDrawsReachBothEnds) {
  core::Random random(11);
  bool low = false, high = false;
  // With 181 whole values from -90 to 90 about equally likely, each end should turn up some 28
  // times in 5000 draws. The fixed seed makes the result repeatable.
  for (int i = 0; i < 5000; ++i) {
    const double r = transitionEffect::getRandomInRange(-90, 90, true, random);
    low |= r == -90;
    high |= r == 90;
    // Without rounding the range is half open: 0.7 can be drawn, 1.5 cannot.
    const double u = transitionEffect::getRandomInRange(0.7, 1.5, false, random);
    EXPECT_GE(u, 0.7);
    EXPECT_LT(u, 1.5);
  }
  EXPECT_TRUE(low && high);
}

class StatusWidgetTest : public ::testing::Test {
 protected:
  std::unique_ptr<services::LocalPlayerServices> client(services::ServicesMode mode) {
    // The client works on the game's main queue, so its outcome arrives when that queue is drained
    // and not inside the connect call.
    return std::make_unique<services::LocalPlayerServices>(h.game->mainQueue(), mode, nullptr);
  }
  HeadlessGame h;
};

TEST_F(StatusWidgetTest, RecheckReplaysTheRecordedOutcome) {
  // A fake game object so that the fade's tweens run on this game.
  auto main = Main::create(*h.game, Edition::Web, services::Config{});
  auto services = client(services::ServicesMode::Local);
  int connected = 0;

  // The outcome is stored before the widget exists: 1 stands for linked, 2 for failed, and an
  // unset key for still waiting.
  keys::servicesConnectionStat.set(1);
  auto widget = std::make_shared<socialConnectionStat>(*h.game, services.get());
  ListenerObject listener("");
  listener.addDispatcher(widget->dispatcher, events::servicesConnected, [&](const DispatchedEvent&) { ++connected; });
  widget->recheckStat();
  EXPECT_EQ(widget->msgText->text, "Linked to social services OK");
  EXPECT_EQ(widget->msgText->color, 0xFF3CA000u);
  // After 1.2 s the icon is still partly visible and no notice has gone out. It is sent only when
  // the fade has ended, which the next 0.4 s covers.
  h.game->tweens().step(1.2);
  EXPECT_EQ(connected, 0);
  EXPECT_GT(widget->Icon->alpha, 0);
  h.game->tweens().step(0.4);
  EXPECT_EQ(connected, 1);
  EXPECT_DOUBLE_EQ(widget->Icon->alpha, 0);
  EXPECT_DOUBLE_EQ(widget->msgText->alpha, 0);

  keys::servicesConnectionStat.set(2);
  auto failed = std::make_shared<socialConnectionStat>(*h.game, services.get());
  failed->recheckStat();
  EXPECT_EQ(failed->msgText->text, "Cannot connect with social network.");
  EXPECT_EQ(failed->msgText->color, 0xFFDC0000u);
  // A failure message stays on screen: the first widget's fade has finished and this one starts
  // none.
  EXPECT_FALSE(h.game->tweens().exists());

  keys::servicesConnectionStat.clear();
  auto waiting = std::make_shared<socialConnectionStat>(*h.game, services.get());
  waiting->recheckStat();
  EXPECT_EQ(waiting->msgText->text, "Linking to social services");
  EXPECT_EQ(waiting->msgText->color, 0xFFFF8F00u);
}

TEST_F(StatusWidgetTest, ClientReportsReachOnlyLiveWidgets) {
  auto main = Main::create(*h.game, Edition::Web, services::Config{});
  // A menu's widget goes with its menu; the client's later notices must not reach it.
  auto offline = client(services::ServicesMode::Offline);
  { auto discarded = std::make_shared<socialConnectionStat>(*h.game, offline.get()); }
  offline->connect("5e1a7c3f9b2d4068", [](const std::string&) {});
  h.game->mainQueue().drain(0.1);
  // Recording the outcome here is the live widget's work, so with the only one gone the key stays
  // unset.
  EXPECT_FALSE(keys::servicesConnectionStat.isSet());  // recorded nowhere

  auto local = client(services::ServicesMode::Local);
  { auto discarded = std::make_shared<socialConnectionStat>(*h.game, local.get()); }
  // A second widget on the same client must still get the report, even though an earlier one has
  // come and gone.
  auto widget = std::make_shared<socialConnectionStat>(*h.game, local.get());
  local->connect("5e1a7c3f9b2d4068", [](const std::string&) {});
  h.game->mainQueue().drain(0.1);
  EXPECT_EQ(keys::servicesConnectionStat.value(), Value(1));
  EXPECT_EQ(widget->msgText->text, "Linked to social services OK");
}

TEST_F(StatusWidgetTest, FlickBlinksForAThirdOfASecond) {
  auto main = Main::create(*h.game, Edition::Web, services::Config{});
  auto widget = std::make_shared<socialConnectionStat>(*h.game, nullptr);
  HandFrame hand;
  widget->flick();
  std::vector<bool> shown;
  // A third of a second is 20 frames at 1/60, so 24 updates run past the end of the blinking.
  // Visibility flips each frame, starting hidden, and must finish as shown.
  for (int i = 0; i < 24; ++i) {
    auto f = hand.frame(1.0 / 60);
    widget->update(f);
    shown.push_back(widget->visible);
  }
  EXPECT_FALSE(shown[0]);
  EXPECT_TRUE(shown[1]);
  EXPECT_FALSE(shown[2]);
  EXPECT_TRUE(shown.back());
  EXPECT_TRUE(shown[19]);
}

TEST(WebEntry, NothingIsMadeUntilTheAdvertIsOver) {
  HeadlessGame h;
  startWebEdition(*h.game);
  // At 60 frames a second this is 2 s, still inside the card's time. The 70 frames further down
  // bring the total to about 3.2 s, just past it.
  for (int i = 0; i < 120; ++i) h.game->runFrame();  // the card shows for 3 s
  EXPECT_FALSE(keys::game.isSet());
  EXPECT_FALSE(keys::soundManager.isSet());
  EXPECT_FALSE(keys::servicesConnectionStat.isSet());
  EXPECT_FALSE(h.game->started());
  for (int i = 0; i < 70; ++i) h.game->runFrame();
  EXPECT_TRUE(keys::game.on());
  EXPECT_TRUE(keys::soundManager.on());
  EXPECT_EQ(keys::scilentPause.value(), Value(false));
  EXPECT_FALSE(keys::onDevice.isSet());
  EXPECT_TRUE(h.game->started());
  EXPECT_EQ(h.game->backgroundColor(), 0xFF783629u);
  EXPECT_EQ(h.game->canvasWidth(), 640);
  EXPECT_EQ(h.game->canvasHeight(), 390);
  // Offline services fail on a later frame; the entry records it for the widgets built afterwards.
  EXPECT_EQ(keys::servicesConnectionStat.value(), Value(2));
  ASSERT_NE(h.game->stage().contextMenu(), nullptr);
  EXPECT_EQ(h.game->stage().contextMenu()->itemCount(), 2u);
}

// The client reports its outcome a frame after the connect, long before the
// menu builds its widget: the entry records it, and a widget built later shows it.
TEST(WebEntry, AWidgetBuiltAfterTheOutcomeShowsIt) {
  struct Case {
    services::ServicesMode mode;
    int recorded;
    const char* text;
    int connectedNotices;
  };
  for (const Case c : {Case{services::ServicesMode::Offline, 2, "Cannot connect with social network.", 0},
                       Case{services::ServicesMode::Local, 1, "Linked to social services OK", 1}}) {
    SCOPED_TRACE(std::string(services::toString(c.mode)));
    HeadlessGame h;
    services::Config config;
    config.servicesMode = c.mode;
    // The short card lets the 30 frames below cover both the advert and the start-up.
    config.advertCardSeconds = 0.1;
    auto preloader = std::make_shared<Preloader>(*h.game, config);
    h.game->stage().addChild(preloader);
    for (int i = 0; i < 30; ++i) h.game->runFrame();
    ASSERT_TRUE(h.game->started());
    EXPECT_EQ(keys::servicesConnectionStat.value(), Value(c.recorded));

    // The widget is given no client here, so the stored key is what tells it the outcome.
    auto widget = std::make_shared<socialConnectionStat>();
    int connected = 0;
    ListenerObject listener("");
    // The listener is attached before the recheck, since the recheck is what sets off the notice
    // for a recorded success.
    listener.addDispatcher(widget->dispatcher, events::servicesConnected, [&](const DispatchedEvent&) { ++connected; });
    widget->recheckStat();
    EXPECT_EQ(widget->msgText->text, c.text);
    // This leaves ample time for the fade, so a missing notice after a failure is a real absence
    // and not just a late one.
    for (int i = 0; i < 120; ++i) h.game->runFrame();
    EXPECT_EQ(connected, c.connectedNotices);
    // The stage lets go of the preloader while the game still exists; the game is declared first
    // in the loop body and so is destroyed last.
    h.game->stage().removeChild(preloader);
  }
}

}  // namespace
