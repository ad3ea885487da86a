// The pre-game advert's card follows the advert's state on the game clock.
#include <cmath>

#include "Fixture.h"
#include "rt/Shape.h"
#include "services/HouseAdvert.h"
#include "serviceview/AdvertCardView.h"

namespace {

using svtest::OverlayTest;

struct AdvertCard : OverlayTest {
  services::AdvertOptions options(int& finished) {
    services::AdvertOptions o;
    o.gameId = svtest::kGameId;
    o.resolution = "640x390";
    o.onFinished = [&finished] { ++finished; };
    return o;
  }
  std::shared_ptr<serviceview::AdvertCardView> card() {
    return overlays->layer()->getChildAs<serviceview::AdvertCardView>("houseAdvertCard");
  }
};

TEST_F(AdvertCard, ShowsWhileTheAdvertRunsAndGoesWhenItFinishes) {
  services::HouseAdvert advert(game->mainQueue(), game->clock(), 3);
  serviceview::Watch watch = overlays->watch(advert);
  int finished = 0;
  advert.show(options(finished));
  frames();
  ASSERT_TRUE(advert.cardVisible());
  EXPECT_TRUE(card()->showing());
  EXPECT_EQ(card()->shownSeconds(), 3);
  EXPECT_TRUE(overlays->anyShowing());

  seconds(1.5);
  EXPECT_TRUE(card()->showing());
  EXPECT_EQ(card()->shownSeconds(), int(std::ceil(advert.remainingSeconds())));
  EXPECT_EQ(card()->shownSeconds(), 2);

  seconds(1.6);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(advert.cardVisible());
  EXPECT_FALSE(card()->showing());
  EXPECT_EQ(card()->numChildren(), 0u);  // taken down, not just hidden
  EXPECT_FALSE(overlays->anyShowing());
}

// A card of no time finishes at the first drain, before anything is drawn.
TEST_F(AdvertCard, AZeroSecondCardNeverAppears) {
  services::HouseAdvert advert(game->mainQueue(), game->clock(), 0);
  serviceview::Watch watch = overlays->watch(advert);
  int finished = 0;
  advert.show(options(finished));
  frames();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(card()->showing());
}

// The card takes the pointer: a press on it reaches nothing under it, also
// what the game put on the stage after the overlays.
TEST_F(AdvertCard, PressesOnTheCardStayOnTheCard) {
  auto under = std::make_shared<rt::Shape>();
  gfx::Path all;
  all.rect(0, 0, 640, 390);
  under->fill(all, 0xFF000000);
  int clicks = 0;
  under->addEventListener(rt::EventType::Click, "count", [&clicks](const rt::Event&) { ++clicks; });
  game->stage().addChild(under);
  services::HouseAdvert advert(game->mainQueue(), game->clock(), 3);
  serviceview::Watch watch = overlays->watch(advert);
  int finished = 0;
  advert.show(options(finished));
  frames();
  click(320, 200);
  EXPECT_EQ(clicks, 0);
  seconds(3.1);
  click(320, 200);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdvertCard, DroppingTheWatchTakesTheCardAway) {
  auto advert = std::make_unique<services::HouseAdvert>(game->mainQueue(), game->clock(), 3);
  serviceview::Watch watch = overlays->watch(*advert);
  int finished = 0;
  advert->show(options(finished));
  frames();
  EXPECT_TRUE(overlays->anyShowing());
  watch.reset();
  advert.reset();  // the client may go once its watch is gone
  EXPECT_FALSE(overlays->layer()->getChildByName("houseAdvertCard"));
  frames(2);
  EXPECT_FALSE(overlays->anyShowing());
}

}  // namespace
