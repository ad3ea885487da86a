// Drawing only what changed must give the very pixels a full redraw gives.
// Each case runs a few frames twice, once drawing only changes and once in
// full, on one renderer, and compares every pixel of the window and of the
// scaled canvas frame by frame.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "GfxFixture.h"
#include "TempFolder.h"
#include "gfx/RecordingRenderer.h"

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

// Mixes each pixel with its right-hand neighbour: a pass that reads around it.
const char* const kSmearShader = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
uniform vec2 resolution;
uniform float amount;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(source, uv);
  vec4 n = texture(source, uv + vec2(1.0 / resolution.x, 0.0));
  fragColor = mix(c, n, amount);
}
)";

// Lifts each pixel's colour: a pass that reads only its own pixel.
const char* const kLiftShader = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(source, uv);
  fragColor = vec4(min(c.rgb * 1.2, vec3(c.a)), c.a);
}
)";

gfx::TexturePtr patternTexture(gfx::Renderer& r, int w, int h, int seed) {
  gfx::Image img;
  img.width = w;
  img.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgba.insert(img.rgba.end(), {std::uint8_t(x * 37 + seed * 50), std::uint8_t(y * 23 + seed * 90),
                                       std::uint8_t((x ^ y) * 11), std::uint8_t(x + y < 3 ? 90 : 255)});
  return r.createTexture(img, true);
}

class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testsupport::sharedGlWindow();
    if (!window) GTEST_SKIP() << "no GL context can be made here";
    recorder = std::make_unique<gfx::RecordingRenderer>(gfx::createGLRenderer());
    const auto size = window->drawableSize();
    recorder->setWindowSize(int(size.x), int(size.y));
    // Drawn finer than its units and shown smoothed, as the game's canvas is.
    canvas = recorder->createScaledTarget(120, 80, 1.5);
    filtered = recorder->createTarget(24, 24);
    sprite = patternTexture(*recorder, 10, 8, 0);
    words[0] = patternTexture(*recorder, 20, 6, 1);
    words[1] = patternTexture(*recorder, 20, 6, 2);
    const fs::path dir = processTempFolder();
    fs::create_directories(dir);
    std::ofstream(dir / "damage_smear.frag") << kSmearShader;
    smear = recorder->loadShader((dir / "damage_smear.frag").string());
    std::ofstream(dir / "damage_lift.frag") << kLiftShader;
    lift = recorder->loadShader((dir / "damage_lift.frag").string());
    lift->setReadsOwnPixelOnly(true);
  }
  void TearDown() override {
    if (!recorder) return;
    recorder->flush();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  using Extra = std::function<void(gfx::Renderer&, int frame)>;

  // One frame: offscreen work, the canvas with a still background, the
  // case's drawing, then the canvas shown on the window beside a still rect.
  void draw(int frame, const Extra& before, const Extra& onCanvas) {
    gfx::Renderer& r = *recorder;
    if (before) before(r, frame);
    r.setTarget(canvas);
    r.clear(0xFF203040);
    for (int i = 0; i < 6; ++i) r.fillRect({i * 20.0, 0, 10, 80}, 0xFF305060);
    r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(90, 60));
    if (onCanvas) onCanvas(r, frame);
    r.setTarget(nullptr);
    r.clear(0xFF000000);
    r.drawImage(*canvas->texture(), {0, 0, double(canvas->width()), double(canvas->height())},
                core::Mat2D::translation(7, 5) * core::Mat2D::scaling(1 / 1.5, 1 / 1.5), {}, gfx::Blend::Normal, true);
    r.fillRect({150, 20, 12, 12}, 0xFFFFFF00);
  }

  struct Run {
    std::vector<gfx::Image> window, canvas;
    std::uint64_t redrawn = 0;  // pixels, after the first frame
  };
  Run run(bool damage, int frames, const Extra& before, const Extra& onCanvas) {
    recorder->setDamageTracking(damage);
    recorder->invalidate();
    Run out;
    for (int f = 0; f < frames; ++f) {
      recorder->resetStats();
      draw(f, before, onCanvas);
      recorder->endFrame();
      if (f > 0) out.redrawn += recorder->stats().pixelsRedrawn;
      out.window.push_back(recorder->inner().readPixels(nullptr));
      out.canvas.push_back(recorder->inner().readPixels(canvas));
    }
    return out;
  }

  // A trail faded by `fade`, a sprite drawn on it, shown on the canvas beside a moving sprite.
  std::pair<Extra, Extra> trailScene(const gfx::RenderTargetPtr& trail, float fade) {
    const Extra before = [this, trail, fade](gfx::Renderer& r, int) {
      r.scaleAlpha(trail, fade);
      r.setTarget(trail);
      r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(5, 5));
    };
    const Extra onCanvas = [this, trail](gfx::Renderer& r, int f) {
      r.drawImage(*trail->texture(), {0, 0, 40, 40}, core::Mat2D::translation(60, 20));
      r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f % 7, 12));
    };
    return {before, onCanvas};
  }

  gfx::Window* window = nullptr;
  std::unique_ptr<gfx::RecordingRenderer> recorder;
  gfx::RenderTargetPtr canvas, filtered;
  gfx::TexturePtr sprite, words[2];
  gfx::ShaderPassPtr smear, lift;
};

