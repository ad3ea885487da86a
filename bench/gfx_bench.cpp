// Renderer benchmark: a 640x390 canvas with 2000 batched sprites, a few vector
// paths, text and a shader pass per frame. Prints the median and worst frame
// time (GPU work included: each frame ends with glFinish), and the time spent
// batching the sprites on the CPU.
//   gfx_bench [frames] [--png out.png]   (the PNG is the last frame)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FrameCounts.h"
#include "gfx/GL.h"
#include "gfx/Renderer.h"
#include "gfx/Text.h"
#include "gfx/Window.h"

namespace {

// These sizes set both off-screen targets, the window and the wrap of the ball positions, so
// changing one moves the whole scene with it.
constexpr int kWidth = 640, kHeight = 390, kSprites = 2000;

// A 32x32 ball: a disc with a soft highlight, straight alpha.
gfx::Image ballImage() {
  gfx::Image img;
  img.width = img.height = 32;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distances are taken from pixel centres, so dx and dy run from -15.5 to 15.5. Alpha is full
      // up to 14.5 px from the centre and zero from 15.5 px on, which leaves an edge one pixel
      // wide: at x = 0, y = 16, d is about 15.51 and the pixel is clear.
      const double dx = x + 0.5 - 16, dy = y + 0.5 - 16, d = std::hypot(dx, dy);
      const double a = std::clamp(15.5 - d, 0.0, 1.0);
      // The highlight is strongest 5 px up and left of the centre and fades to nothing 9 px from
      // there. ch moves a base value that share of the way to 255: 200 with hl 0.5 gives 227.
      const double hl = std::clamp(1 - std::hypot(dx + 5, dy + 5) / 9, 0.0, 1.0);
      const auto ch = [&](double base) { return std::uint8_t(std::clamp(base + hl * (255 - base), 0.0, 255.0)); };
      img.rgba.insert(img.rgba.end(), {ch(200), ch(40), ch(40), std::uint8_t(a * 255)});
    }
  return img;
}

// Mixes each colour with its own grey and leaves alpha alone. At the 0.6 set in main, pure red (1,
// 0, 0) has grey 0.299 and comes out near (0.72, 0.12, 0.12).
const char* const kSaturation = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
uniform float saturation;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(source, uv);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(vec3(grey), c.rgb, saturation), c.a);
}
)";

// Builds new paths on each call, unlike the kept balloons, so this cost recurs every frame. The
// length is capped at 100 for the radii only: the first circle shrinks from 10 to 5 as the line
// grows and the second swells from 10 to 15. A 60 px line gets radii 7 and 13.
void drawPowerLine(gfx::Renderer& r, core::Vec2 p1, core::Vec2 p2) {
  const double d = std::min(100.0, (p2 - p1).length());
  const gfx::ARGB colour = d < 5 ? 0xFFFFFFFF : 0xFF778900;
  gfx::Path line;
  line.moveTo(p1.x, p1.y);
  line.lineTo(p2.x, p2.y);
  r.strokePath(line, 3, colour);
  gfx::Path circles;
  circles.circle(p1.x, p1.y, 10 - d / 20);
  circles.circle(p2.x, p2.y, 10 + d / 20);
  r.fillPath(circles, colour, {}, true);
  r.strokePath(circles, 1, 0xFF000000);
}

