// The recording layer: frames that draw what is shown already are skipped,
// any change is drawn, and what is replayed draws as the calls would have.
#include <filesystem>
#include <fstream>
#include <functional>

#include "GfxFixture.h"
#include "TempFolder.h"
#include "gfx/RecordingRenderer.h"

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

// Adds its amount of (alpha - colour) to the colour: 1 inverts, 0 keeps.
const char* const kInvertShader = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
uniform float amount;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(source, uv);
  fragColor = vec4(mix(c.rgb, c.a - c.rgb, amount), c.a);
}
)";

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = testsupport::sharedGlWindow();
    if (!window) GTEST_SKIP() << "no GL context can be made here";
    recorder = std::make_unique<gfx::RecordingRenderer>(gfx::createGLRenderer());
    const auto size = window->drawableSize();
    recorder->setWindowSize(int(size.x), int(size.y));
    target = recorder->createTarget(64, 64);
    texture = testsupport::solidTexture(*recorder, 0xFF00FF00, 8, 8);
  }
  void TearDown() override {
    if (!recorder) return;
    recorder->endFrame();
    recorder->flush();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }

  // A small frame: the target drawn, then shown on the window.
  struct Scene {
    core::Rect rect{4, 4, 10, 10};
    core::ARGB color = 0xFFFF0000;
    core::Rect clip;
    gfx::Blend blend = gfx::Blend::Normal;
  };
  void draw(const Scene& s, const std::function<void()>& extra = {}) {
    recorder->setTarget(target);
    recorder->clear(0xFF000040);
    recorder->setClip(s.clip);
    recorder->fillRect(s.rect, s.color, {}, s.blend);
    recorder->drawImage(*texture, {0, 0, 8, 8}, core::Mat2D::translation(30, 30));
    if (extra) extra();
    recorder->setTarget(nullptr);
    recorder->clear(0xFF000000);
    recorder->drawImage(*target->texture(), {0, 0, 64, 64}, {});
  }
  bool frame(const Scene& s, const std::function<void()>& extra = {}) {
    draw(s, extra);
    return recorder->endFrame();
  }
  std::uint32_t innerPixel(int x, int y) { return recorder->inner().readPixels(target).pixel(x, y); }

  gfx::ShaderPassPtr invertPass() {
    const fs::path dir = processTempFolder();
    fs::create_directories(dir);
    std::ofstream(dir / "record_invert.frag") << kInvertShader;
    return recorder->loadShader((dir / "record_invert.frag").string());
  }

  gfx::Window* window = nullptr;
  std::unique_ptr<gfx::RecordingRenderer> recorder;
  gfx::RenderTargetPtr target;
  gfx::TexturePtr texture;
};

