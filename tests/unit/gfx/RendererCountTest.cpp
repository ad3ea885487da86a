// The renderer's own counts of what it sends to GL, and the batching they show.
#include "GfxFixture.h"

namespace gfxtest {
namespace {

class RendererCounts : public GfxTest {
 protected:
  void drawQuads(const gfx::Texture& tex, int n, double y = 0) {
    for (int i = 0; i < n; ++i)
      renderer->drawImage(tex, {0, 0, 4, 4}, core::Mat2D::translation(i % 16 * 4, y + i / 16 * 4));
  }
};

TEST_F(RendererCounts, QuadsOfOneTextureAndBlendGoInOneDraw) {
  const auto tex = solidTexture(0xFF20C040);
  renderer->flush();
  renderer->resetStats();
  drawQuads(*tex, 100);
  renderer->flush();
  const gfx::RenderStats s = renderer->stats();
  EXPECT_EQ(s.draws, 1u);
  EXPECT_GT(s.glCalls, s.draws);
  EXPECT_GT(s.vertexBytes, 0u);
  EXPECT_TRUE(pixelNear(read().pixel(10, 10), 0xFF20C040));
}

TEST_F(RendererCounts, ABlendChangeStartsANewDraw) {
  const auto tex = solidTexture(0xFF20C040);
  renderer->flush();
  renderer->resetStats();
  drawQuads(*tex, 10);
  renderer->drawImage(*tex, {0, 0, 4, 4}, {}, {}, gfx::Blend::Add);
  drawQuads(*tex, 10, 32);
  renderer->flush();
  EXPECT_EQ(renderer->stats().draws, 3u);
}

TEST_F(RendererCounts, UploadsCountTexturesMadeWithPixelsOnly) {
  renderer->resetStats();
  const auto tex = solidTexture(0xFFFFFFFF, 8, 4);
  EXPECT_EQ(renderer->stats().textureUploads, 1u);
  EXPECT_EQ(renderer->stats().textureBytes, 8u * 4 * 4);
  const auto t = renderer->createTarget(16, 16);  // storage only: nothing uploaded
  EXPECT_EQ(renderer->stats().textureUploads, 1u);
  renderer->resetStats();
  EXPECT_EQ(renderer->stats().glCalls, 0u);
  EXPECT_EQ(renderer->stats().textureUploads, 0u);
}

TEST_F(RendererCounts, EachFillAndStrokeIsTessellatedAndDrawn) {
  gfx::Path p;
  p.rect(4, 4, 20, 20);
  renderer->resetStats();
  renderer->fillPath(p, 0xFFFF0000);
  renderer->strokePath(p, 2, 0xFF0000FF);
  renderer->flush();
  EXPECT_EQ(renderer->stats().tessellations, 2u);
  EXPECT_GE(renderer->stats().draws, 2u * 3);  // coverage, cover, fringe, stencil clear each
}

}  // namespace
}  // namespace gfxtest
