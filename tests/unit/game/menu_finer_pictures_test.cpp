// The menu movie's pictures come through the game's assets: a menu shown
// larger draws the movie's finer pictures, laid out at design size, and a
// picture the finer set lacks at design size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempFolder.h"
#include "core/Paths.h"
#include "gfx/ImageIO.h"
#include "rt/Bitmap.h"
#include "ui_fixture.h"

namespace {

TEST(MenuPictures, AMenuShownLargerDrawsTheMoviesFinerPictures) {
  std::string error;
  const gfx::Image design = gfx::decodeImageFile(core::assetPath("menuSplash/caption1.png").string(), error);
  ASSERT_GT(design.width, 0) << error;
  TempFolder finer{"vantrel-finer"};
  ASSERT_TRUE(finer.made());
  std::filesystem::create_directories(finer.path / "2x" / "menuSplash");
  gfx::Image sharp{design.width * 2, design.height * 2, {}};
  sharp.rgba.assign(std::size_t(sharp.width) * sharp.height * 4, 255);
  ASSERT_TRUE(gfx::writePng((finer.path / "2x" / "menuSplash" / "caption1.png").string(), sharp));
  setenv("VANTREL_FINER_ASSETS", finer.path.c_str(), 1);

  {
    uitest::UiGame ui(Edition::Web, services::ServicesMode::Local, uitest::Top::Main);
    ui.game->assets().setShownScale(2);
    const rt::MovieClipPtr intro = ui.main->menuSplash.create("backAni");
    const auto caption = intro->getChildAs<rt::Bitmap>("btnTxtPlay");  // caption1.png
    ASSERT_TRUE(caption && caption->texture);
    EXPECT_EQ(caption->texture->scale(), 2);
    EXPECT_EQ(caption->texture->width(), design.width) << "measured in design units";
    EXPECT_EQ(caption->localBounds().w, design.width);
    EXPECT_EQ(caption->localBounds().h, design.height);

    const auto button = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(intro->getChildByName("btn1"));
    ASSERT_TRUE(button);
    const auto plate = button->getChildAs<rt::Bitmap>("plate");  // mainButton1.png, not in our set
    ASSERT_TRUE(plate && plate->texture);
    EXPECT_EQ(plate->texture->scale(), 1);
  }
  unsetenv("VANTREL_FINER_ASSETS");
}

}  // namespace
