// The pixel shaders in lib/shaders: they all build, and the ones the game
// runs do what it expects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GlFixture.h"
#include "core/Paths.h"
#include "gfx/GLProgram.h"
#include "gfx/GLState.h"
#include "rt/ShaderFilter.h"

using namespace rttest;

using ShaderGl = GlTest;

TEST_F(ShaderGl, EveryShaderInTheLibraryCompiles) {
  int count = 0;
  gfx::RenderStats stats;
  gfx::GLState gl(stats);
  for (const auto& entry : std::filesystem::directory_iterator(core::assetPath("shaders"))) {
    // Each fragment shader is built with the same pass vertex shader; other files in the directory
    // are passed over.
    if (entry.path().extension() != ".frag") continue;
    std::ifstream in(entry.path());
    std::stringstream src;
    src << in.rdbuf();
    gfx::GLProgram program(gl, gfx::kPassVertexShader, src.str(), entry.path().filename().string());
    EXPECT_TRUE(program.valid()) << entry.path();
    ++count;
  }
  // A lower bound leaves room for more shaders, yet a directory without any .frag file fails
  // instead of passing with nothing checked.
  EXPECT_GE(count, 7);  // the five effects plus the two filter passes
}

TEST_F(ShaderGl, SaturationGreysKeepsAndDoubles) {
  // A muted orange: grey = .299*200 + .587*120 + .114*80 = 139.3
  struct Case {
    // Level 1 keeps the colour, 0 gives the grey, and 2 doubles each channel's distance from it:
    // green is 2*120 - 139.3, about 101, and red would be about 261, so it stops at 255.
    float level;
    int r, g, b;
  } cases[] = {{1, 200, 120, 80}, {0, 139, 139, 139}, {2, 255, 101, 19}};
  auto sat = rt::ShaderFilter::load(*renderer, "saturation");
  for (const auto& c : cases) {
    // The pass changes the target in place, so without a fresh clear each level would start from
    // the previous level's result.
    renderer->clear(0xFFC87850);
    sat.setFloat("saturation", c.level);
    sat.apply(*renderer);
    const std::uint32_t p = read().pixel(10, 10);
    EXPECT_NEAR(redOf(p), c.r, 2) << c.level;
    EXPECT_NEAR(greenOf(p), c.g, 2) << c.level;
    EXPECT_NEAR(blueOf(p), c.b, 2) << c.level;
  }
  // The loop ended with level 2, so that is the value read back; an unknown name gives the
  // caller's fallback.
  EXPECT_EQ(sat.getFloat("saturation"), 2);
  EXPECT_EQ(sat.getFloat("missing", -1), -1);
}

TEST_F(ShaderGl, BloomWithNoBlurIsABrightnessLift) {
  auto bloom = rt::ShaderFilter::load(*renderer, "bilateral");
  bloom.setFloat("blur", 0);
  bloom.setFloat("brightness", 1.03f);
  renderer->clear(0xFF6432C8);  // 100, 50, 200
  bloom.apply(*renderer);
  const std::uint32_t p = read().pixel(5, 5);
  // Each channel is multiplied by 1.03; green lands on 51.5, and the tolerance of 1 takes either
  // rounding.
  EXPECT_NEAR(redOf(p), 103, 1);
  EXPECT_NEAR(greenOf(p), 52, 1);
  EXPECT_NEAR(blueOf(p), 206, 1);
}

TEST_F(ShaderGl, MissingShaderDoesNothing) {
  auto none = rt::ShaderFilter::load(*renderer, "no-such-shader");
  renderer->clear(0xFF102030);
  none.apply(*renderer);
  EXPECT_EQ(read().pixel(1, 1), 0xFF102030u);
}

namespace {
// Squares of 8 px in two colours, so any displacement shows.
void drawChecks(gfx::Renderer& r) {
  r.clear(0xFF202020);
  // Odd rows start 8 px further right, and the step of 16 leaves a dark square between two light
  // ones.
  for (int y = 0; y < 64; y += 8)
    for (int x = (y / 8) % 2 * 8; x < 64; x += 16) r.fillRect({double(x), double(y), 8, 8}, 0xFFE0E0E0);
}
}  // namespace

TEST_F(ShaderGl, UnusedEffectsLeaveThePictureAtNeutralSettingsAndBendItOtherwise) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, float>> neutral, active;
  } cases[] = {
      {"ripple", {{"amplitude", 0}, {"wavelength", 12}}, {{"amplitude", 4}, {"wavelength", 12}}},
      {"magnify", {{"radius", 20}, {"magnification", 1}}, {{"radius", 20}, {"magnification", 2}}},
      {"zoomfocus",
       {{"amount", 0}, {"focalSize", 10}, {"vignette", 0}, {"edgeHardness", 1}},
       {{"amount", 0.5f}, {"focalSize", 10}, {"vignette", 0.5f}, {"edgeHardness", 1}}},
  };
  for (const auto& c : cases) {
    auto fx = rt::ShaderFilter::load(*renderer, c.name);
    fx.setVec2("center", 32, 32);
    drawChecks(*renderer);
    const gfx::Image before = read();
    for (const auto& [k, v] : c.neutral) fx.setFloat(k, v);
    fx.apply(*renderer);
    // Compared byte for byte, with no tolerance: neutral settings must not shift even one pixel.
    EXPECT_EQ(read().rgba, before.rgba) << c.name;
    for (const auto& [k, v] : c.active) fx.setFloat(k, v);
    // This pass runs over the neutral pass's result, not over new checks; it compares fairly with
    // the first picture only because that result must equal it.
    fx.apply(*renderer);
    const gfx::Image after = read();
    save(after, std::string("effect-") + c.name);
    EXPECT_NE(after.rgba, before.rgba) << c.name;
  }
}
