// A text's shadow made on the CPU draws what the drop shadow filter draws,
// and the advert card it serves binds no render target to come up.
#include <cmath>

#include "Fixture.h"
#include "rt/BitmapData.h"
#include "rt/Shape.h"
#include "services/HouseAdvert.h"
#include "serviceview/Style.h"
#include "serviceview/TextShadow.h"

namespace {

using svtest::OverlayTest;

// Shared setup for comparing two ways of drawing one label: both pictures have the same size,
// plate and label position, so a differing pixel can only come from the shadow.
struct TextShadow : OverlayTest {
  // The label on an opaque plate, drawn into a bitmap of its own and read back.
  gfx::Image picture(const std::vector<rt::DisplayObjectPtr>& parts) {
    auto scene = std::make_shared<rt::DisplayObjectContainer>();
    auto plate = std::make_shared<rt::Shape>();
    gfx::Path all;
    all.rect(0, 0, 360, 90);
    // The plate is opaque and fills the bitmap, so a half-transparent shadow pixel is blended to a
    // definite colour before it is read back.
    plate->fill(all, 0xFF1F6B4A);
    scene->addChild(plate);
    for (const auto& p : parts) scene->addChild(p);
    auto pixels = rt::BitmapData::create(game->renderer(), 360, 90, true, 0);
    pixels->draw(*scene);
    return pixels->readPixels();
  }
  std::shared_ptr<rt::TextField> label(double size) {
    auto l = serviceview::makeLabel(game->textRenderer(), "Vantrel \xE2\x80\x94 8 ball",
                                    serviceview::textStyle(size, serviceview::palette::kCream));
    l->x = 24;
    l->y = 20;
    return l;
  }
};

struct ShadowCase {
  const char* what;
  double size, distance, angle, blur, alpha, strength;
  core::RGB color;
  int quality;
};

TEST_F(TextShadow, DrawsWhatTheDropShadowFilterDraws) {
  const ShadowCase cases[] = {
      {"the advert headline's", 32, 2, 90, 6, 0.6, 1, 0x000000, 1},
      {"a coloured one, down and left, twice blurred", 16, 3, 135, 4.5, 0.8, 1, 0xC03020, 2},
      {"a strengthened one without blur across", 32, 4, 45, 1, 1, 2.5, 0x000000, 3},
  };
  // The colour of the plate with nothing on it. The comparison loop uses it to tell pixels touched
  // by the label or its shadow from untouched ones.
  const std::uint32_t bare = picture({}).pixel(0, 0);
  for (const ShadowCase& c : cases) {
    rt::DropShadowFilter shadow;
    shadow.distance = c.distance;
    shadow.angle = c.angle;
    shadow.blurX = c.blur;
    // The two blurs differ only in the third case, where blur 1 gives blurX 1 and blurY 3, so a
    // mix-up of the axes would show there.
    shadow.blurY = std::max(c.blur, 3.0);
    shadow.alpha = c.alpha;
    shadow.strength = c.strength;
    shadow.color = c.color;
    shadow.quality = c.quality;

    auto filtered = label(c.size);
    filtered->filters = {shadow};
    const gfx::Image want = picture({filtered});
    auto plain = label(c.size);
    // Children are drawn in list order, so the shadow has to come before the label or it would
    // cover the letters.
    const gfx::Image got =
        picture({serviceview::textShadow(game->renderer(), game->textRenderer(), *plain, shadow), plain});

    ASSERT_EQ(got.width, want.width);
    int worst = 0, shaded = 0;
    for (int y = 0; y < want.height; ++y) {
      for (int x = 0; x < want.width; ++x) {
        const std::uint32_t g = got.pixel(x, y), w = want.pixel(x, y);
        // Shifts 0, 8 and 16 pick the three colour channels and leave alpha out. The largest
        // single difference over the whole picture is kept, so one bad pixel is enough to fail.
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(int((g >> shift) & 0xFF) - int((w >> shift) & 0xFF)));
        if (w != bare) ++shaded;
      }
    }
    EXPECT_LE(worst, 2) << c.what;
    // Two empty pictures would also match, so enough pixels must differ from the bare plate for
    // the comparison to mean something.
    EXPECT_GT(shaded, 500) << c.what << ": the label and its shadow are drawn";
  }
}

TEST_F(TextShadow, TheAdvertCardComesUpWithoutARenderTarget) {
  services::HouseAdvert advert(game->mainQueue(), game->clock(), 3);
  serviceview::Watch watch = overlays->watch(advert);
  frames();
  const std::uint64_t targets = game->renderer().memory().targets.count;
  advert.show({});
  game->renderer().resetStats();
  frames();  // the card is built and drawn
  ASSERT_TRUE(overlays->anyShowing());
  EXPECT_EQ(game->renderer().memory().targets.count, targets) << "a render target was made for the card";
  const std::uint64_t built = game->renderer().stats().targetBinds;
  game->renderer().resetStats();
  frames();  // only drawn: its lights have moved
  // The window is drawn into its canvas or straight into its own buffer
  // (frames drawn in full running): switching between them binds once.
  EXPECT_LE(built, game->renderer().stats().targetBinds + 1);
  EXPECT_GT(game->renderer().stats().draws, 0u);
}

}  // namespace