TEST_F(RecordingTest, AStillSceneIsDrawnOnceAndItsSkippedFramesTouchNothing) {
  const Scene still;
  EXPECT_TRUE(frame(still));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(frame(still)) << "frame " << i;
  EXPECT_EQ(recorder->framesDrawn(), 1u);
  EXPECT_EQ(recorder->framesSkipped(), 4u);
  EXPECT_TRUE(pixelNear(innerPixel(5, 5), 0xFFFF0000));

  // Paint over the target behind the layer's back: a skipped frame must leave it.
  recorder->inner().setTarget(target);
  recorder->inner().clear(0xFFFFFFFF);
  recorder->inner().setTarget(nullptr);
  EXPECT_FALSE(frame(still));
  EXPECT_TRUE(pixelNear(innerPixel(5, 5), 0xFFFFFFFF));

  // Once the window is no longer trusted, the same frame is drawn again.
  recorder->invalidate();
  EXPECT_TRUE(frame(still));
  EXPECT_TRUE(pixelNear(innerPixel(5, 5), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(innerPixel(31, 31), 0xFF00FF00));
  EXPECT_FALSE(frame(still));
}

TEST_F(RecordingTest, AnyChangeIsDrawnAndThenHeld) {
  auto painted = recorder->createTarget(16, 16);
  auto pass = invertPass();
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::function<void()> extra;  // more drawing into the target, after the rect and image
  };
  const std::vector<Case> cases = {
      {"a moved rect", [](Scene& s) { s.rect.x += 1; }, {}},
      {"a subpixel move", [](Scene& s) { s.rect.y += 0.25; }, {}},
      {"another colour", [](Scene& s) { s.color = 0xFFFF0001; }, {}},
      {"a clip",
       [](Scene& s) {
         s.clip = {0, 0, 32, 32};
       },
       {}},
      {"another blend", [](Scene& s) { s.blend = gfx::Blend::Add; }, {}},
      {"a new texture alike",
       {},
       [&] {
         recorder->drawImage(*testsupport::solidTexture(*recorder, 0xFF00FF00, 8, 8), {0, 0, 8, 8}, {});
       }},
      {"a shader pass",
       {},
       [&] {
         pass->setFloat("amount", 1);
         recorder->applyShader(*pass);
       }},
      {"a path",
       {},
       [&] {
         gfx::Path p;
         p.rect(40, 40, 6, 6);
         recorder->fillPath(p, 0xFFFFFFFF);
       }},
  };
  for (const Case& c : cases) {
    Scene s;
    frame(s);
    ASSERT_FALSE(frame(s)) << c.what;
    if (c.change) c.change(s);
    EXPECT_TRUE(frame(s, c.extra)) << c.what;
    if (std::string(c.what) != "a new texture alike") {
      EXPECT_FALSE(frame(s, c.extra)) << c.what << ", held";
    }
  }

  // A shader's parameter alone.
  Scene s;
  auto withAmount = [&](float a) {
    return [&, a] {
      pass->setFloat("amount", a);
      recorder->applyShader(*pass);
    };
  };
  frame(s, withAmount(0.5f));
  EXPECT_FALSE(frame(s, withAmount(0.5f)));
  EXPECT_TRUE(frame(s, withAmount(0.25f)));

  // A target drawn into between frames is shown anew; the frame after it,
  // which no longer draws into it, may be drawn once more, then it holds.
  auto showPainted = [&] { recorder->drawImage(*painted->texture(), {0, 0, 16, 16}, core::Mat2D::translation(44, 0)); };
  frame(s, showPainted);
  EXPECT_FALSE(frame(s, showPainted));
  recorder->setTarget(painted);
  recorder->clear(0xFFFFFF00);
  EXPECT_TRUE(frame(s, showPainted));
  frame(s, showPainted);
  EXPECT_FALSE(frame(s, showPainted));
  EXPECT_TRUE(pixelNear(innerPixel(50, 5), 0xFFFFFF00));

  // Drawing into a target without clearing it builds on what it held: never the same frame twice.
  auto accumulate = [&] {
    recorder->setTarget(painted);
    recorder->fillRect({0, 0, 16, 16}, 0x20FFFFFF);
    recorder->setTarget(target);
    showPainted();
  };
  frame(s, accumulate);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame(s, accumulate)) << "accumulating frame " << i;
}

TEST_F(RecordingTest, ATrailBuiltOnItsLastContentIsDrawnUntilItSettles) {
  auto trail = recorder->createTarget(16, 16);
  auto pass = invertPass();
  bool invert = false;
  auto fadeAndDraw = [&] {
    recorder->scaleAlpha(trail, 0.6f);
    recorder->setTarget(trail);
    recorder->fillRect({2, 2, 4, 4}, 0x80FFFFFF);
    recorder->fillRect({3, 3, 6, 6}, 0x40FF0000, {}, gfx::Blend::Add);
    if (invert) recorder->applyShader(*pass);
    recorder->setTarget(target);
    recorder->drawImage(*trail->texture(), {0, 0, 16, 16}, core::Mat2D::translation(44, 0));
  };
  const Scene s;
  int firstSkipped = -1;
  for (int i = 0; i < 1000 && firstSkipped < 0; ++i) {
    if (!frame(s, fadeAndDraw)) firstSkipped = i;
  }
  ASSERT_GT(firstSkipped, 0) << "drawn while it builds up, then held";
  const gfx::Image settled = recorder->inner().readPixels(trail);
  // More of the same calls, drawn for real, change no pixel: it had settled.
  for (int i = 0; i < 20; ++i) {
    recorder->invalidate();
    frame(s, fadeAndDraw);
  }
  EXPECT_EQ(recorder->inner().readPixels(trail).rgba, settled.rgba);
  EXPECT_FALSE(frame(s, fadeAndDraw));

  // A pass over it reads other pixels than each one's own: it may never settle.
  invert = true;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(frame(s, fadeAndDraw)) << "frame " << i;
}