::testing::AssertionResult samePixels(const gfx::Image& got, const gfx::Image& want) {
  if (got.width != want.width || got.height != want.height) return ::testing::AssertionFailure() << "sizes differ";
  for (int y = 0; y < got.height; ++y)
    for (int x = 0; x < got.width; ++x)
      if (got.pixel(x, y) != want.pixel(x, y)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "at %d,%d: 0x%08X, a full redraw gives 0x%08X", x, y, got.pixel(x, y),
                      want.pixel(x, y));
        return ::testing::AssertionFailure() << buf;
      }
  return ::testing::AssertionSuccess();
}

TEST_F(DamageTest, DrawingOnlyChangesGivesTheFullRedrawsPixels) {
  gfx::Path star;
  for (int i = 0; i < 10; ++i) {
    const double a = i * 3.14159265 / 5, r = i % 2 ? 4 : 10;
    if (i == 0)
      star.moveTo(r * std::cos(a), r * std::sin(a));
    else
      star.lineTo(r * std::cos(a), r * std::sin(a));
  }
  star.close();
  struct Case {
    const char* what;
    Extra before, onCanvas;
    bool partial = true;  // far fewer pixels redrawn than in full
  };
  const std::vector<Case> cases = {
      {"a moving sprite",
       {},
       [&](gfx::Renderer& r, int f) {
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f * 1.3, 12.5));
       }},
      {"a changing text",
       {},
       [&](gfx::Renderer& r, int f) {
         r.drawImage(*words[f / 2 % 2], {0, 0, 20, 6}, core::Mat2D::translation(30, 40));
       }},
      {"a filtered object",
       [&](gfx::Renderer& r, int f) {
         r.setTarget(filtered);
         r.clear(0);
         r.fillRect({4, 4, 12.0 + f % 3, 10}, 0xFFE02080);
         smear->setFloat("amount", 0.5f);
         r.applyShader(*smear);
       },
       [&](gfx::Renderer& r, int) {
         r.drawImage(*filtered->texture(), {0, 0, 24, 24}, core::Mat2D::translation(50, 30));
       }},
      {"a tweened alpha",
       {},
       [&](gfx::Renderer& r, int f) {
         core::ColorTransform ct;
         ct.aMul = float(1 - f * 0.15);
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(20, 50) * core::Mat2D::scaling(2, 2), ct);
       }},
      {"a shape path",
       {},
       [&](gfx::Renderer& r, int f) {
         const core::Mat2D at = core::Mat2D::translation(40.3, 25.6) * core::Mat2D::rotation(f * 0.4);
         r.fillPath(star, 0xC0FFFFFF, at);
         r.strokePath(star, 1.5, 0xFF000000, at);
       }},
      {"a clip that stays, over a moving sprite",
       {},
       [&](gfx::Renderer& r, int f) {
         r.setClip({20, 20, 15, 10});
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(14 + f * 2, 18));
         r.setClip({});
       }},
      {"a clip that moves",
       {},
       [&](gfx::Renderer& r, int f) {
         r.setClip({20.0 + f, 20, 15, 10});
         r.fillRect({0, 0, 120, 80}, 0x80FF8000);
         r.setClip({});
       },
       false},
      {"sprites that come and go",
       {},
       [&](gfx::Renderer& r, int f) {
         for (int i = 0; i < f % 3; ++i) r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(30 + i * 7, 30));
         r.fillRect({60, 10, 5, 5}, 0xFF00FF00);
       }},
      {"a pass over the canvas that reads only its own pixel",
       {},
       [&](gfx::Renderer& r, int f) {
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f * 1.3, 12.5));
         r.setClip({0, 0, 30, 30});  // a pass ignores the clip
         r.applyShader(*lift);
         r.setClip({});
       }},
      {"a pass over the canvas that reads around each pixel",
       {},
       [&](gfx::Renderer& r, int f) {
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f * 1.3, 12.5));
         smear->setFloat("amount", 0.5f);
         r.applyShader(*smear);
       },
       false},
      {"the whole canvas changing for a few frames, then a small part",
       {},
       [&](gfx::Renderer& r, int f) {
         if (f < 3) r.fillRect({0, 0, 120, 80}, 0xFF000000u | std::uint32_t(0x30 * (f + 1)) << 8);
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f * 1.3, 12.5));
       },
       false},
      {"an object leaving its old place",
       {},
       [&](gfx::Renderer& r, int f) {
         r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(f % 2 ? 40 : 5, f % 2 ? 5 : 20));
       }},
  };
  constexpr int kFrames = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Run changes = run(true, kFrames, c.before, c.onCanvas);
    const Run full = run(false, kFrames, c.before, c.onCanvas);
    for (int f = 0; f < kFrames; ++f) {
      EXPECT_TRUE(samePixels(changes.window[f], full.window[f])) << "window, frame " << f;
      EXPECT_TRUE(samePixels(changes.canvas[f], full.canvas[f])) << "canvas, frame " << f;
    }
    if (c.partial) {
      EXPECT_LT(double(changes.redrawn), 0.5 * full.redrawn) << "drew all over";
    }
  }
}

