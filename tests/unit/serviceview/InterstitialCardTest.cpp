// The device interstitial's card over the whole screen, and its close button.
#include <algorithm>
#include <vector>

#include "Fixture.h"
#include "services/LocalInterstitial.h"

namespace {

using services::InterstitialEvent;
using services::InterstitialScript;

// The device window: the canvas of 640x375 scaled up to the screen.
struct InterstitialCard : svtest::OverlayTest {
  InterstitialCard() : OverlayTest(1280, 750) {}

  // Initialises, loads and shows the advert the way the game does, without
  // the game's hide on "shown" (the player closes it here).
  std::unique_ptr<services::LocalInterstitial> shownAdvert(InterstitialScript script) {
    auto advert = std::make_unique<services::LocalInterstitial>(game->mainQueue(), script);
    for (InterstitialEvent e : services::kInterstitialEvents)
      subscriptions.push_back(advert->subscribe(e, [this](InterstitialEvent event) { heard.push_back(event); }));
    advert->initialise();
    frames();
    advert->load("vantrel-device-interstitial");
    frames();
    advert->show();
    frames();
    return advert;
  }
  bool heardEvent(InterstitialEvent e) const { return std::find(heard.begin(), heard.end(), e) != heard.end(); }

  std::vector<InterstitialEvent> heard;
  std::vector<core::Subscription> subscriptions;
};

TEST_F(InterstitialCard, TheCloseButtonHidesTheAdvertAndTheStandInReportsClosed) {
  auto advert = shownAdvert(InterstitialScript::Success);
  serviceview::Watch watch = overlays->watch(*advert);
  frames();
  ASSERT_TRUE(advert->cardVisible());
  EXPECT_TRUE(showing("interstitialCard"));
  ASSERT_TRUE(onLayer("closeButton"));

  // The close button sits at the top right of the screen.
  const core::Vec2 at = centreOf("closeButton");
  EXPECT_GT(at.x, 1280 - 80);
  EXPECT_LT(at.y, 80);

  click(640, 375);  // a press on the card itself closes nothing
  EXPECT_TRUE(advert->cardVisible());
  EXPECT_FALSE(heardEvent(InterstitialEvent::Closed));

  clickOn("closeButton");
  EXPECT_FALSE(advert->cardVisible());
  EXPECT_FALSE(showing("interstitialCard"));
  frames();  // the stand-in reports between frames
  EXPECT_TRUE(heardEvent(InterstitialEvent::Closed));
  EXPECT_EQ(std::count(heard.begin(), heard.end(), InterstitialEvent::Closed), 1);
}

TEST_F(InterstitialCard, NoCardWhenShowingFails) {
  auto advert = shownAdvert(InterstitialScript::ShowingFails);
  serviceview::Watch watch = overlays->watch(*advert);
  frames();
  EXPECT_TRUE(heardEvent(InterstitialEvent::ShowingFailed));
  EXPECT_FALSE(showing("interstitialCard"));
}

// The game hides the advert itself when it hears "shown": the card goes with it.
TEST_F(InterstitialCard, GoesWhenTheGameHidesTheAdvert) {
  auto advert = shownAdvert(InterstitialScript::Success);
  serviceview::Watch watch = overlays->watch(*advert);
  frames();
  ASSERT_TRUE(showing("interstitialCard"));
  advert->hide();
  frames();
  EXPECT_FALSE(showing("interstitialCard"));
}

// Each board makes its own client: the watch goes first, then the client.
TEST_F(InterstitialCard, AWatchDroppedWithItsClientLeavesNothingBehind) {
  auto advert = shownAdvert(InterstitialScript::Success);
  {
    serviceview::Watch watch = overlays->watch(*advert);
    frames();
    EXPECT_TRUE(showing("interstitialCard"));
  }
  advert.reset();
  frames(2);
  EXPECT_FALSE(overlays->anyShowing());
  EXPECT_EQ(overlays->layer()->numChildren(), 0u);
}

}  // namespace

namespace {

// A device turned or a window resized: the card is laid out for the new size.
TEST_F(InterstitialCard, FollowsTheStageSize) {
  auto advert = shownAdvert(InterstitialScript::Success);
  serviceview::Watch watch = overlays->watch(*advert);
  frames();
  game->stage().resize(750, 1280);
  frames();
  const core::Vec2 at = centreOf("closeButton");
  EXPECT_GT(at.x, 750 - 80);
  EXPECT_LT(at.x, 750);
  clickOn("closeButton");
  EXPECT_FALSE(advert->cardVisible());
}

}  // namespace