// A call that changes but lands on no pixel of its target (here wholly
// beside it) leaves every target as it was: the frame is neither drawn nor swapped.
TEST_F(RecordingTest, AFrameWhoseChangesLandOnNoPixelIsNotSwapped) {
  const Scene s;
  double x = 100;
  auto beside = [&] { recorder->drawImage(*texture, {0, 0, 8, 8}, core::Mat2D::translation(x, 10)); };
  EXPECT_TRUE(frame(s, beside));
  for (int i = 0; i < 3; ++i) {
    x += 5;
    EXPECT_FALSE(frame(s, beside)) << "frame " << i;
  }
  EXPECT_EQ(recorder->framesDrawn(), 1u);
  EXPECT_EQ(recorder->framesSkipped(), 3u);
  x = 30;  // now over the target: drawn
  EXPECT_TRUE(frame(s, beside));
}

// Frames that change the whole window one after another go straight to the
// window's own buffer: nothing is copied there at the present. The first
// frame that changes only a part draws the window in full once more (its
// canvas missed the direct frames), then only the part again.
TEST_F(RecordingTest, WindowsDrawnInFullRunningGoStraightToTheWindow) {
  const auto size = window->drawableSize();
  const std::uint64_t area = std::uint64_t(size.x) * std::uint64_t(size.y);
  struct Step {
    core::ARGB background;
    double x;
    bool full;             // the window drawn in full (or only in part)
    std::uint64_t copied;  // pixels copied to the window at the present
  };
  const Step steps[] = {
      {0xFF102030, 30, true, area},  // the first: drawn on the canvas and copied
      {0xFF203040, 30, true, 0},     {0xFF304050, 30, true, 0},
      {0xFF304050, 31, true, area},   // a small change: the canvas is drawn in full once more
      {0xFF304050, 32, false, area},  // then only the change
  };
  int i = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(i++);
    recorder->resetStats();
    recorder->setTarget(target);
    recorder->clear(0xFFFF0000);
    recorder->setTarget(nullptr);
    recorder->clear(step.background);
    recorder->drawImage(*target->texture(), {0, 0, 8, 8}, core::Mat2D::translation(step.x, 0));
    ASSERT_TRUE(recorder->endFrame());
    const std::uint64_t drawn = recorder->stats().windowPixelsRedrawn;
    if (step.full)
      EXPECT_EQ(drawn, area);
    else
      EXPECT_TRUE(drawn > 0 && drawn < area) << drawn;
    recorder->flush();
    const std::uint64_t beforePresent = recorder->stats().pixelsShaded;
    recorder->present();
    EXPECT_EQ(recorder->stats().pixelsShaded - beforePresent, step.copied);
    const gfx::Image shown = recorder->inner().readPixels(nullptr);
    EXPECT_TRUE(pixelNear(shown.pixel(int(step.x) + 4, 5), 0xFFFF0000)) << "the target, drawn on the window";
    EXPECT_TRUE(pixelNear(shown.pixel(int(step.x) - 1, 5), step.background));
    EXPECT_TRUE(pixelNear(shown.pixel(int(size.x) - 2, int(size.y) - 2), step.background));
  }
}

