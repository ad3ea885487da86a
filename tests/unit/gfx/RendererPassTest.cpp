// Whole-target work: shader passes, alpha scaling, targets, loading and PNGs.
#include <filesystem>
#include <fstream>

#include "GfxFixture.h"
#include "TempFolder.h"

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

// Makes the folder but not the file, so tests can also use it to name a file that does not exist.
fs::path tempFile(const std::string& name) {
  const fs::path dir = processTempFolder();
  fs::create_directories(dir);
  return dir / name;
}

// The temporary stream closes at the end of the statement, so a load on the next line finds the
// whole text.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// The colour is inverted against alpha, c.a - c.rgb, which keeps premultiplied colour within its
// alpha. No test sets `resolution`, so the marked pixel also depends on the renderer supplying it.
const char* const kInvertShader = R"(#version 300 es
precision mediump float;
uniform sampler2D source;
uniform vec2 resolution;
uniform float amount;
in vec2 uv;
out vec4 fragColor;
void main() {
  vec4 c = texture(source, uv);
  // Marks the top-left pixel so the test can check uv's orientation.
  if (gl_FragCoord.x < 1.0 && uv.y * resolution.y < 1.0) { fragColor = vec4(0.0, 0.0, 1.0, 1.0); return; }
  fragColor = vec4(mix(c.rgb, c.a - c.rgb, amount), c.a);
}
)";

TEST_F(GfxTest, ShaderPassRunsInPlaceWithItsParameters) {
  const fs::path file = tempFile("invert.frag");
  writeText(file, kInvertShader);
  auto pass = renderer->loadShader(file.string());
  pass->setFloat("amount", 1);
  pass->setFloat("noSuchUniform", 3);  // ignored
  pass->setVec2("alsoUnknown", 1, 2);

  // The same steps run on the target and on the window, as the two may differ in which way up
  // their rows are.
  for (const bool onWindow : {false, true}) {
    renderer->setTarget(onWindow ? nullptr : target);
    renderer->clear(0xFF000000);
    renderer->fillRect({10, 10, 10, 10}, 0xFFFF8000);
    // The clip is in force while the pass runs. If the pass obeyed it, the pixels at (12,12) and
    // (40,40) would keep their colours.
    renderer->setClip({0, 0, 2, 2});  // passes ignore the clip
    renderer->applyShader(*pass);
    renderer->setClip({});
    const gfx::Image out = renderer->readPixels(onWindow ? nullptr : target);
    // Orange FF8000 inverts to 007FFF, and the black around it to white.
    EXPECT_TRUE(pixelNear(out.pixel(12, 12), 0xFF007FFF)) << "window " << onWindow;
    EXPECT_TRUE(pixelNear(out.pixel(40, 40), 0xFFFFFFFF)) << "window " << onWindow;
    EXPECT_TRUE(pixelNear(out.pixel(0, 0), 0xFF0000FF)) << "uv (0,0) is the top-left; window " << onWindow;
  }
}

// Under a limit a pass runs on the limited pixels alone, and only they (with
// a pixel round them) are copied for it to read.
TEST_F(GfxTest, APassUnderALimitCopiesAndShadesOnlyTheLimitedPixels) {
  const fs::path file = tempFile("invert.frag");
  writeText(file, kInvertShader);
  auto pass = renderer->loadShader(file.string());
  pass->setFloat("amount", 1);
  renderer->clear(0xFF204060);
  renderer->fillRect({0, 0, 64, 64}, 0xFFFF0000);
  // The fill is sent before the limit and the counter reset, so its 64 x 64 pixels are not counted
  // with the pass.
  renderer->flush();
  ASSERT_TRUE(renderer->limitDrawing(target, {10, 10, 8, 6}));
  renderer->resetStats();
  renderer->applyShader(*pass);
  renderer->flush();
  // Read before the limit is lifted and before the readback, so that the figure holds only the
  // pass and its copy.
  const std::uint64_t shaded = renderer->stats().pixelsShaded;
  renderer->limitDrawing(nullptr, {});
  // 8 x 6 = 48 pixels are shaded, and the copy with one more pixel on each side is 10 x 8 = 80,
  // which makes 128.
  EXPECT_EQ(shaded, 8u * 6u + 10u * 8u) << "the pass over its pixels, the copy of them and their rim";
  const gfx::Image img = read();
  EXPECT_TRUE(pixelNear(img.pixel(12, 12), 0xFF00FFFF)) << "inverted inside the limit";
  // The limit covers x 10 to 17 and y 10 to 15, so this is its last pixel. (9,12) below lies in
  // the copied rim, which is read but must not be written.
  EXPECT_TRUE(pixelNear(img.pixel(17, 15), 0xFF00FFFF)) << "inverted at the limit's far corner";
  EXPECT_TRUE(pixelNear(img.pixel(9, 12), 0xFFFF0000)) << "left alone outside";
  EXPECT_TRUE(pixelNear(img.pixel(30, 30), 0xFFFF0000)) << "left alone outside";
}

