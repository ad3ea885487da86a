// Filters drawn for real: where a glow and a drop shadow land.
#include <gtest/gtest.h>

#include <functional>

#include "GlFixture.h"
#include "gfx/RecordingRenderer.h"
#include "rt/Bitmap.h"
#include "rt/BitmapData.h"
#include "rt/Stage.h"

using namespace rttest;

// Draws a blue 10x10 square at (20, 20) on a 64x64 stage, under different filters, and checks
// single pixels of what is read back. The square covers pixels 20 to 29 both ways, and the
// coordinates in the tests are measured from those edges. Most tests change the square, call
// draw() and look at the image. The reuse tests instead render through a wrapper that counts
// filter passes, or watch the renderer's count of targets, to tell a kept result from a fresh one.
struct FilterRender : GlTest {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(64, 64);
  std::shared_ptr<rt::Bitmap> square;
  void SetUp() override {
    GlTest::SetUp();
    // GTEST_SKIP in the base SetUp returns only from that function. Without this check the code
    // below would go on with a null renderer when there is no GL context.
    if (IsSkipped()) return;
    square = std::make_shared<rt::Bitmap>(solidTexture(0xFF0000FF, 10, 10));  // blue 10x10
    square->x = 20;
    square->y = 20;
    stage->addChild(square);
  }
  // Sets and clears the target every time, so a test may draw repeatedly or switch to another
  // target in between without old pixels showing up in the image.
  gfx::Image draw() {
    renderer->setTarget(target);
    renderer->clear(0);
    stage->renderAll(*renderer);
    return read();
  }
  // Defined further down, after PassCounter, which its body needs as a complete type.
  void expectFilteredResultsKept();
};

TEST_F(FilterRender, GlowWidensTheDrawnAreaOnEverySide) {
  const gfx::Image plain = draw();
  EXPECT_EQ(alphaOf(plain.pixel(18, 25)), 0);
  EXPECT_EQ(plain.pixel(25, 25), 0xFF0000FFu);

  square->filters = {rt::GlowFilter{0xFFD800, 1, 6, 6, 2}};
  const gfx::Image glow = draw();
  save(glow, "glow");
  // One point beyond each edge: 18 lies two pixels before the edge at 20, and 31 is the second
  // pixel past the last covered one, 29. Spelling out std::pair for the first entry lets the rest
  // be plain braces.
  for (auto [x, y] : {std::pair{18, 25}, {31, 25}, {25, 18}, {25, 31}}) {
    const std::uint32_t p = glow.pixel(x, y);
    EXPECT_GT(alphaOf(p), 100) << x << "," << y;
    EXPECT_GT(redOf(p), 200) << x << "," << y;  // the glow colour, not the square's
    EXPECT_LT(blueOf(p), 60) << x << "," << y;
  }
  EXPECT_EQ(alphaOf(glow.pixel(5, 5)), 0);
  EXPECT_EQ(glow.pixel(25, 25), 0xFF0000FFu);  // the object stays on top, unchanged

  square->filters.clear();
  EXPECT_EQ(alphaOf(draw().pixel(18, 25)), 0);
}

TEST_F(FilterRender, DropShadowIsOffsetByDistanceAndAngle) {
  rt::DropShadowFilter shadow;
  shadow.distance = 4;
  // With no blur the shadow is a hard-edged copy of the square, so exact colours can be compared.
  // Moved 4 to the right it covers x 20+4=24 up to 34, and y stays 20 to 30.
  shadow.blurX = shadow.blurY = 0;
  shadow.angle = 0;  // to the right
  square->filters = {shadow};
  gfx::Image img = draw();
  EXPECT_EQ(img.pixel(32, 25), 0xFF000000u);  // black, 2 px past the right edge
  EXPECT_EQ(alphaOf(img.pixel(34, 25)), 0);   // the shadow ends 4 px out
  EXPECT_EQ(alphaOf(img.pixel(18, 25)), 0);
  EXPECT_EQ(alphaOf(img.pixel(25, 32)), 0);

  square->filters = {rt::DropShadowFilter{}};  // defaults: 4 px at 45 degrees, blur 4
  img = draw();
  save(img, "dropshadow-default");
  // At 45 degrees the 4 px split into about 2.83 each way, so the shadow's corner falls near 32.83
  // before blurring. The blur softens it there, hence a loose lower bound instead of an exact
  // colour.
  EXPECT_GT(alphaOf(img.pixel(32, 32)), 60);  // down and to the right
  EXPECT_EQ(alphaOf(img.pixel(18, 18)), 0);   // nothing up-left
}