// A trail (a target faded, then drawn on again, never cleared) settles to
// fixed pixels under the same calls; once settled it is no longer drawn
// again, while the screen around it still changes, and shows the same pixels.
TEST_F(DamageTest, ASettledTrailIsNotDrawnAgain) {
  const gfx::RenderTargetPtr trail = recorder->createTarget(40, 40);
  const auto [before, onCanvas] = trailScene(trail, 0.8f);
  const int frames = int(gfx::RecordingRenderer::kSettleFrames) + 20;
  struct Last {
    gfx::Image window, trail;
    std::uint64_t redrawn = 0;
  };
  auto play = [&](bool damage) {
    recorder->setDamageTracking(damage);
    recorder->invalidate();
    recorder->setTarget(trail);
    recorder->clear(0);
    Last last;
    for (int f = 0; f < frames; ++f) {
      recorder->resetStats();
      draw(f, before, onCanvas);
      recorder->endFrame();
      last.redrawn = recorder->stats().pixelsRedrawn;
    }
    last.window = recorder->inner().readPixels(nullptr);
    last.trail = recorder->inner().readPixels(trail);
    return last;
  };
  const Last changes = play(true);
  const Last full = play(false);
  EXPECT_TRUE(samePixels(changes.window, full.window));
  EXPECT_TRUE(samePixels(changes.trail, full.trail));
  EXPECT_GT(changes.redrawn, 0u) << "the moving sprite is drawn";
  EXPECT_LT(changes.redrawn, std::uint64_t(trail->width()) * std::uint64_t(trail->height()))
      << "the settled trail was drawn again";
}