TEST_F(GfxTest, BrokenOrMissingShaderDoesNothing) {
  const fs::path file = tempFile("broken.frag");
  writeText(file, "this is not glsl");
  renderer->clear(0xFF336699);
  // Both loads are dereferenced at once, so a failed load has to return a pass object and not
  // null.
  renderer->applyShader(*renderer->loadShader(file.string()));
  renderer->applyShader(*renderer->loadShader(tempFile("missing.frag").string()));
  EXPECT_TRUE(pixelNear(read().pixel(5, 5), 0xFF336699));
}

TEST_F(GfxTest, ShaderWithoutVersionLineGetsOne) {
  const fs::path file = tempFile("noversion.frag");
  // The text uses `in` and `out`, which the GLSL version assumed without a version line does not
  // accept in a fragment shader. It also names no float precision, which GLSL ES requires here.
  writeText(file,
            "uniform sampler2D source; in vec2 uv; out vec4 fragColor;\n"
            "void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
  renderer->clear(0);
  renderer->applyShader(*renderer->loadShader(file.string()));
  EXPECT_TRUE(pixelNear(read().pixel(5, 5), 0xFFFF0000));
}

TEST_F(GfxTest, ScaleAlphaKeepsColourAndFadesToNothing) {
  renderer->clear(0);
  renderer->fillRect({0, 0, 10, 10}, 0xFFFF8040);
  renderer->fillRect({10, 0, 10, 10}, 0x01FFFFFF);  // the faintest pixel there is
  renderer->setTarget(nullptr);                     // works on a target that is not bound
  renderer->scaleAlpha(target, 0.6f);
  gfx::Image out = read();
  // 255 x 0.6 = 153 = 0x99. The wider tolerance allows for the rounding when straight colour is
  // recovered from a lower alpha.
  EXPECT_TRUE(pixelNear(out.pixel(5, 5), 0x99FF8040, 3));
  // Rounding 0.6 to the nearest step would give 1 again, and the pixel would never fade.
  EXPECT_EQ(alphaOf(out.pixel(15, 5)), 0) << "1 x 0.6 must not stay at 1";

  // After twelve more rounds 153 has shrunk to about 0.3, so the pixel must be zero in colour as
  // well as in alpha.
  for (int frame = 0; frame < 12; ++frame) renderer->scaleAlpha(target, 0.6f);
  out = read();
  EXPECT_EQ(out.pixel(5, 5), 0u) << "a trail decays to fully clear";
  EXPECT_EQ(renderer->target(), nullptr) << "the bound target is left as it was";
}

TEST_F(GfxTest, RenderTargetRoundTrip) {
  // Draw into a second target, then draw that target's texture into the first.
  auto layer = renderer->createTarget(16, 8);
  EXPECT_EQ(renderer->readPixels(layer).pixel(3, 3), 0u) << "new targets start transparent";
  renderer->setTarget(layer);
  renderer->clear(0);
  renderer->fillRect({0, 0, 8, 8}, 0xFF00FF00);
  renderer->fillRect({8, 0, 8, 8}, 0x80FF0000);
  renderer->setTarget(target);
  renderer->clear(0xFF000000);
  // The layer's (1,1) lands on (21,31) and its (10,7) on (30,37), in its last row. (19,31) is just
  // left of it.
  renderer->drawImage(*layer->texture(), {0, 0, 16, 8}, core::Mat2D::translation(20, 30));
  const gfx::Image out = read();
  EXPECT_TRUE(pixelNear(out.pixel(21, 31), 0xFF00FF00)) << "top-left stays top-left";
  EXPECT_TRUE(pixelNear(out.pixel(30, 37), 0xFF800000)) << "half red over black";
  EXPECT_TRUE(pixelNear(out.pixel(19, 31), 0xFF000000));
  const gfx::Image layerPixels = renderer->readPixels(layer);
  // Premultiplied bytes would read 0x80800000 here, so the readback has to divide the colour by
  // its alpha.
  EXPECT_TRUE(pixelNear(layerPixels.pixel(12, 4), 0x80FF0000)) << "read back as straight alpha";
}

TEST_F(GfxTest, TargetTakesAStencilOnlyWhenAFillNeedsIt) {
  auto layer = renderer->createTarget(32, 16);
  renderer->setTarget(layer);
  renderer->clear(0);
  renderer->fillRect({0, 0, 4, 4}, 0xFF0000FF);
  // The texture is a temporary that is gone after this statement, yet the check on (30,1) at the
  // end still needs it drawn.
  renderer->drawImage(*solidTexture(0xFF00FF00), {0, 0, 4, 4}, core::Mat2D::translation(28, 0));
  // Without the flush the check below could pass merely because nothing had been drawn yet.
  renderer->flush();
  EXPECT_FALSE(layer->hasStencil()) << "rectangles and textures need none";
  // Two overlapping squares, even-odd: the overlap stays empty only through the stencil.
  gfx::Path p;
  // The squares cover x 6 to 17 and 12 to 23, so they share 12 to 17: (8,8) is in one of them and
  // (15,8) in both.
  p.rect(6, 2, 12, 12);
  p.rect(12, 2, 12, 12);
  renderer->fillPath(p, 0xFFFFFFFF, {}, true);
  renderer->flush();
  EXPECT_TRUE(layer->hasStencil());
  const gfx::Image out = renderer->readPixels(layer);
  EXPECT_TRUE(pixelNear(out.pixel(8, 8), 0xFFFFFFFF));
  EXPECT_EQ(alphaOf(out.pixel(15, 8)), 0u) << "the overlap is left empty";
  EXPECT_TRUE(pixelNear(out.pixel(1, 1), 0xFF0000FF)) << "what was drawn before the stencil came stays";
  EXPECT_TRUE(pixelNear(out.pixel(30, 1), 0xFF00FF00));
}

TEST_F(GfxTest, MissingOrBrokenTextureGivesTheMagentaPlaceholder) {
  const fs::path broken = tempFile("broken.png");
  writeText(broken, "not a png");
  // Three ways to fail: a missing file in a folder that exists, a file that is not a PNG, and a
  // relative name that leads nowhere.
  for (const std::string& name :
       {tempFile("nothere.png").string(), broken.string(), std::string("no/such/asset.png")}) {
    const auto tex = renderer->loadTexture(name);
    ASSERT_TRUE(tex) << name;
    EXPECT_EQ(tex->width(), 16);
    EXPECT_EQ(tex->height(), 16);
    renderer->clear(0);
    renderer->drawImage(*tex, {0, 0, 16, 16}, {});
    EXPECT_TRUE(pixelNear(read().pixel(8, 8), 0xFFFF00FF)) << name;
  }
}

TEST_F(GfxTest, PngRoundTripAndSmoothing) {
  gfx::Image img;
  img.width = 2;
  img.height = 1;
  img.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
  const fs::path file = tempFile("two.png");
  ASSERT_TRUE(gfx::writePng(file.string(), img));
  const gfx::Image back = gfx::readPng(file.string());
  EXPECT_EQ(back.rgba, img.rgba);

  const auto tex = renderer->loadTexture(file.string());
  // Comparing the pointers shows that the second load returns the same texture object and not an
  // equal copy.
  EXPECT_EQ(renderer->loadTexture(file.string()), tex) << "a loaded picture is shared while alive";
  renderer->clear(0);
  const auto stretch = core::Mat2D::scaling(32, 8);
  renderer->drawImage(*tex, {0, 0, 2, 1}, stretch, {}, gfx::Blend::Normal, false);
  // Drawn ten rows lower, on rows 10 to 17, so y = 4 samples the nearest strip and y = 14 the
  // linear one.
  renderer->drawImage(*tex, {0, 0, 2, 1}, core::Mat2D::translation(0, 10) * stretch, {}, gfx::Blend::Normal, true);
  const gfx::Image out = read();
  EXPECT_EQ(redOf(out.pixel(30, 4)), 0) << "nearest: hard edge";
  EXPECT_EQ(redOf(out.pixel(33, 4)), 255);
  // Pixel centre 30.5 is 0.95 in texels, 45 per cent of the way from the black centre at 0.5 to
  // the white one at 1.5. That gives about 116.
  EXPECT_GT(redOf(out.pixel(30, 14)), 60) << "linear: a ramp";
  EXPECT_LT(redOf(out.pixel(30, 14)), 200);
}

TEST_F(GfxTest, ReadPngOfAMissingFileIsEmpty) {
  EXPECT_EQ(gfx::readPng(tempFile("none.png").string()).width, 0);
  // An image without pixels is refused, and the failure comes back as false.
  EXPECT_FALSE(gfx::writePng(tempFile("empty.png").string(), gfx::Image{}));
}

}  // namespace
}  // namespace gfxtest

namespace gfxtest {
namespace {

// The inner scope drops the test's only reference while the draw may still be queued, so the batch
// has to keep the texture alive until it is sent.
TEST_F(GfxTest, TextureDroppedBeforeTheBatchIsSentStillDraws) {
  renderer->clear(0);
  {
    const auto tex = solidTexture(0xFF00FF00);
    renderer->drawImage(*tex, {0, 0, 4, 4}, {});
  }
  renderer->fillRect({8, 0, 4, 4}, 0xFFFF0000);  // another texture: the sprite batch goes out now
  const gfx::Image out = read();
  EXPECT_TRUE(pixelNear(out.pixel(1, 1), 0xFF00FF00));
  EXPECT_TRUE(pixelNear(out.pixel(9, 1), 0xFFFF0000));
}

}  // namespace
}  // namespace gfxtest