TEST_F(FilterRender, BlurSpreadsAndColourTransformTints) {
  square->filters = {rt::BlurFilter{4, 4, 2}};
  gfx::Image img = draw();
  // Pixel 19 is the last one outside the square and 20 the first inside, so the pair shows the
  // blur both spreading out and thinning the edge.
  EXPECT_GT(alphaOf(img.pixel(19, 25)), 0);
  EXPECT_LT(alphaOf(img.pixel(20, 25)), 255);  // the edge is soft now
  square->filters.clear();

  square->colorTransform = core::ColorTransform::tint(0x8B3C91);
  square->alpha = 0.5;
  img = draw();
  const std::uint32_t p = img.pixel(25, 25);  // readPixels gives straight alpha
  // Half of 255 is 127.5; the tolerances leave room for rounding on the way through the target and
  // back.
  EXPECT_NEAR(alphaOf(p), 128, 2);
  EXPECT_NEAR(redOf(p), 0x8B, 3);
  EXPECT_NEAR(greenOf(p), 0x3C, 3);
  EXPECT_NEAR(blueOf(p), 0x91, 3);
}

TEST_F(FilterRender, OnAScaledTargetFiltersKeepTheirSizeInUnits) {
  rt::DropShadowFilter shadow;
  shadow.distance = 4;
  shadow.blurX = shadow.blurY = 0;
  shadow.angle = 0;  // to the right
  square->filters = {shadow};
  for (double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    auto fine = renderer->createScaledTarget(64, 64, scale);
    renderer->setTarget(fine);
    renderer->clear(0);
    stage->renderAll(*renderer);
    const gfx::Image img = renderer->readPixels(fine);
    // Takes stage units and gives the device pixel there: at scale 3, x = 32 reads pixel 96.
    const auto at = [&](double x, double y) { return img.pixel(int(x * scale), int(y * scale)); };
    EXPECT_EQ(at(25, 25), 0xFF0000FFu) << "the square where it stands";
    EXPECT_EQ(at(32, 25), 0xFF000000u) << "its shadow 2 units past the right edge";
    // The shadow ends at 34 units. Sampling at 34.5 gives pixels 34, 69 and 103 for the three
    // scales, each past the end at 34, 68 and 102.
    EXPECT_EQ(alphaOf(at(34.5, 25)), 0) << "ending 4 units out";
    EXPECT_EQ(alphaOf(at(18, 25)), 0);
  }
  // Half a unit is a whole pixel at scale 2: the filtered square keeps its
  // half-unit edge rather than one rounded at scale 1 and then enlarged.
  square->x = 20.5;
  // At scale 2 the square now spans pixels 41 to 61 and its shadow 49 to 69, so 41 is the first
  // filled column and 68 the last. Row 50 is y = 25, halfway down the square.
  auto fine = renderer->createScaledTarget(64, 64, 2);
  renderer->setTarget(fine);
  renderer->clear(0);
  stage->renderAll(*renderer);
  const gfx::Image img = renderer->readPixels(fine);
  EXPECT_EQ(alphaOf(img.pixel(40, 50)), 0) << "20 to 20.5 units: empty";
  EXPECT_EQ(img.pixel(41, 50), 0xFF0000FFu) << "20.5 to 21 units: the square";
  EXPECT_EQ(img.pixel(68, 50), 0xFF000000u) << "34 to 34.5 units: the shadow's end";
  EXPECT_EQ(alphaOf(img.pixel(69, 50)), 0) << "34.5 to 35 units: past it";
}

// Passes the drawing on to the GL renderer, counting the filter passes it runs.
class PassCounter : public gfx::Renderer {
 public:
  // Keeps only a reference, so the wrapped renderer must outlive the counter.
  explicit PassCounter(gfx::Renderer& gl) : gl_(gl) {}
  int passes = 0;