TEST_F(RecordingTest, ReplayKeepsEachCallsOwnParametersAndState) {
  auto pass = invertPass();
  Scene s;
  s.clip = {0, 0, 20, 64};
  frame(s, [&] {
    pass->setFloat("amount", 1);
    recorder->applyShader(*pass);
    pass->setFloat("amount", 0);  // set before the replay: the first pass keeps its 1
    recorder->applyShader(*pass);
    recorder->setClip({});
    recorder->fillRect({20, 50, 10, 10}, 0xFF0000FF);
  });
  EXPECT_TRUE(pixelNear(innerPixel(5, 5), 0xFF00FFFF)) << "red inverted";
  EXPECT_TRUE(pixelNear(innerPixel(40, 5), 0xFFFFFFBF)) << "the clear inverted: passes ignore the clip";
  EXPECT_TRUE(pixelNear(innerPixel(25, 55), 0xFF0000FF)) << "drawn after the clip was dropped";
  EXPECT_TRUE(pixelNear(innerPixel(31, 31), 0xFFFFFFBF)) << "the image was clipped away";
}

TEST_F(RecordingTest, ReadingPixelsSendsTheRecordingFirst) {
  const Scene red;
  frame(red);
  EXPECT_FALSE(frame(red));
  Scene blue;
  blue.color = 0xFF0000FF;
  draw(blue);
  EXPECT_TRUE(pixelNear(recorder->readPixels(target).pixel(5, 5), 0xFF0000FF)) << "what was recorded so far";
  EXPECT_TRUE(recorder->endFrame());
  // The same frame again, but read from: it was drawn, so it is shown.
  draw(blue);
  EXPECT_TRUE(pixelNear(recorder->readPixels(nullptr).pixel(5, 5), 0xFF0000FF));
  EXPECT_TRUE(recorder->endFrame()) << "part of it was sent";
  EXPECT_FALSE(frame(blue));
}

TEST_F(RecordingTest, DrawingDigestsWorkThroughTheLayerAndRecordNothing) {
  auto shown = recorder->createTarget(8, 8);
  auto digestOf = [&](core::Rect r) {
    EXPECT_TRUE(recorder->beginDigest());
    EXPECT_FALSE(recorder->beginDigest()) << "one at a time";
    EXPECT_TRUE(recorder->digesting());
    recorder->setClip({1, 1, 5, 5});
    recorder->fillRect(r, 0xFFFFFFFF);
    recorder->drawImage(*shown->texture(), {0, 0, 4, 4}, {});
    recorder->addToDigest(7);
    const std::uint64_t d = recorder->endDigest();
    EXPECT_EQ(recorder->clip(), core::Rect{}) << "the clip as it was before";
    return d;
  };
  const Scene s;
  std::uint64_t a = 0, b = 0, moved = 0, drawnInto = 0;
  frame(s, [&] { a = digestOf({0, 0, 8, 8}); });
  EXPECT_FALSE(frame(s, [&] { b = digestOf({0, 0, 8, 8}); })) << "a digest draws nothing";
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);
  frame(s, [&] { moved = digestOf({1, 0, 8, 8}); });
  EXPECT_NE(moved, a);
  // The target was drawn into earlier in this very frame: its digest must say so before any replay.
  frame(s, [&] {
    recorder->setTarget(shown);
    recorder->clear(0xFFFFFFFF);
    recorder->setTarget(target);
    drawnInto = digestOf({0, 0, 8, 8});
  });
  EXPECT_NE(drawnInto, a);

  recorder->setTarget(target);
  ASSERT_TRUE(recorder->beginDigest());
  recorder->setTarget(nullptr);
  EXPECT_EQ(recorder->endDigest(), 0u) << "a target switch cannot be told apart";
  EXPECT_EQ(recorder->target(), target) << "and never happened";
  ASSERT_TRUE(recorder->beginDigest());
  recorder->applyShader(*invertPass());
  EXPECT_EQ(recorder->endDigest(), 0u) << "nor a shader pass";
}

}  // namespace
}  // namespace gfxtest
