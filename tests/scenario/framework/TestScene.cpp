/*
 * Puts a fixed set of drawing and input samples on the canvas and counts what the pointer does to
 * its one button. startTestScene sets the background, starts the game on a TestState, then adds
 * the pause screen and the dump. TestState::create draws its pictures in code through makeSheet
 * and makeRamp and builds the scene object by object. The button's callbacks and the dump provider
 * hold the same SceneCounters, so a click made in the scene shows up in the next dump.
 */
#include "TestScene.h"

#include <cmath>
#include <cstdio>

#include "fw/Button.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "fw/TileBlock.h"
#include "rt/Shape.h"

namespace apps {

namespace {

// A 4 x 2 sheet of 32x32 frames: each a different colour with a white bar
// whose length is the frame number, so frames are told apart at a glance.
gfx::TexturePtr makeSheet(gfx::Renderer& r) {
  gfx::Image img;
  img.width = 128;
  img.height = 64;
  img.rgba.assign(size_t(img.width) * img.height * 4, 0);
  const core::ARGB colours[8] = {0xFFE04040, 0xFF40A040, 0xFF4060E0, 0xFFE0C040,
                                 0xFFA040C0, 0xFF40C0C0, 0xFFE08040, 0xFF808080};
  for (int f = 0; f < 8; ++f) {
    // Frames run left to right, then down: frame 5 has its corner at (32, 32).
    const int ox = (f % 4) * 32, oy = (f / 4) * 32;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        core::ARGB c = colours[f];
        const bool border = x == 0 || y == 0 || x == 31 || y == 31;
        // Three pixels per step: frame 0 covers x 3 to 5 and frame 7 covers x 3 to 26, still short
        // of the right border.
        const bool bar = y >= 24 && y < 28 && x >= 3 && x < 3 + 3 * (f + 1);
        if (border) c = 0xFF000000;
        if (bar) c = 0xFFFFFFFF;
        // Outside a circle of radius 10 about (16, 12), and above row 22, the mask cuts alpha from
        // 0xFF to 0x80 and leaves the colour bits alone, so the sheet also holds half-transparent
        // pixels.
        if (!border && !bar && (x - 16) * (x - 16) + (y - 12) * (y - 12) > 100 && y < 22) c &= 0x80FFFFFF;
        uint8_t* p = &img.rgba[(size_t(oy + y) * img.width + ox + x) * 4];
        // The colour is packed as ARGB but the image wants the bytes R, G, B, A, so alpha moves
        // from the top byte to the last one.
        p[0] = (c >> 16) & 0xFF;
        p[1] = (c >> 8) & 0xFF;
        p[2] = c & 0xFF;
        p[3] = c >> 24;
      }
    }
  }
  return r.createTexture(img, false);
}

