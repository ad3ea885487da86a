// Whole frames of each view as the player sees them, written to
// /tmp/serviceview-*.png for a look, with a few pixels checked.
#include <cmath>

#include "Fixture.h"
#include "services/HouseAdvert.h"
#include "services/LocalInterstitial.h"
#include "serviceview/Style.h"

namespace {

constexpr std::uint32_t kGame = 0xFF3A4A5A;  // the fixture's canvas colour

int channelDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return d;
}

struct WebShots : svtest::OverlayTest {
  // A stage point on a view's panel plate, just inside its left edge, clear of text.
  core::Vec2 onPlate(const std::string& view) {
    auto panel = overlays->layer()->getChildByPath(view + ".panel");
    EXPECT_TRUE(panel);
    return panel ? panel->globalMatrix().apply({8, 60}) : core::Vec2{};
  }
};

TEST_F(WebShots, AdvertCard) {
  services::HouseAdvert advert(game->mainQueue(), game->clock(), 3);
  serviceview::Watch watch = overlays->watch(advert);
  advert.show({});
  seconds(0.7);  // the lights have moved a little; the count reads 3
  const gfx::Image shot = shoot("advert-card");
  ASSERT_EQ(shot.width, 640);
  for (auto [x, y] : {std::pair{2, 2}, {637, 387}, {320, 60}}) {
    EXPECT_GT(channelDistance(shot.pixel(x, y), kGame), 10) << x << "," << y << " shows the game";
  }
  seconds(2.5);
  const gfx::Image after = shoot("advert-card-gone");
  EXPECT_EQ(after.pixel(320, 60) & 0xFFFFFF, kGame & 0xFFFFFF);
}

TEST_F(WebShots, LeaderboardPanel) {
  registry->getLocal(services::kLeaderboardStoreName)
      ->set(svtest::kBoardId, std::vector<double>{15400, 12250, 9800, 9100, 7300, 6420, 5100, 3900, 2750});
  auto players = connected();
  serviceview::Watch watch = overlays->watch(*players);
  services::LeaderboardRequest request;
  request.boardId = svtest::kBoardId;
  request.score = 8000;
  players->showLeaderboard(std::move(request));
  frames(3);
  const gfx::Image shot = shoot("leaderboard");
  const core::Vec2 plate = onPlate("leaderboardPanel");
  EXPECT_EQ(shot.pixel(int(plate.x), int(plate.y)) | 0xFF000000, serviceview::palette::kPanel);
  // The game around it is dimmed, not hidden.
  const std::uint32_t side = shot.pixel(20, 195);
  EXPECT_LT((side >> 16) & 0xFF, (kGame >> 16) & 0xFF);
  EXPECT_GT((side >> 16) & 0xFF, 0u);
}

TEST_F(WebShots, FeedPostConfirmation) {
  auto players = connected();
  serviceview::Watch watch = overlays->watch(*players);
  services::FeedPost post;
  post.title = "Share your achievement: Clean sweep";
  post.message = "Just achieved 'Clean sweep' - Pot every ball without a foul\r\n in Vantrel";
  players->post(post);
  frames(3);
  const gfx::Image shot = shoot("feed-post");
  const core::Vec2 plate = onPlate("feedPostPanel");
  EXPECT_EQ(shot.pixel(int(plate.x), int(plate.y)) | 0xFF000000, serviceview::palette::kPanel);
}

struct DeviceShots : svtest::OverlayTest {
  DeviceShots() : OverlayTest(1280, 750) {}
};

TEST_F(DeviceShots, InterstitialCard) {
  services::LocalInterstitial advert(game->mainQueue(), services::InterstitialScript::Success);
  serviceview::Watch watch = overlays->watch(advert);
  advert.initialise();
  frames();
  advert.load("vantrel-device-interstitial");
  frames();
  advert.show();
  frames(2);
  game->injectPointer({core::PointerPhase::Move, 1240, 40, true});  // a finger over the close button
  frames();
  const gfx::Image shot = shoot("interstitial");
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(channelDistance(shot.pixel(640, 700), kGame), 10);
  EXPECT_GT((shot.pixel(1280 - 20 - 36 + 6, 20 + 36) >> 16) & 0xFF, 200u);  // the pale disc of the button
}

}  // namespace
