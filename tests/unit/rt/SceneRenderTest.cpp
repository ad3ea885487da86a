// A small scene drawn for real: clips from the test movie, a tinted panel,
// an html tooltip with its balloon sized from the text, and the context menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlFixture.h"
#include "TestObjects.h"
#include "gfx/Text.h"
#include "rt/ClipLibrary.h"
#include "rt/ContextMenu.h"
#include "rt/Shape.h"
#include "rt/TextField.h"

using namespace rttest;

namespace {
rt::StyleSheet tooltipSheet() {
  rt::StyleSheet s;
  s.parseCss(".achivementH1 { font-size: 18; color: #C0FF5E } .achievementDescP { color: #FFD800 }");
  return s;
}
}  // namespace

TEST_F(GlTest, SceneWithClipsTooltipAndMenu) {
  gfx::TextRenderer text(*renderer);
  auto lib =
      rt::ClipLibrary::load((std::filesystem::path(__FILE__).parent_path() / "data" / "testmovie.json").string());
  lib.setRenderers(renderer.get(), &text);
  const int W = 320, H = 200;
  auto shotTarget = renderer->createTarget(W, H);
  auto stage = std::make_shared<rt::Stage>(W, H);

  auto panel = lib.create("menuSubBack");
  panel->x = 300;
  panel->getChildByName("backdrop")->colorTransform = core::ColorTransform::tint(0x8B3C91);
  stage->addChild(panel);

  auto play = lib.create("gamePlaybtback");
  play->x = 20;
  play->y = 20;
  auto title = play->getChildAs<rt::TextField>("title");
  ASSERT_TRUE(title);
  title->setText("Common Table");
  play->filters = {rt::DropShadowFilter{}};
  stage->addChild(play);

  // The tooltip: a balloon sized from the laid-out text.
  auto tip = std::make_shared<rt::DisplayObjectContainer>();
  tip->name = "_tooltip";
  auto tipText = std::make_shared<rt::TextField>(text);
  gfx::TextStyle base;
  base.size = 8;
  base.color = 0xFFFFFF;
  tipText->setDefaultFormat(base);
  tipText->setStyleSheet(tooltipSheet());
  tipText->setHtmlText(
      "<p class='achivementH1'>Sharp Shooter</p><p class='achievementDescP'>Pot 3 balls &amp; more</p>");
  const double tw = tipText->width(), th = tipText->height();
  EXPECT_GT(tw, 40);
  EXPECT_GT(th, 18 + 8);  // two lines, the first one 18 px
  auto balloon = std::make_shared<rt::Shape>();
  gfx::Path outline;
  outline.moveTo(0, 0);
  outline.lineTo(tw + 8, 0);
  outline.curveTo(tw + 12, 0, tw + 12, 4, 10);
  outline.lineTo(tw + 12, th + 8);
  outline.lineTo(0, th + 8);
  outline.close();
  balloon->fill(outline, 0xCC000000);
  tip->addChild(balloon);
  tipText->x = 4;
  tipText->y = 4;
  tip->addChild(tipText);
  tip->x = 150;
  tip->y = 120;
  tip->filters = {rt::DropShadowFilter{3, 45, 0x000000, 0.7, 2, 2, 1, 3}};
  tip->mouseEnabled = false;
  stage->addChild(tip);

  core::MainQueue queue;
  auto menu = std::make_shared<rt::ContextMenu>(&text, queue);
  menu->addItem("\xC2\xA9 Vantrel Games", [] {});
  menu->addItem("maker.example", [] {});
  stage->setContextMenu(menu);
  stage->handlePointer(pointer(core::PointerPhase::Press, 180, 20, 3));
  stage->handlePointer(pointer(core::PointerPhase::Move, 200, 50));  // hovers the second item

  renderer->setTarget(shotTarget);
  renderer->clear(0xFF783629);
  stage->renderAll(*renderer);
  const gfx::Image img = renderer->readPixels(shotTarget);
  save(img, "scene");

  // The tinted panel keeps its alpha (0xC0) and shows the solid tint over the background.
  const std::uint32_t tinted = img.pixel(250, 100);
  EXPECT_NEAR(redOf(tinted), (0x8B * 0xC0 + 0x78 * 0x3F) / 255, 4);
  EXPECT_NEAR(blueOf(tinted), (0x91 * 0xC0 + 0x29 * 0x3F) / 255, 4);
  // The menu's highlighted row is the highlight colour.
  EXPECT_NEAR(
      blueOf(img.pixel(int(menu->x) + 4, int(menu->y + rt::ContextMenu::kPadding + 1.5 * rt::ContextMenu::rowHeight))),
      0xD9, 4);
}
