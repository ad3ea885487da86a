// The renderer's own counts of what it sends to GL, and the batching they show.
#include <vector>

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
  // Four vertices a quad (position, uv, colour multiplier and offset, slot:
  // 13 floats); the indices are sent once, when the renderer is made.
  EXPECT_EQ(s.vertexBytes, 100u * 4 * 13 * sizeof(float));
  EXPECT_TRUE(pixelNear(read().pixel(10, 10), 0xFF20C040));
}

// What the rasteriser runs for: a quad counts the pixels it covers inside the
// target and the clip, not its own size.
TEST_F(RendererCounts, PixelsShadedAreWhatADrawCoversInsideTheTargetAndTheClip) {
  const auto tex = solidTexture(0xFF20C040);
  struct Case {
    const char* what;
    core::Mat2D at;
    core::Rect clip;
    std::uint64_t shaded;
  };
  const Case cases[] = {
      {"inside", core::Mat2D::translation(10, 10) * core::Mat2D::scaling(5, 5), {}, 400},
      {"over the corner", core::Mat2D::translation(54, 54) * core::Mat2D::scaling(5, 5), {}, 100},
      {"under a clip", core::Mat2D::translation(54, 54) * core::Mat2D::scaling(5, 5), {0, 0, 60, 64}, 60},
      {"turned half a right angle, inside",
       core::Mat2D::translation(32, 10) * core::Mat2D::rotation(0.7853981634) * core::Mat2D::scaling(5, 5),
       {},
       400},
      {"outside", core::Mat2D::translation(70, 10), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->setClip(c.clip);
    renderer->flush();
    renderer->resetStats();
    renderer->drawImage(*tex, {0, 0, 4, 4}, c.at);
    renderer->flush();
    EXPECT_EQ(renderer->stats().pixelsShaded, c.shaded);
    renderer->setClip({});
  }
}

TEST_F(RendererCounts, ABatchInTheStateAlreadySetSendsOnlyItsVerticesAndItsDraw) {
  const auto tex = solidTexture(0xFF20C040);
  drawQuads(*tex, 10);
  renderer->flush();
  renderer->resetStats();
  drawQuads(*tex, 10, 20);
  renderer->flush();
  EXPECT_EQ(renderer->stats().glCalls, 2u);
  EXPECT_EQ(renderer->stats().draws, 1u);
}

TEST_F(RendererCounts, InterleavedTexturesShareOneDrawAndEachQuadKeepsItsOwn) {
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const gfx::TexturePtr sheets[] = {solidTexture(colours[0]), solidTexture(colours[1]), solidTexture(colours[2])};
  renderer->flush();
  renderer->resetStats();
  for (int i = 0; i < 48; ++i)
    renderer->drawImage(*sheets[i % 3], {0, 0, 4, 4}, core::Mat2D::translation(i % 16 * 4, i / 16 * 4));
  renderer->fillRect({0, 40, 8, 8}, 0xFFFFFF00);  // a fill among the sprites stays in the batch too
  renderer->drawImage(*sheets[1], {0, 0, 4, 4}, core::Mat2D::translation(20, 40), {}, gfx::Blend::Normal, true);
  renderer->flush();
  EXPECT_EQ(renderer->stats().draws, 1u);
  const gfx::Image img = read();
  for (int i = 0; i < 48; ++i) EXPECT_TRUE(pixelNear(img.pixel(i % 16 * 4 + 2, i / 16 * 4 + 2), colours[i % 3])) << i;
  EXPECT_TRUE(pixelNear(img.pixel(4, 44), 0xFFFFFF00));
  EXPECT_TRUE(pixelNear(img.pixel(22, 42), colours[1]));
}

TEST_F(RendererCounts, OnlySmallQuadsShareADrawAmongTextures) {
  // Every pixel of a batch of several textures samples each of them (on a
  // software rasteriser), so a big quad is drawn on its own.
  const auto red = solidTexture(0xFFFF0000), blue = solidTexture(0xFF0000FF);
  renderer->flush();
  renderer->resetStats();
  renderer->drawImage(*red, {0, 0, 4, 4}, {});
  renderer->drawImage(*blue, {0, 0, 4, 4}, core::Mat2D::translation(8, 0));
  renderer->drawImage(*red, {0, 0, 4, 4}, core::Mat2D::translation(0, 8) * core::Mat2D::scaling(100, 100));
  renderer->drawImage(*blue, {0, 0, 4, 4}, core::Mat2D::translation(16, 0));
  renderer->flush();
  EXPECT_EQ(renderer->stats().draws, 3u);
  const gfx::Image img = read();
  EXPECT_TRUE(pixelNear(img.pixel(2, 2), 0xFFFF0000));
  EXPECT_TRUE(pixelNear(img.pixel(18, 2), 0xFF0000FF));
  EXPECT_TRUE(pixelNear(img.pixel(30, 30), 0xFFFF0000));
  // One texture alone may cover any area in one draw.
  renderer->resetStats();
  for (int i = 0; i < 4; ++i) renderer->drawImage(*red, {0, 0, 4, 4}, core::Mat2D::scaling(100, 100));
  renderer->flush();
  EXPECT_EQ(renderer->stats().draws, 1u);
}

TEST_F(RendererCounts, ANinthTextureStartsANewDraw) {
  std::vector<gfx::TexturePtr> sheets;
  for (int i = 0; i < 9; ++i) sheets.push_back(solidTexture(0xFF000000u | std::uint32_t(20 + i * 25) << 16));
  renderer->flush();
  renderer->resetStats();
  for (int i = 0; i < 9; ++i) renderer->drawImage(*sheets[i], {0, 0, 4, 4}, core::Mat2D::translation(i * 4, 0));
  renderer->flush();
  EXPECT_EQ(renderer->stats().draws, 2u);
  const gfx::Image img = read();
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(pixelNear(img.pixel(i * 4 + 2, 2), 0xFF000000u | std::uint32_t(20 + i * 25) << 16)) << i;
}

TEST_F(RendererCounts, ATextureMadeAfterOneIsDeletedDrawsItsOwnPixels) {
  // GL reuses a deleted texture's name; the unit that held the old texture
  // must not be taken for holding the new one.
  const auto first = solidTexture(0xFFFF0000);
  auto second = solidTexture(0xFF00FF00);
  renderer->drawImage(*first, {0, 0, 4, 4}, {});
  renderer->drawImage(*second, {0, 0, 4, 4}, core::Mat2D::translation(8, 0));
  renderer->flush();
  second.reset();
  const auto third = solidTexture(0xFF0000FF);
  renderer->drawImage(*first, {0, 0, 4, 4}, {});
  renderer->drawImage(*third, {0, 0, 4, 4}, core::Mat2D::translation(8, 0));
  renderer->flush();
  EXPECT_TRUE(pixelNear(read().pixel(10, 2), 0xFF0000FF));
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

TEST_F(RendererCounts, APathDrawnAgainAsItWasIsTessellatedOnce) {
  gfx::Path p;
  p.circle(16, 16, 10);
  const auto frames = [&](int n, const core::Mat2D& m) {
    renderer->resetStats();
    for (int i = 0; i < n; ++i) {
      renderer->clear(0);
      renderer->fillPath(p, 0xFFFF0000, m);
      renderer->strokePath(p, 2, 0xFF0000FF, m);
    }
    renderer->flush();
    return renderer->stats().tessellations;
  };
  EXPECT_EQ(frames(10, {}), 2u);  // one fill, one stroke
  EXPECT_EQ(frames(10, {}), 0u);
  // Moved, the triangles are made again, and land where the path now is.
  EXPECT_EQ(frames(10, core::Mat2D::translation(30, 30)), 2u);
  EXPECT_TRUE(pixelNear(read().pixel(46, 46), 0xFFFF0000));
  EXPECT_EQ(read().pixel(16, 16), 0u);
  // Copies share them, both ways; a change to the path drops them.
  gfx::Path fresh;
  fresh.rect(2, 2, 8, 8);
  const gfx::Path recorded = fresh;
  renderer->fillPath(recorded, 0xFFFF0000);
  renderer->resetStats();
  renderer->fillPath(fresh, 0xFFFF0000);
  EXPECT_EQ(renderer->stats().tessellations, 0u);
  const gfx::Path copy = p;
  renderer->resetStats();
  renderer->fillPath(copy, 0xFFFF0000, core::Mat2D::translation(30, 30));
  EXPECT_EQ(renderer->stats().tessellations, 0u);
  p.lineTo(0, 0);
  EXPECT_EQ(frames(1, core::Mat2D::translation(30, 30)), 2u);
  // A stroke of another width is another stroke.
  renderer->resetStats();
  renderer->strokePath(p, 4, 0xFF0000FF, core::Mat2D::translation(30, 30));
  EXPECT_EQ(renderer->stats().tessellations, 1u);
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

TEST_F(RendererCounts, TargetBindsCountChangesOfTargetOnly) {
  const auto other = renderer->createTarget(16, 16);
  renderer->flush();
  renderer->resetStats();
  renderer->setTarget(other);
  renderer->clear(0xFF102030);
  renderer->setTarget(other);  // already bound: nothing is sent
  renderer->setTarget(target);
  renderer->fillRect({0, 0, 4, 4}, 0xFFFFFFFF);
  renderer->flush();
  EXPECT_EQ(renderer->stats().targetBinds, 2u);
}

// A first frame is drawn with the one-texture program the renderer is made
// with, a draw a texture; once it is shown, the textures share draws again.
TEST_F(RendererCounts, HeldProgramsDrawTheFirstFrameWithTheOneTextureBatchAlone) {
  const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const gfx::TexturePtr sheets[] = {solidTexture(colours[0]), solidTexture(colours[1]), solidTexture(colours[2])};
  renderer->holdNewPrograms();
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "held" : "after the present");
    renderer->flush();
    renderer->resetStats();
    for (int i = 0; i < 6; ++i)
      renderer->drawImage(*sheets[i % 3], {0, 0, 4, 4}, core::Mat2D::translation(i * 4, frame * 8));
    renderer->flush();
    EXPECT_EQ(renderer->stats().draws, frame == 0 ? 6u : 1u);
    EXPECT_EQ(renderer->stats().programBuilds, frame == 0 ? 0u : 1u);
    const gfx::Image img = read();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(pixelNear(img.pixel(i * 4 + 2, frame * 8 + 2), colours[i % 3])) << i;
    renderer->present();
  }
}

TEST_F(RendererCounts, ProgramsOtherThanTheSpriteBatchAreBuiltOnFirstUse) {
  EXPECT_EQ(renderer->stats().programBuilds, 1u);  // a new renderer: sprites of one texture only
  gfx::Path disc;
  disc.circle(20, 20, 10);
  for (int i = 0; i < 2; ++i) {
    renderer->fillPath(disc, 0xFFFF8000);
    renderer->flush();
    EXPECT_EQ(renderer->stats().programBuilds, 2u) << "the fill fringe, once";
  }
  for (int i = 0; i < 2; ++i) {
    renderer->scaleAlpha(target, 0.5f);
    EXPECT_EQ(renderer->stats().programBuilds, 3u) << "the alpha scale pass, once";
  }
  const gfx::Image img = read();
  EXPECT_TRUE(pixelNear(img.pixel(20, 20), 0x40FF8000, 3));
}

}  // namespace
}  // namespace gfxtest