// A frame drawn in full (a capture, an exposed window) sends the trail's
// same calls once more: its settling goes on counting, it does not start again.
TEST_F(DamageTest, ATrailKeepsSettlingThroughFramesDrawnInFull) {
  const gfx::RenderTargetPtr trail = recorder->createTarget(40, 40);
  // Faded so little that it takes the general bound to settle.
  const auto [before, onCanvas] = trailScene(trail, 0.98f);
  const int frames = int(gfx::RecordingRenderer::kSettleFrames) + 20;
  recorder->invalidate();
  recorder->setTarget(trail);
  recorder->clear(0);
  std::uint64_t redrawn = 0;
  for (int f = 0; f < frames; ++f) {
    recorder->resetStats();
    draw(f, before, onCanvas);
    recorder->endFrame(f % 100 == 99);  // drawn in full now and then
    redrawn = recorder->stats().pixelsRedrawn;
  }
  EXPECT_GT(redrawn, 0u) << "the moving sprite is drawn";
  EXPECT_LT(redrawn, std::uint64_t(trail->width()) * std::uint64_t(trail->height()))
      << "the trail was drawn again after settling";
}

// A trail faded by a share each frame settles well before the general
// bound (256 frames), and is held from then on; frame by frame it shows what a full
// redraw shows, with translucent and added draws over each other on it.
TEST_F(DamageTest, AFadedTrailSettlesSoonAndShowsWhatAFullRedrawShows) {
  const gfx::RenderTargetPtr trail = recorder->createTarget(40, 40);
  const Extra before = [&](gfx::Renderer& r, int) {
    r.scaleAlpha(trail, 0.85f);
    r.setTarget(trail);
    r.fillRect({4, 4, 20, 20}, 0x80FF8040);
    r.fillRect({10, 10, 20, 20}, 0x6040A0FF);
    r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(12.5, 8.5), {}, gfx::Blend::Normal, true);
    r.fillRect({8, 14, 16, 6}, 0x30208020, {}, gfx::Blend::Add);
  };
  const Extra onCanvas = [&](gfx::Renderer& r, int f) {
    r.drawImage(*trail->texture(), {0, 0, 40, 40}, core::Mat2D::translation(60, 20));
    r.drawImage(*sprite, {0, 0, 10, 8}, core::Mat2D::translation(10 + f % 7, 12));
  };
  constexpr int kFrames = 90;
  struct Frames {
    std::vector<gfx::Image> window, trail;
    std::uint64_t lastRedrawn = 0;
  };
  auto play = [&](bool damage) {
    recorder->setDamageTracking(damage);
    recorder->invalidate();
    recorder->setTarget(trail);
    recorder->clear(0xFFFFFFFF);  // the slowest start: full pixels fading out where nothing lands
    Frames out;
    for (int f = 0; f < kFrames; ++f) {
      recorder->resetStats();
      draw(f, before, onCanvas);
      recorder->endFrame();
      out.lastRedrawn = recorder->stats().pixelsRedrawn;
      out.window.push_back(recorder->inner().readPixels(nullptr));
      out.trail.push_back(recorder->inner().readPixels(trail));
    }
    return out;
  };
  const Frames changes = play(true);
  const Frames full = play(false);
  for (int f = 0; f < kFrames; ++f) {
    EXPECT_TRUE(samePixels(changes.window[f], full.window[f])) << "window, frame " << f;
    EXPECT_TRUE(samePixels(changes.trail[f], full.trail[f])) << "trail, frame " << f;
  }
  EXPECT_LT(changes.lastRedrawn, std::uint64_t(trail->width()) * std::uint64_t(trail->height()))
      << "the trail was still drawn after 90 frames";
}

}  // namespace
}  // namespace gfxtest
