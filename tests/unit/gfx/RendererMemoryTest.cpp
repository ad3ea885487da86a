// What the renderer's GPU objects hold, and shader passes of one file sharing
// one compiled program.
#include <filesystem>
#include <fstream>

#include "GfxFixture.h"
#include "TempFolder.h"

namespace gfxtest {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. An existing file of that name is replaced.
fs::path shaderFile(const std::string& name, const std::string& text) {
  const fs::path dir = processTempFolder();
  fs::create_directories(dir);
  const fs::path file = dir / name;
  std::ofstream(file) << text;
  return file;
}

// Inverts the colour by `amount` (0 leaves it as it is).
const char* const kInvert = R"(#version 300 es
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

TEST_F(GfxTest, HeldBytesFollowTexturesTargetsAndStencilsWhileTheyLive) {
  // The fixture already holds objects of its own, so the checks compare with this reading and not
  // with zero.
  const gfx::MemoryStats before = renderer->memory();
  EXPECT_GE(before.targets.bytes, 64u * 64 * 4);  // the fixture's 64 x 64 among them
  {
    const auto tex = solidTexture(0xFF102030, 8, 4);
    const auto scaled = renderer->createScaledTarget(10, 20, 2);
    gfx::MemoryStats m = renderer->memory();
    EXPECT_EQ(m.images.count, before.images.count + 1);
    EXPECT_EQ(m.images.bytes, before.images.bytes + 8 * 4 * 4);
    EXPECT_EQ(m.targets.count, before.targets.count + 1);
    EXPECT_EQ(m.targets.bytes, before.targets.bytes + 20 * 40 * 4);  // pixels, not units
    EXPECT_EQ(m.stencils.count, before.stencils.count) << "a target takes its stencil with its first fill";

    renderer->setTarget(scaled);
    gfx::Path tri;
    tri.moveTo(0, 0), tri.lineTo(10, 0), tri.lineTo(0, 10), tri.close();
    renderer->fillPath(tri, 0xFFFFFFFF);
    // Flushed so that any queued drawing has run before the counters are read again.
    renderer->flush();
    m = renderer->memory();
    EXPECT_EQ(m.stencils.count, before.stencils.count + 1);
    // A stencil is counted at four bytes a pixel, the same as the colour: 20 * 40 * 4 = 3200.
    EXPECT_EQ(m.stencils.bytes, before.stencils.bytes + 20 * 40 * 4);
    // `scaled` must not be the current target when the scope ends, because the checks below expect
    // its bytes to be gone.
    renderer->setTarget(target);
  }
  const gfx::MemoryStats after = renderer->memory();
  EXPECT_EQ(after.images.count, before.images.count);
  EXPECT_EQ(after.images.bytes, before.images.bytes);
  EXPECT_EQ(after.targets.bytes, before.targets.bytes);
  EXPECT_EQ(after.stencils.bytes, before.stencils.bytes);
  // Peaks do not fall with the live figures. Equality holds only if no image total before this
  // test was higher than the 128 extra bytes make it.
  EXPECT_EQ(after.images.peakBytes, before.images.bytes + 8 * 4 * 4);
  EXPECT_GE(after.stencils.peakBytes, before.stencils.bytes + 20 * 40 * 4);
}

TEST_F(GfxTest, PassesOfOneFileShareOneProgramEachWithItsOwnParameters) {
  const fs::path file = shaderFile("invert.frag", kInvert);
  const auto inverting = renderer->loadShader(file.string());
  const auto keeping = renderer->loadShader(file.string());
  const auto unset = renderer->loadShader(file.string());
  EXPECT_EQ(renderer->memory().passPrograms, 1u);
  inverting->setFloat("amount", 1);
  keeping->setFloat("amount", 0);

  // Each run clears first, so a pass sees the same colour and not the result of the run before.
  auto run = [&](gfx::ShaderPass& pass) {
    renderer->clear(0xFF204080);
    renderer->applyShader(pass);
    return read().pixel(5, 5);
  };
  // Inverting each channel of 0x204080 gives FF - 20 = DF, FF - 40 = BF and FF - 80 = 7F.
  EXPECT_TRUE(pixelNear(run(*inverting), 0xFFDFBF7F));
  EXPECT_TRUE(pixelNear(run(*keeping), 0xFF204080));
  // `keeping` has just left 0 in the shared program, so this pass must put its own 1 back before
  // it draws.
  EXPECT_TRUE(pixelNear(run(*inverting), 0xFFDFBF7F));
  // Never given an amount: 0, as in a program of its own, not what the last pass left.
  EXPECT_TRUE(pixelNear(run(*unset), 0xFF204080));
}

TEST_F(GfxTest, APassProgramGoesWithItsLastPassAndOneThatFailedIsNotKept) {
  {
    const auto pass = renderer->loadShader(shaderFile("invert2.frag", kInvert).string());
    EXPECT_EQ(renderer->memory().passPrograms, 1u);
  }
  EXPECT_EQ(renderer->memory().passPrograms, 0u);

  const fs::path broken = shaderFile("broken.frag", "not glsl");
  // Loading a broken file still returns a pass that can be dereferenced. Doing it twice shows that
  // a failure is neither counted as a program nor changes the second load.
  const auto a = renderer->loadShader(broken.string());
  const auto b = renderer->loadShader(broken.string());
  EXPECT_EQ(renderer->memory().passPrograms, 0u);
  renderer->clear(0xFF336699);
  renderer->applyShader(*a);
  renderer->applyShader(*b);
  EXPECT_TRUE(pixelNear(read().pixel(5, 5), 0xFF336699));
}

// An image wider or taller than the driver takes (a text of megabytes laid out
// on one line) becomes the placeholder instead of reaching the driver.
TEST_F(GfxTest, AnImageBeyondTheDriversTextureSizeBecomesThePlaceholder) {
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  ASSERT_GT(maxSide, 0);
  // One image is a pixel too wide, one a pixel too tall, and one exactly at the limit, which must
  // still be accepted. The other side stays 1 so that the pixel data stays small.
  for (const auto& [w, h] : {std::pair{maxSide + 1, 1}, std::pair{1, maxSide + 1}, std::pair{maxSide, 1}}) {
    gfx::Image image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is worked out in std::size_t and not in int.
    image.rgba.assign(std::size_t(w) * h * 4, 0xFF);
    // The capture wraps the texture's creation alone and is ended before the next round starts
    // another.
    testing::internal::CaptureStderr();
    const gfx::TexturePtr tex = renderer->createTexture(image);
    const std::string traced = testing::internal::GetCapturedStderr();
    const bool fits = w <= maxSide && h <= maxSide;
    // Both checks compare with `fits`, so they work in both directions: an accepted image keeps
    // its size and leaves no message, and a refused one loses its size and is reported.
    EXPECT_EQ(tex->width() == w && tex->height() == h, fits) << w << "x" << h;
    EXPECT_EQ(traced.find("larger than this driver") != std::string::npos, !fits) << traced;
  }
}

}  // namespace
}  // namespace gfxtest