// A horizontal grey ramp, for showing what each blend mode does.
gfx::TexturePtr makeRamp(gfx::Renderer& r) {
  gfx::Image img;
  img.width = 64;
  img.height = 32;
  img.rgba.resize(size_t(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      // The width of 64 keeps x * 4 within a byte: the last column gives 252. A wider ramp would
      // wrap back to 0 at x = 64.
      const uint8_t v = uint8_t(x * 4);
      p[0] = v;
      p[1] = uint8_t(255 - v);
      p[2] = 128;
      p[3] = 255;
    }
  return r.createTexture(img, false);
}

// Draws straight into the canvas, as the power line does.
struct VectorMarks : fw::Basic {
  void draw(gfx::Renderer& r) override {
    gfx::Path ring;
    ring.circle(560, 300, 30);
    ring.circle(560, 300, 18);
    r.fillPath(ring, 0xFFFFFF00, {}, true);
    gfx::Path line;
    line.moveTo(470, 250);
    line.lineTo(620, 350);
    r.strokePath(line, 2, 0xFFFF00FF);
  }
};

class TestState : public fw::State {
 public:
  TestState(fw::Game& game, std::shared_ptr<SceneCounters> counters) : game_(game), counters_(std::move(counters)) {}

  void create() override {
    auto& r = game_.renderer();
    const int w = game_.canvasWidth();

    auto checker = std::make_shared<fw::Sprite>();
    checker->makeGraphic(w, 40, 0xFF303050);
    add(checker);

    // Sheet frames in reading order, and one animated.
    auto sheet = makeSheet(r);
    for (int f = 0; f < 8; ++f) {
      auto s = std::make_shared<fw::Sprite>(8 + f * 40, 48);
      s->loadGraphic(sheet, true, 32, 32);
      s->setFrame(f);
      add(s);
    }
    spinner_ = std::make_shared<fw::Sprite>(340, 48);
    spinner_->loadGraphic(sheet, true, 32, 32);
    spinner_->addAnimation("cycle", {0, 1, 2, 3, 4, 5, 6, 7}, 10, true);
    spinner_->play("cycle");
    add(spinner_);

    // A long bar turning about a pivot beyond its end, and a scaled, faded one.
    auto cue = std::make_shared<fw::Sprite>(120, 140);
    cue->makeGraphic(200, 8, 0xFFD8B070);
    // The bar is 200 wide and 8 high, so this pivot lies 25 pixels past its right end, at half its
    // height.
    cue->origin = {225, 4};
    cue->angle = -20;
    add(cue);
    auto scaled = std::make_shared<fw::Sprite>(380, 96);
    scaled->loadGraphic(sheet, true, 32, 32);
    scaled->setFrame(2);
    scaled->scale = {2, 1.5};
    scaled->alpha = 0.6;
    scaled->antialiasing = true;
    add(scaled);

    // The four blend modes over a stripe of the same ramp.
    auto ramp = makeRamp(r);
    // Four 64-pixel tiles, one under each blend sprite, so each mode meets the full ramp. The
    // stripe spans y 190 to 222 and the sprites 198 to 214, which leaves 8 rows of plain ramp
    // above and below for comparison.
    auto under = std::make_shared<fw::TileBlock>(8, 190, 4 * 64, 32);
    under->loadTiles(ramp);
    add(under);
    const gfx::Blend modes[4] = {gfx::Blend::Normal, gfx::Blend::Multiply, gfx::Blend::Add, gfx::Blend::Subtract};
    for (int i = 0; i < 4; ++i) {
      auto s = std::make_shared<fw::Sprite>(8 + i * 64, 198);
      s->makeGraphic(64, 16, 0xFF808080);
      s->blend = modes[i];
      s->alpha = 0.8;
      add(s);
    }

    // Texts: shadowed, boxed and centred, multi-line, a 24-bit colour.
    auto& tr = game_.textRenderer();
    auto title = std::make_shared<fw::Text>(tr, 0, 10, w, "Framework test scene");
    title->setFormat("", 16, 0xFFFFFFFF, gfx::Align::Center, 0xFF333333);
    add(title);
    auto lines = std::make_shared<fw::Text>(tr, 8, 240, 300, "First line\rSecond line\nThird line");
    lines->setFormat("", 8, 0xFFF000, gfx::Align::Left);
    add(lines);
    clicksText_ = std::make_shared<fw::Text>(tr, 340, 330, 200, "clicks: 0");
    clicksText_->setFormat("", 12, 0xFFFFFFFF, gfx::Align::Right, 0x77000000);
    add(clicksText_);

    add(std::make_shared<VectorMarks>());

    // The button: blue, green while hovered.
    auto normal = std::make_shared<fw::Sprite>();
    normal->makeGraphic(120, 30, 0xFF2050C0);
    auto hover = std::make_shared<fw::Sprite>();
    hover->makeGraphic(120, 30, 0xFF20A050);
    // The callbacks capture this and reach the counters and the text through members, so they are
    // valid only while the state lives. The hover counts appear in the dump, not on the canvas.
    auto button = std::make_shared<fw::Button>(340, 290, normal, hover, [this] {
      ++counters_->clicks;
      clicksText_->text = "clicks: " + std::to_string(counters_->clicks);
    });
    button->onOver = [this] { ++counters_->overs; };
    button->onOut = [this] { ++counters_->outs; };
    add(button);
    auto label = std::make_shared<fw::Text>(game_.textRenderer(), 340, 298, 120, "PRESS");
    label->setFormat("", 12, 0xFFFFFFFF, gfx::Align::Center);
    add(label);

    // A vector shape in the clip layer, above the canvas.
    auto shape = std::make_shared<rt::Shape>();
    gfx::Path disc;
    disc.circle(0, 0, 22);
    shape->fill(disc, 0xC0FF4080);
    shape->x = 600;
    shape->y = 80;
    shape->mouseEnabled = false;
    clipLayer()->addChild(shape);
  }

 private:
  fw::Game& game_;
  std::shared_ptr<SceneCounters> counters_;
  fw::SpritePtr spinner_;
  fw::TextPtr clicksText_;
};

// Both texts are w - 20 wide and right-aligned, which leaves a 20-pixel margin at the right edge.
// Dividing by 2.0 keeps the half pixel of an odd height: 375 puts the title at 175.5 and the hint
// at 195.5.
std::shared_ptr<fw::Group> makePauseScreen(fw::Game& game, int w, int h) {
  auto screen = std::make_shared<fw::Group>();
  auto panel = std::make_shared<fw::Sprite>();
  panel->makeGraphic(w, h, 0x99000000);
  screen->add(panel);
  auto title = std::make_shared<fw::Text>(game.textRenderer(), 0, h / 2.0 - 12, w - 20, "Game Paused");
  title->setFormat("", 16, 0xFFFFFFFF, gfx::Align::Right);
  screen->add(title);
  auto hint = std::make_shared<fw::Text>(game.textRenderer(), 0, h / 2.0 + 8, w - 20, "Click to un-pause");
  hint->setFormat("", 8, 0xFFFFFFFF, gfx::Align::Right);
  screen->add(hint);
  return screen;
}

}  // namespace

void startTestScene(fw::Game& game, int canvasW, int canvasH, std::shared_ptr<SceneCounters> counters) {
  game.setBackgroundColor(0xFF783629);
  game.start(canvasW, canvasH, std::make_unique<TestState>(game, counters));
  game.setPauseScreen(makePauseScreen(game, canvasW, canvasH));
  // The counters are captured by value, which keeps them alive after the caller drops its own
  // pointer. The random entry is drawn from the game's generator at the moment of the dump, so
  // taking a dump is itself part of the random sequence.
  game.setDumpProvider([counters, &game] {
    return nlohmann::json{{"clicks", counters->clicks},
                          {"overs", counters->overs},
                          {"outs", counters->outs},
                          {"paused", game.paused()},
                          {"random", game.random().next()}};
  });
}

}  // namespace apps