// A speech balloon, built once and drawn every frame (as a shape holds its
// paths), so the renderer can keep its triangles.
gfx::Path balloonPath() {
  // Each curveTo turns a corner between edges that stop 10 px short of it. The points (30, 40),
  // (15, 55) and (20, 40) form the tail, so the whole shape is 120 wide and 55 high.
  gfx::Path p;
  p.moveTo(10, 0);
  p.lineTo(110, 0);
  p.curveTo(120, 0, 120, 10, 10);
  p.lineTo(120, 30);
  p.curveTo(120, 40, 110, 40, 10);
  p.lineTo(30, 40);
  p.lineTo(15, 55);
  p.lineTo(20, 40);
  p.lineTo(10, 40);
  p.curveTo(0, 40, 0, 30, 10);
  p.lineTo(0, 10);
  p.curveTo(0, 0, 10, 0, 10);
  p.close();
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever is not --png with a value after it is read as the frame count. Text that atoi can't
  // read gives 0, raised to 1, so the medians below have at least one sample.
  int frames = 120;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--png" && i + 1 < argc)
      png = argv[++i];
    else
      frames = std::max(1, std::atoi(a.c_str()));
  }

  gfx::WindowOptions opts;
  // With no vsync the frame time is not held to a display's refresh.
  opts.headless = true;
  opts.vsync = false;
  opts.width = kWidth;
  opts.height = kHeight;
  auto window = gfx::Window::create(opts);
  auto r = gfx::createGLRenderer();
  gfx::TextRenderer text(*r);
  auto canvas = r->createTarget(kWidth, kHeight);
  auto trail = r->createTarget(kWidth, kHeight);
  auto ball = r->createTexture(ballImage());
  const gfx::Path balloons[] = {balloonPath(), balloonPath()};

  const auto shaderFile = std::filesystem::temp_directory_path() / "gfx_bench_saturation.frag";
  // The temporary stream closes at the end of this statement, so the source is complete on disk
  // before loadShader opens it.
  std::ofstream(shaderFile) << kSaturation;
  auto saturation = r->loadShader(shaderFile.string());
  saturation->setFloat("saturation", 0.6f);

  gfx::TextStyle title;
  title.font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  title.color = 0xFFF000;
  title.align = gfx::Align::Center;
  title.boxWidth = 300;

  struct Scene {
    const char* name;
    bool sprites, paths, extras;  // extras: blend overlays, text, trail, shader pass
  };
  const Scene scenes[] = {
      {"sprites only", true, false, false}, {"paths only", false, true, false}, {"full frame", true, true, true}};
  for (const Scene& scene : scenes) {
    std::vector<double> ms, loop;
    bench::FrameCounts counts;
    for (int f = 0; f < frames; ++f) {
      // Cleared before any drawing, so the counts taken after the flush belong to this frame
      // alone.
      r->resetStats();
      const auto t0 = std::chrono::steady_clock::now();
      if (scene.extras) {
        r->setTarget(trail);
        // The trail is never cleared, only faded, and the fade comes before the new square so that
        // the newest stays at full strength. A square from three frames back keeps 0.6 cubed,
        // about 0.22.
        r->scaleAlpha(trail, 0.6f);
        r->fillRect({double(f * 7 % kWidth), 200, 12, 12}, 0xFFFFFFFF);
      }
      r->setTarget(canvas);
      r->clear(0xFF1E5A2E);
      const auto loop0 = std::chrono::steady_clock::now();
      for (int i = 0; scene.sprites && i < kSprites; ++i) {
        // Positions wrap at the canvas size: ball 20 in frame 10 has x = 755, which wraps to 115,
        // and y = 1067, which wraps to 287.
        const double x = std::fmod(i * 37.0 + f * 1.5, kWidth), y = std::fmod(i * 53.0 + f * 0.7, kHeight);
        // Read from right to left: shrink the 32 px image to 26, centre it on the origin, turn it,
        // then move it. Without the shift by -13 the ball would swing round its corner.
        const core::Mat2D m = core::Mat2D::translation(x, y) * core::Mat2D::rotation(i * 0.1 + f * 0.02) *
                              core::Mat2D::translation(-13, -13) * core::Mat2D::scaling(26 / 32.0, 26 / 32.0);
        core::ColorTransform ct;
        ct.aMul = (i % 7 == 0) ? 0.7f : 1.f;
        r->drawImage(*ball, {0, 0, 32, 32}, m, ct, gfx::Blend::Normal, true);
      }
      // Only batching work here: the quads go to GL at the next state change.
      loop.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loop0).count());
      if (scene.extras) {
        // Both tints cover the balls but come before the paths and the title, which therefore keep
        // their own colours until the shader pass.
        r->fillRect({0, 0, kWidth, kHeight}, 0x4D402000, {}, gfx::Blend::Subtract);
        r->fillRect({0, 0, kWidth, kHeight}, 0x4D101820, {}, gfx::Blend::Add);
      }
      if (scene.paths) {
        // The far end circles the near one at 60 px, a full turn in about 126 frames, so the
        // length and both radii hold while the geometry changes.
        drawPowerLine(*r, {200, 200}, {200 + 60 * std::cos(f * 0.05), 200 + 60 * std::sin(f * 0.05)});
        drawPowerLine(*r, {420, 120}, {432, 124});
        r->fillPath(balloons[0], 0xCCFFFFE0, core::Mat2D::translation(480, 260));
        // The negative scale turns the balloon upside down about its origin, so it reaches left
        // and up from (160, 330).
        r->fillPath(balloons[1], 0xCCFFFFE0, core::Mat2D::translation(160, 330) * core::Mat2D::scaling(-1, -1));
      }
      if (scene.extras) {
        // The size climbs from 18.3 towards 61.7 and starts over after about 62 frames, so the
        // layout is asked for a new size each frame.
        title.size = 18.3 + std::fmod(f * 0.7, 43.4);
        const gfx::TextLayout l = text.layout("Vantrel", title);
        r->drawImage(*l.texture, {0, 0, double(l.texture->width()), double(l.texture->height())},
                     core::Mat2D::translation(170, 20) * core::Mat2D::scaling(l.scale, l.scale), {}, gfx::Blend::Normal,
                     true);
        r->drawImage(*trail->texture(), {0, 0, kWidth, kHeight}, {});
        r->applyShader(*saturation);
      }
      r->setTarget(nullptr);
      r->drawImage(*canvas->texture(), {0, 0, kWidth, kHeight}, {});
      // The flush sends what is still batched, so the counts include it; glFinish then waits for
      // the GPU before the clock is read.
      r->flush();
      counts.add(r->stats());
      glFinish();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    // Sorting puts the worst time last and the median at size / 2, the upper of the two middle
    // values when the count is even.
    std::sort(ms.begin(), ms.end());
    std::sort(loop.begin(), loop.end());
    std::printf("%-13s frame median %6.2f ms, worst %6.2f ms; sprite batching median %5.2f ms\n", scene.name,
                ms[ms.size() / 2], ms.back(), loop[loop.size() / 2]);
    counts.print("              ");
  }
  std::printf("(GL counts: the whole frame, from the canvas target to the window)\n");
  std::printf("(%d frames each at %dx%d; %d sprites of 26 px; paths: 2 power lines made each frame, 2 balloons kept)\n",
              frames, kWidth, kHeight, kSprites);
  if (!png.empty()) {
    // The canvas still holds the last scene's final frame, since drawing it to the window leaves
    // it unchanged.
    if (gfx::writePng(png, r->readPixels(canvas))) std::printf("wrote %s\n", png.c_str());
  }
  std::filesystem::remove(shaderFile);
  return 0;
}
