// Frame costs of the framework on a busy scripted scene: a few hundred
// animated, turning, moving sprites, texts that change every frame, vector
// shapes drawn into the canvas and in the clip layer, and a button under a
// wandering pointer. Runs headless (offscreen GL, fixed frame time).
//   platform_bench [--frames N]   (default 600)
// Prints the median and worst per-frame time of update and of render, the
// time from start to the first drawn frame, our thread's and the process's
// CPU per frame, and the peak resident memory with the driver's share apart.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FrameCounts.h"
#include "Measure.h"
#include "fw/Button.h"
#include "fw/Game.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "rt/Shape.h"

namespace {

constexpr int kSprites = 400, kTexts = 40, kShapes = 40;

gfx::TexturePtr makeSheet(gfx::Renderer& r) {
  gfx::Image img;
  img.width = 208;  // 8 x 2 frames of 26x26
  img.height = 52;
  img.rgba.resize(size_t(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      const int f = (x / 26) + 8 * (y / 26);
      const int dx = x % 26 - 13, dy = y % 26 - 13;
      const bool in = dx * dx + dy * dy < 144;
      p[0] = uint8_t(40 + f * 13);
      p[1] = uint8_t(200 - f * 9);
      p[2] = uint8_t(x * 3);
      p[3] = in ? 255 : 0;
    }
  return r.createTexture(img, true);
}

struct Marks : fw::Basic {
  double t = 0;
  void update(fw::Frame& f) override { t += f.elapsed; }
  void draw(gfx::Renderer& r) override {
    for (int i = 0; i < kShapes; ++i) {
      gfx::Path ring;
      const double cx = 40 + (i % 10) * 60, cy = 300 + (i / 10) * 20;
      ring.circle(cx, cy, 9 + 3 * std::sin(t * 3 + i));
      ring.circle(cx, cy, 5);
      r.fillPath(ring, 0xC0FFFF00);
    }
  }
};

class BusyState : public fw::State {
 public:
  explicit BusyState(fw::Game& g) : game_(g) {}
  void create() override {
    auto sheet = makeSheet(game_.renderer());
    for (int i = 0; i < kSprites; ++i) {
      auto s = std::make_shared<fw::Sprite>(game_.random().next() * 600, game_.random().next() * 360);
      s->loadGraphic(sheet, true, 26, 26);
      s->addAnimation("roll", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 30);
      s->play("roll");
      s->velocity = {game_.random().next() * 80 - 40, game_.random().next() * 80 - 40};
      s->angle = i * 7.0;
      s->blend = i % 5 == 0 ? gfx::Blend::Multiply : gfx::Blend::Normal;
      s->antialiasing = i % 2 == 0;
      sprites_.push_back(s);
      add(s);
    }
    for (int i = 0; i < kTexts; ++i) {
      auto t = std::make_shared<fw::Text>(game_.textRenderer(), 10 + (i % 4) * 150, 10 + (i / 4) * 14, 140);
      t->setFormat("", 8 + (i % 3) * 4, 0xFFFFFFFF, gfx::Align::Left, 0xFF333333);
      texts_.push_back(t);
      add(t);
    }
    add(std::make_shared<Marks>());
    auto look = std::make_shared<fw::Sprite>();
    look->makeGraphic(100, 30, 0xFF2050C0);
    add(std::make_shared<fw::Button>(270, 180, look, nullptr, [] {}));
    for (int i = 0; i < 10; ++i) {
      auto shape = std::make_shared<rt::Shape>();
      gfx::Path p;
      p.circle(0, 0, 12);
      shape->fill(p, 0x80FF4080);
      shape->x = 30 + i * 60;
      shape->y = 370;
      clipLayer()->addChild(shape);
    }
  }
  void update(fw::Frame& f) override {
    fw::State::update(f);
    for (auto& s : sprites_) {
      s->angle += 90 * f.elapsed;
      if (s->x < 0 || s->x > 620) s->velocity.x = -s->velocity.x;
      if (s->y < 0 || s->y > 370) s->velocity.y = -s->velocity.y;
    }
    // A score counting up: a few texts change every frame, the rest hold.
    for (size_t i = 0; i < texts_.size(); ++i)
      texts_[i]->text = i % 8 == 0 ? std::to_string(f.number * 10 + i) : "Score line " + std::to_string(i);
  }

 private:
  fw::Game& game_;
  std::vector<fw::SpritePtr> sprites_;
  std::vector<fw::TextPtr> texts_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto begin = std::chrono::steady_clock::now();
  const int frames = bench::framesOption(argc, argv, "platform_bench", 600);
  bench::HeadlessGame headless;
  fw::Game& game = headless.game;
  const bench::Memory& memory = headless.memory;
  game.start(640, 390, std::make_unique<BusyState>(game));

  bench::Samples update, render, thread;
  bench::FrameCounts counts;
  double firstFrameMs = 0;
  const bench::CpuSpan span;
  for (int f = 0; f < frames; ++f) {
    const double a = f * 0.05;
    game.injectPointer({core::PointerPhase::Move, 320 + 200 * std::cos(a), 195 + 150 * std::sin(a)});
    const bench::CpuSpan frame;
    game.renderer().resetStats();
    game.runFrame();
    thread.add(frame.threadMs());
    if (f > 0) counts.add(game.renderer().stats());
    if (f == 0)
      firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    update.add(game.lastTimings().update * 1000);
    render.add(game.lastTimings().render * 1000);
  }
  const double process = span.processMs() / frames;
  // The first frame builds the scene and warms the caches; it is reported on its own.
  const double firstUpdate = update.front(), firstRender = render.front();
  update.dropFirst();
  render.dropFirst();
  thread.dropFirst();

  std::printf("platform_bench: %d sprites, %d texts, %d canvas shapes, 10 clip shapes, %d frames%s\n", kSprites, kTexts,
              kShapes, frames, bench::driverNote());
  std::printf("  update  median %.3f ms  worst %.3f ms  (first frame %.3f ms)\n", update.median(), update.worst(),
              firstUpdate);
  std::printf("  render  median %.3f ms  worst %.3f ms  (first frame %.3f ms)\n", render.median(), render.worst(),
              firstRender);
  std::printf(
      "  thread CPU per frame median %.3f ms (our code and the driver's API work on our thread);"
      " all threads %.3f ms\n",
      thread.median(), process);
  counts.print("  ");
  std::printf("  (GL counts: the whole frame, the scene, the pointer, the canvas drawn to the window)\n");
  std::printf("  start to first drawn frame %.1f ms\n", firstFrameMs);
  memory.print();
  return 0;
}