  gfx::TexturePtr loadTexture(const std::string& p) override { return gl_.loadTexture(p); }
  gfx::TexturePtr createTexture(const gfx::Image& i, bool s) override { return gl_.createTexture(i, s); }
  gfx::RenderTargetPtr createTarget(int w, int h) override { return gl_.createTarget(w, h); }
  gfx::ShaderPassPtr loadShader(const std::string& p) override { return gl_.loadShader(p); }
  void setTarget(const gfx::RenderTargetPtr& t) override { gl_.setTarget(t); }
  gfx::RenderTargetPtr target() const override { return gl_.target(); }
  void setWindowSize(int w, int h) override { gl_.setWindowSize(w, h); }
  core::Vec2 windowSize() const override { return gl_.windowSize(); }
  void clear(core::ARGB c) override { gl_.clear(c); }
  void drawImage(const gfx::Texture& t, core::Rect s, const core::Mat2D& m, const core::ColorTransform& ct,
                 gfx::Blend b, bool sm) override {
    gl_.drawImage(t, s, m, ct, b, sm);
  }
  void fillPath(const gfx::Path& p, core::ARGB c, const core::Mat2D& m, bool e, gfx::Blend b) override {
    gl_.fillPath(p, c, m, e, b);
  }
  void strokePath(const gfx::Path& p, double w, core::ARGB c, const core::Mat2D& m, gfx::Blend b) override {
    gl_.strokePath(p, w, c, m, b);
  }
  void fillRect(core::Rect r, core::ARGB c, const core::Mat2D& m, gfx::Blend b) override { gl_.fillRect(r, c, m, b); }
  void applyShader(gfx::ShaderPass& p) override {
    // Calls made while the wrapped renderer takes a digest are passed on but not counted, so the
    // count holds only passes outside a digest.
    if (!gl_.digesting()) ++passes;
    gl_.applyShader(p);
  }
  void scaleAlpha(const gfx::RenderTargetPtr& t, float f) override { gl_.scaleAlpha(t, f); }
  void setClip(core::Rect r) override { gl_.setClip(r); }
  core::Rect clip() const override { return gl_.clip(); }
  void flush() override { gl_.flush(); }
  gfx::Image readPixels(const gfx::RenderTargetPtr& t) override { return gl_.readPixels(t); }
  // The digest calls are forwarded like the drawing, so the stage gets the same answers as from
  // the wrapped renderer and the counter does not change which way results are kept.
  bool beginDigest() override { return gl_.beginDigest(); }
  std::uint64_t endDigest() override { return gl_.endDigest(); }
  bool digesting() const override { return gl_.digesting(); }
  void addToDigest(std::uint64_t v) override { gl_.addToDigest(v); }

 private:
  gfx::Renderer& gl_;
};

// Filtered results are kept whether drawing goes straight to GL or through
// the frame loop's recording layer (whose digests the filters then use).
void FilterRender::expectFilteredResultsKept() {
  PassCounter counter(*renderer);
  // Zeroes the count just before rendering, so afterwards it belongs to this frame alone. Read
  // counter.passes before calling frame() again.
  auto frame = [&] {
    counter.setTarget(target);
    counter.clear(0);
    counter.passes = 0;
    stage->renderAll(counter);
    return read();
  };
  auto bitmap = rt::BitmapData::create(*renderer, 8, 8);
  bitmap->fill(0xFF00FF00);
  auto inner = std::make_shared<rt::Bitmap>(bitmap);
  inner->x = 1;
  square->filters = {rt::GlowFilter{0xFFD800, 1, 6, 6, 2}};
  frame();
  // The first frame has nothing to reuse and must filter. If no pass were counted here, the later
  // checks for zero passes would prove nothing.
  ASSERT_GT(counter.passes, 0);

  // One change to the square, and whether the next frame has to run its filters again. The changes
  // add up from case to case: x goes from 20 to 22 and then 22.5, and the tint stays on for the
  // rest.
  struct Case {
    const char* change;
    std::function<void()> apply;
    bool filtersAgain;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"moved by whole pixels", [&] { square->x += 2; }, false},
      {"moved by half a pixel", [&] { square->x += 0.5; }, true},
      {"tinted", [&] { square->colorTransform = core::ColorTransform::tint(0x00FF00); }, true},
      {"another glow colour",
       [&] {
         square->filters = {rt::GlowFilter{0x00FFFF, 1, 6, 6, 2}};
       },
       true},
      {"a stronger glow",
       [&] {
         // Same colour as the case before, so the last argument, 2 to 3, is the only difference.
         square->filters = {rt::GlowFilter{0x00FFFF, 1, 6, 6, 3}};
       },
       true},
      {"another texture", [&] { square->texture = solidTexture(0xFF0000FF, 10, 10); }, true},
  };
  for (const auto& c : cases) {
    frame();  // settle on the state before the change
    c.apply();
    const gfx::Image changed = frame();
    EXPECT_EQ(counter.passes > 0, c.filtersAgain) << c.change;
    // The frame drawn here resets the count, so the check of the changed frame has to come before
    // it and the check for zero passes after it.
    EXPECT_EQ(frame().rgba, changed.rgba) << c.change << ": the kept result draws the same";
    EXPECT_EQ(counter.passes, 0) << c.change << ": nothing changed the second time";
  }

  // A child drawn from a bitmap whose pixels change while its texture stays.
  auto holder = std::make_shared<rt::DisplayObjectContainer>();
  holder->addChild(inner);
  holder->filters = {rt::DropShadowFilter{}};
  stage->addChild(holder);
  // The first frame filters the newly added holder; the second must reuse both its result and the
  // square's.
  frame();
  frame();
  EXPECT_EQ(counter.passes, 0);
  bitmap->fill(0xFFFF0000);
  const gfx::Image redrawn = frame();
  EXPECT_GT(counter.passes, 0) << "the bitmap was drawn into";
  // The inner bitmap covers x 1 to 9 and y 0 to 8, so (2, 2) lies within it and must show the new
  // red rather than the kept green.
  EXPECT_EQ(redrawn.pixel(2, 2), 0xFFFF0000u);
}

