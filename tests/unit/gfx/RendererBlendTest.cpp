// Blend modes and colour transforms over known backgrounds.
#include "GfxFixture.h"
#include "TestNames.h"

namespace gfxtest {
namespace {

struct BlendCase {
  const char* name;
  gfx::Blend blend;
  std::uint32_t background;  // straight ARGB
  std::uint32_t source;      // straight ARGB
  std::uint32_t expected;    // straight ARGB
};

class BlendTable : public GfxTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTable, GivesThePixelAnArtistExpects) {
  const BlendCase& c = GetParam();
  renderer->clear(c.background);
  renderer->fillRect({0, 0, 8, 8}, c.source, {}, c.blend);
  const gfx::Image img = read();
  EXPECT_TRUE(pixelNear(img.pixel(4, 4), c.expected)) << c.name;
  EXPECT_TRUE(pixelNear(img.pixel(20, 20), c.background)) << c.name << ": outside the rect";
}

const BlendCase kBlendCases[] = {
    {"normal opaque", gfx::Blend::Normal, 0xFF204060, 0xFFC08040, 0xFFC08040},
    {"normal half", gfx::Blend::Normal, 0xFF000000, 0x80FFFFFF, 0xFF808080},
    {"normal half over transparent", gfx::Blend::Normal, 0x00000000, 0x80FF0000, 0x80FF0000},
    {"multiply white leaves", gfx::Blend::Multiply, 0xFF8040C0, 0xFFFFFFFF, 0xFF8040C0},
    {"multiply black blackens", gfx::Blend::Multiply, 0xFF8040C0, 0xFF000000, 0xFF000000},
    {"multiply grey halves", gfx::Blend::Multiply, 0xFFFF8040, 0xFF808080, 0xFF804020},
    {"multiply at alpha 0.5 mixes", gfx::Blend::Multiply, 0xFFFFFFFF, 0x80000000, 0xFF7F7F7F},
    {"multiply over transparent", gfx::Blend::Multiply, 0x00000000, 0xFF808080, 0x00000000},
    {"add brightens", gfx::Blend::Add, 0xFF404040, 0xFF102030, 0xFF506070},
    {"add clamps", gfx::Blend::Add, 0xFFC0C0C0, 0xFF808080, 0xFFFFFFFF},
    {"add at alpha 0.3", gfx::Blend::Add, 0xFF000000, 0x4DFFFFFF, 0xFF4D4D4D},
    {"subtract darkens", gfx::Blend::Subtract, 0xFF808080, 0xFF204060, 0xFF604020},
    {"subtract floors at 0", gfx::Blend::Subtract, 0xFF202020, 0xFF808080, 0xFF000000},
    {"subtract at alpha 0.3 keeps opacity", gfx::Blend::Subtract, 0xFFFFFFFF, 0x4DFFFFFF, 0xFFB2B2B2},
};

INSTANTIATE_TEST_SUITE_P(Modes, BlendTable, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return testnames::fromText(info.param.name); });

TEST_F(GfxTest, ColourTransformMultipliersKeepAlpha) {
  renderer->clear(0x00000000);
  const auto tex = solidTexture(0x80FFFFFF);
  gfx::ColorTransform ct;
  ct.rMul = 1;
  ct.gMul = 0.5f;
  ct.bMul = 0;
  renderer->drawImage(*tex, {0, 0, 4, 4}, {}, ct);
  EXPECT_TRUE(pixelNear(read().pixel(1, 1), 0x80FF8000, 3));
}

TEST_F(GfxTest, AlphaMultiplierScalesCoverage) {
  renderer->clear(0xFF000000);
  const auto tex = solidTexture(0xFFFFFFFF);
  gfx::ColorTransform ct;
  ct.aMul = 0.25f;
  renderer->drawImage(*tex, {0, 0, 4, 4}, {}, ct);
  EXPECT_TRUE(pixelNear(read().pixel(1, 1), 0xFF404040));
}

TEST_F(GfxTest, SolidTintKeepsAlpha) {
  renderer->clear(0x00000000);
  // A picture with an opaque and a faint half: the tint colours both, keeping each alpha.
  gfx::Image img;
  img.width = 2;
  img.height = 1;
  img.rgba = {10, 200, 30, 255, 250, 250, 250, 64};
  const auto tex = renderer->createTexture(img, false);
  renderer->drawImage(*tex, {0, 0, 2, 1}, core::Mat2D::scaling(4, 4), core::ColorTransform::tint(0x8B3C91));
  const gfx::Image out = read();
  EXPECT_TRUE(pixelNear(out.pixel(1, 1), 0xFF8B3C91));
  EXPECT_TRUE(pixelNear(out.pixel(5, 1), 0x408B3C91, 4));
}

TEST_F(GfxTest, ColourOffsetsAddInByteUnits) {
  renderer->clear(0x00000000);
  const auto tex = solidTexture(0xFF000000);
  gfx::ColorTransform ct;
  ct.rOff = 100;
  ct.bOff = 300;  // clamps
  renderer->drawImage(*tex, {0, 0, 4, 4}, {}, ct);
  EXPECT_TRUE(pixelNear(read().pixel(1, 1), 0xFF6400FF));
}

}  // namespace
}  // namespace gfxtest
