// The pause screen's toggle and drawing, the shader layers' pass rules and
// level tweens, and the trail layer's fading, on a headless GL context.
#include <gtest/gtest.h>

#include "fw/Group.h"
#include "fw/Sprite.h"
#include "shell/Keys.h"
#include "shell/ShaderFXGroup.h"
#include "shell/customPause.h"
#include "shell_headless.h"
#include "tween/Manager.h"

namespace {

// Draws `draw` into a fresh canvas-size target over `clear` and reads it back.
template <class F>
gfx::Image drawn(gfx::Renderer& r, core::ARGB clear, F&& draw) {
  auto target = r.createTarget(640, 390);
  r.setTarget(target);
  r.clear(clear);
  draw();
  r.flush();
  gfx::Image img = r.readPixels(target);
  r.setTarget(nullptr);
  return img;
}

int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
int green(std::uint32_t p) { return (p >> 8) & 0xFF; }

TEST(customPause, PTogglesOncePerPressAndDrawsThePanelEvenWhenSilent) {
  HeadlessGame h;
  customPause pause(h.game->textRenderer(), 640, 390);
  HandFrame hand;
  auto f = hand.frame();
  pause.update(f);
  EXPECT_FALSE(pause.paused);
  hand.keys.press("P");
  pause.update(f);
  EXPECT_TRUE(pause.paused);
  hand.keys.beginFrame();  // still held: not a new press
  pause.update(f);
  EXPECT_TRUE(pause.paused);
  hand.keys.release("P");
  hand.keys.beginFrame();
  hand.keys.press("P");
  pause.update(f);
  EXPECT_FALSE(pause.paused);

  // scilentPause hides the panel unless `paused` draws it directly.
  keys::scilentPause.set(true);
  hand.keys.beginFrame();
  pause.update(f);
  EXPECT_FALSE(pause.pauseGroup->visible);
  auto hidden = drawn(h.renderer(), 0xFFFFFFFF, [&] { pause.draw(h.renderer()); });
  EXPECT_EQ(hidden.pixel(5, 5), 0xFFFFFFFFu);
  pause.paused = true;
  auto forced = drawn(h.renderer(), 0xFFFFFFFF, [&] { pause.draw(h.renderer()); });
  EXPECT_NEAR(red(forced.pixel(5, 5)), 0x66, 2);  // 60 % black over white

  keys::scilentPause.set(false);
  pause.paused = false;
  pause.update(f);
  auto shown = drawn(h.renderer(), 0xFFFFFFFF, [&] { pause.draw(h.renderer()); });
  EXPECT_NEAR(red(shown.pixel(5, 5)), 0x66, 2);
}

TEST(ShaderFXGroup, PassesRunByLevelAndEffectsSetting) {
  HeadlessGame h;
  tween::Manager tweens;
  auto layer = std::make_shared<ShaderFXGroup>(h.renderer(), tweens);
  struct Case {
    double level;
    bool effects;
    int saturation, bloom;
  } cases[] = {{1, false, 0, 0}, {1, true, 0, 1}, {0.5, false, 1, 0},   {0, true, 1, 1},
               {2, false, 0, 0}, {2, true, 1, 1}, {1.0001, false, 0, 0}};
  for (const auto& c : cases) {
    layer->_ShaderFilterSaturateSaturation = c.level;
    keys::effects.set(c.effects);
    drawn(h.renderer(), 0xFF000000, [&] { layer->draw(h.renderer()); });
    EXPECT_EQ(layer->saturationPassesLastDraw, c.saturation) << c.level << " " << c.effects;
    EXPECT_EQ(layer->bloomPassesLastDraw, c.bloom) << c.level << " " << c.effects;
  }
  // The device never writes `effects`: unset reads as off.
  GlobalVars::vars.clear();
  layer->_ShaderFilterSaturateSaturation = 1;
  drawn(h.renderer(), 0xFF000000, [&] { layer->draw(h.renderer()); });
  EXPECT_EQ(layer->bloomPassesLastDraw, 0);
}

TEST(ShaderFXGroup, GreyPassGreysEverythingDrawnSoFar) {
  HeadlessGame h;
  tween::Manager tweens;
  auto layer = std::make_shared<ShaderFXGroup>(h.renderer(), tweens);
  auto member = std::make_shared<fw::Sprite>(0, 0);
  member->makeGraphic(20, 20, 0xFFFF0000);
  layer->add(member);
  layer->_ShaderFilterSaturateSaturation = 0;
  // The blue backdrop was drawn before the layer and is greyed too.
  auto img = drawn(h.renderer(), 0xFF0000FF, [&] { layer->draw(h.renderer()); });
  const auto inside = img.pixel(5, 5), outside = img.pixel(100, 100);
  EXPECT_NEAR(red(inside), green(inside), 2);
  EXPECT_NEAR(red(outside), green(outside), 2);
  EXPECT_GT(red(inside), 40);
}

TEST(ShaderFXGroup, AHiddenLayerInItsParentRunsNoPass) {
  HeadlessGame h;
  tween::Manager tweens;
  auto parent = std::make_shared<fw::Group>();
  auto layer = std::make_shared<ShaderFXGroup>(h.renderer(), tweens);
  parent->add(layer);
  layer->_ShaderFilterSaturateSaturation = 0;  // grey, which runs whatever `effects` says
  keys::effects.set(true);
  layer->visible = false;
  auto img = drawn(h.renderer(), 0xFF0000FF, [&] { parent->draw(h.renderer()); });
  EXPECT_EQ(img.pixel(100, 100), 0xFF0000FFu);  // still blue: nothing greyed or bloomed
  layer->visible = true;
  img = drawn(h.renderer(), 0xFF0000FF, [&] { parent->draw(h.renderer()); });
  EXPECT_NEAR(red(img.pixel(100, 100)), green(img.pixel(100, 100)), 2);
  GlobalVars::vars.clear();
}

TEST(ShaderFXGroup, SaturateFlashesAndSettlesWithEffectsOffToo) {
  HeadlessGame h;
  tween::Manager tweens;
  auto layer = std::make_shared<ShaderFXGroup>(h.renderer(), tweens);
  keys::effects.set(false);
  layer->saturate();
  double peak = 0;
  for (int i = 0; i < 40; ++i) {
    tweens.step(0.01);
    peak = std::max(peak, layer->_ShaderFilterSaturateSaturation);
  }
  tweens.step(0.02);
  EXPECT_DOUBLE_EQ(peak, 2);
  EXPECT_DOUBLE_EQ(layer->_ShaderFilterSaturateSaturation, 1);
  EXPECT_FALSE(tweens.exists());

  layer->goGrey(2);
  tweens.step(1);
  layer->resetGrey();  // at once, but the running tween is not stopped
  EXPECT_DOUBLE_EQ(layer->_ShaderFilterSaturateSaturation, 1);
  tweens.step(0.5);
  EXPECT_LT(layer->_ShaderFilterSaturateSaturation, 1);
  tweens.step(0.5);
  EXPECT_DOUBLE_EQ(layer->_ShaderFilterSaturateSaturation, 0);
}

TEST(motionBlurGroup, EarlierImagesFadeByTheFactorAndNotWhilePaused) {
  HeadlessGame h;
  struct Case {
    bool effects;
    int expected;  // the first position's red after one move
  } cases[] = {{true, 153}, {false, 3}};
  for (const auto& c : cases) {
    keys::effects.set(c.effects);
    Dictionary::Hold pause;
    motionBlurGroup trail(h.renderer(), 640, 390);
    auto ball = std::make_shared<fw::Sprite>(0, 0);
    ball->makeGraphic(10, 10, 0xFFFFFFFF);
    trail.add(ball);
    drawn(h.renderer(), 0xFF000000, [&] { trail.draw(h.renderer()); });
    ball->x = 100;
    auto img = drawn(h.renderer(), 0xFF000000, [&] { trail.draw(h.renderer()); });
    EXPECT_NEAR(red(img.pixel(5, 5)), c.expected, 3) << c.effects;
    EXPECT_EQ(red(img.pixel(105, 5)), 255);

    // Paused: the ball is drawn straight, the layer keeps the last faded picture.
    pause = keys::gamePaused.hold();
    ball->x = 200;
    auto paused = drawn(h.renderer(), 0xFF000000, [&] { trail.draw(h.renderer()); });
    EXPECT_EQ(red(paused.pixel(205, 5)), 255);
    EXPECT_EQ(red(paused.pixel(105, 5)), 0);
  }
}

}  // namespace