TEST_F(FilterRender, AnUnchangedObjectReusesItsFilteredResult) { expectFilteredResultsKept(); }

TEST_F(FilterRender, AnUnchangedObjectReusesItsFilteredResultThroughTheRecordingLayer) {
  // The target and the square's texture were made by the GL renderer in SetUp and are used on
  // through the wrapper, which now owns that renderer.
  renderer = std::make_unique<gfx::RecordingRenderer>(std::move(renderer));
  expectFilteredResultsKept();
}

// A glow that stays as it is keeps only its result; its work targets come
// back when it changes, and filter as before.
TEST_F(FilterRender, AStillFilteredObjectLetsItsWorkTargetsGo) {
  auto targets = [&] { return renderer->memory().targets; };
  const auto before = targets();
  square->filters = {rt::GlowFilter{0xFFD800, 1, 6, 6, 2}};
  const gfx::Image first = draw();
  const auto filtering = targets();
  EXPECT_GE(filtering.count, before.count + 3) << "content, mask and result";

  // With the first draw this makes 60, after which all the targets are still there. The next draw,
  // the 61st, is the one after which two of them are gone.
  for (int i = 0; i < 59; ++i) draw();
  EXPECT_EQ(targets().count, filtering.count) << "kept while the object may be changing";
  EXPECT_EQ(draw().rgba, first.rgba);
  const auto still = targets();
  // Content and mask go and the result stays, which is why the following draw can still match the
  // first image.
  EXPECT_EQ(still.count, filtering.count - 2);
  EXPECT_EQ(draw().rgba, first.rgba) << "the result is drawn again";

  square->filters = {rt::GlowFilter{0x00FFFF, 1, 6, 6, 2}};
  draw();
  // An equal count also shows that the new result took the old one's place instead of adding to
  // it.
  EXPECT_EQ(targets().count, filtering.count);
  EXPECT_EQ(targets().bytes, filtering.bytes) << "at the sizes they had";
  square->filters = {rt::GlowFilter{0xFFD800, 1, 6, 6, 2}};
  EXPECT_EQ(draw().rgba, first.rgba);
}

TEST_F(FilterRender, AClippedContainerDrawsOnlyInsideItsClipAlsoAfterAFilteredChild) {
  // A group at (8, 8) clipped to 24x24 holds the glowing square, then a wide
  // green bitmap that reaches past the clip on every side.
  auto clipped = std::make_shared<rt::DisplayObjectContainer>();
  clipped->x = clipped->y = 8;
  // On the stage the clip runs from 8 to 32 both ways, so 31 is the last pixel inside, and 7 and
  // 32 are the first ones outside.
  clipped->clipRect = {0, 0, 24, 24};
  stage->removeChild(square);
  square->x = square->y = 4;
  square->filters = {rt::GlowFilter{0xFFD800, 1, 4, 4, 2}};
  auto wide = std::make_shared<rt::Bitmap>(solidTexture(0xFF00FF00, 60, 60));
  wide->x = wide->y = -8;
  // The filtered child goes in ahead of the wide one on purpose: if filtering lost the container's
  // clip, the green drawn next would spill out.
  clipped->addChild(square);
  clipped->addChild(wide);
  stage->addChild(clipped);
  const gfx::Image shot = draw();
  save(shot, "clipped");
  EXPECT_EQ(shot.pixel(10, 10), 0xFF00FF00u);
  EXPECT_EQ(shot.pixel(31, 31), 0xFF00FF00u);
  // The wide bitmap covers 0 to 60 on the stage, so each of these points, (50, 50) included, would
  // be green without the clip.
  for (auto [x, y] : {std::pair{7, 20}, {32, 20}, {20, 7}, {20, 32}, {50, 50}})
    EXPECT_EQ(alphaOf(shot.pixel(x, y)), 0) << x << "," << y;
}
