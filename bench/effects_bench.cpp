// Cost of filtered objects on a screen that holds still, and while one of
// them changes: a pointer with a drop shadow over the canvas and three
// buttons with a glow, the way the title screens use them. Runs headless
// (offscreen GL, fixed frame time) and waits for the rasteriser once a frame,
// so the driver's queue stays bounded.
//   effects_bench [--frames N]   (default 300 a phase)
// Prints, per phase, our thread's CPU time per frame (our code and the GL
// driver's work on this thread; run with GALLIUM_NOOP=1 to keep the driver's
// API work but skip rasterising) as a share of one core at 60 frames a second,
// how many of its frames were drawn and swapped (a frame that would draw what
// is shown already is skipped), and the peak resident memory with the
// driver's share apart.
#include <cstdio>
#include <string>
#include <vector>

#include "Measure.h"
#include "fw/Game.h"
#include "fw/Sprite.h"
#include "gfx/GL.h"
#include "rt/Bitmap.h"
#include "rt/Stage.h"

namespace {

gfx::TexturePtr solid(gfx::Renderer& r, std::uint32_t argb, int w, int h) {
  gfx::Image img;
  img.width = w, img.height = h;
  for (int i = 0; i < w * h; ++i)
    img.rgba.insert(img.rgba.end(),
                    {std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24)});
  return r.createTexture(img, true);
}

class StillState : public fw::State {
 public:
  explicit StillState(fw::Game& g) : game_(g) {}
  void create() override {
    auto back = std::make_shared<fw::Sprite>();
    back->makeGraphic(640, 390, 0xFF204060);
    add(back);
  }

 private:
  fw::Game& game_;
};

struct Phase {
  bench::Samples cpu;
  double all = 0;           // every thread's CPU per frame over the phase, the rasteriser's included
  std::uint64_t shown = 0;  // frames drawn and swapped; the others drew what was shown
  double window = 0;        // window pixels drawn a frame (only what changed is drawn again)
};

}  // namespace

int main(int argc, char** argv) {
  const int frames = bench::framesOption(argc, argv, "effects_bench", 300, 10);
  bench::HeadlessGame headless;
  fw::Game& game = headless.game;
  const bench::Memory& memory = headless.memory;
  game.start(640, 390, std::make_unique<StillState>(game));
  gfx::Renderer& r = game.renderer();

  auto pointer = std::make_shared<rt::Bitmap>(solid(r, 0xFFFFFFFF, 14, 20));
  pointer->x = 300, pointer->y = 200;
  rt::DropShadowFilter shadow;
  shadow.distance = 2, shadow.blurX = shadow.blurY = 4;
  pointer->filters = {shadow};
  std::vector<std::shared_ptr<rt::Bitmap>> buttons;
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<rt::Bitmap>(solid(r, 0xFF2050C0, 120, 30));
    b->x = 260, b->y = 100 + i * 50;
    b->filters = {rt::GlowFilter{0xFFFFFF, 1, 10, 10, 2}};
    game.stage().addChild(b);
    buttons.push_back(b);
  }
  game.stage().addChild(pointer);

  auto run = [&](Phase& p, auto&& change) {
    const bench::CpuSpan span;
    const std::uint64_t shown0 = game.framesShown();
    for (int f = 0; f < frames; ++f) {
      change(f);
      r.resetStats();
      const bench::CpuSpan frame;
      game.runFrame();
      glFinish();  // the rasteriser's work stays on its own threads; this only bounds the queue
      p.cpu.add(frame.threadMs());
      p.window += double(r.stats().windowPixelsRedrawn) / frames;
    }
    p.all = span.processMs() / frames;
    p.shown = game.framesShown() - shown0;
  };
  Phase warm, still, hover;
  run(warm, [](int) {});
  run(still, [](int) {});
  run(hover, [&](int f) { std::get<rt::GlowFilter>(buttons[0]->filters[0]).strength = 1 + (f % 30) / 10.0; });

  std::printf("effects_bench: a shadowed pointer and 3 glowing buttons, %d frames a phase%s\n", frames,
              bench::driverNote());
  std::printf("  thread CPU per frame: our code plus the driver's API work on our thread\n");
  for (auto [name, p] : {std::pair{"still screen", &still}, {"one glow changing", &hover}})
    std::printf(
        "  %-18s median %.3f ms  worst %.3f ms  = %.1f %% of a core at 60 fps;  all threads %.1f %%;"
        "  shown %llu of %d\n",
        name, p->cpu.median(), p->cpu.worst(), bench::shareOfCore(p->cpu.median()), bench::shareOfCore(p->all),
        static_cast<unsigned long long>(p->shown), frames);
  for (auto [name, p] : {std::pair{"still screen", &still}, {"one glow changing", &hover}})
    std::printf("  %-18s window pixels drawn a frame %.0f of %d\n", name, p->window, 640 * 390);
  memory.print();
  return 0;
}
