// A still screen is drawn and swapped once; whatever changes it is drawn again.
#include <gtest/gtest.h>

#include "fw/Game.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "rt/Bitmap.h"
#include "rt/Stage.h"

namespace {

// A screen with one sprite, one text and one sprite that shows a render target, so a test can
// change each kind on its own. draws counts render calls, which go on even when no new frame is
// shown.
struct StillScreen : fw::State {
  explicit StillScreen(fw::Game& g) : game(g) {}
  fw::Game& game;
  std::shared_ptr<fw::Sprite> sprite, painted;
  std::shared_ptr<fw::Text> label;
  gfx::RenderTargetPtr paint;
  int draws = 0;
  void create() override {
    sprite = std::make_shared<fw::Sprite>(10, 10);
    sprite->makeGraphic(20, 20, 0xFFFF0000);
    add(sprite);
    label = std::make_shared<fw::Text>(game.textRenderer(), 40, 40, 0, "Still");
    add(label);
    paint = game.renderer().createTarget(16, 16);
    // The sprite shares the target's texture, so drawing into the target alters the screen without
    // touching any field of the sprite.
    painted = std::make_shared<fw::Sprite>(100, 10, paint->texture());
    add(painted);
  }
  void render(gfx::Renderer& r) override {
    ++draws;
    fw::State::render(r);
  }
};

fw::GameConfig headless() {
  fw::GameConfig c;
  c.headless = true;
  return c;
}

struct GameRedraw : ::testing::Test {
  // Runs one frame so that every test starts with the first picture already shown.
  void SetUp() override {
    game.start(640, 390, std::make_unique<StillScreen>(game));
    game.runFrame();
    screen = dynamic_cast<StillScreen*>(game.state());
    ASSERT_NE(screen, nullptr);
  }
  // Frames shown over n frames.
  std::uint64_t shownOver(int n) {
    const std::uint64_t before = game.framesShown();
    for (int i = 0; i < n; ++i) game.runFrame();
    return game.framesShown() - before;
  }
  std::uint32_t shot(int x, int y) {
    // The request comes before the frame, as it is that frame which fills the capture taken below.
    game.captureNextFrame();
    game.runFrame();
    return game.takeCapture().value().pixel(x, y);
  }
  fw::Game game{headless()};
  // Points into the state owned by the game, so it is valid only while that state is current.
  StillScreen* screen = nullptr;
};

TEST_F(GameRedraw, AStillScreenIsShownOnceWhileTheStateStillDrawsEachFrame) {
  EXPECT_EQ(game.framesShown(), 1u);
  const int draws = screen->draws;
  // Thirty frames run and none is shown, yet the render count below rises by thirty.
  EXPECT_EQ(shownOver(30), 0u);
  EXPECT_EQ(screen->draws, draws + 30) << "the state's drawing (and what it steps) runs every frame";
}

TEST_F(GameRedraw, EachChangeIsShownOnceThenHeld) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // All cases run on the same game and their changes add up, so each must have settled before the
  // next begins.
  const std::vector<Case> cases = {
      {"a moved sprite", [&] { screen->sprite->x += 1; }},
      {"a changed text", [&] { screen->label->text = "Moved"; }},
      {"a texture drawn into",
       [&] {
         gfx::Renderer& r = game.renderer();
         r.setTarget(screen->paint);
         r.clear(0xFF0000FF);
         // Back to the window, so that later drawing does not land in the texture.
         r.setTarget(nullptr);
       }},
      {"a display object on the stage",
       [&] { screen->clipLayer()->addChild(std::make_shared<rt::Bitmap>(screen->paint->texture())); }},
      {"the pointer shown and moved",
       [&] {
         game.mouse().show();
         game.injectPointer({core::PointerPhase::Move, 300, 200});
       }},
      {"a lost focus", [&] { game.injectFocus(false); }},
  };
  for (const Case& c : cases) {
    // If the screen were still changing here, the redraw checked below could not be put down to
    // this case's change.
    ASSERT_EQ(shownOver(2), 0u) << c.what << ": settled before";
    c.change();
    EXPECT_GE(shownOver(1), 1u) << c.what;
    shownOver(1);  // the frame after a drawing into a target may be drawn once more
    EXPECT_EQ(shownOver(3), 0u) << c.what << ": held after";
  }
}

TEST_F(GameRedraw, AScreenshotOfASkippedFrameEqualsTheDrawnOne) {
  game.captureNextFrame();
  screen->sprite->x = 30;  // so the captured frame is a drawn one
  game.runFrame();
  const gfx::Image drawn = game.takeCapture().value();
  const std::uint64_t shown = game.framesShown();
  EXPECT_EQ(shownOver(3), 0u);
  game.captureNextFrame();
  game.runFrame();
  const gfx::Image skipped = game.takeCapture().value();
  // Compares every byte of both pictures, so a capture of an otherwise skipped frame has to be a
  // complete redraw.
  EXPECT_EQ(skipped.rgba, drawn.rgba);
  EXPECT_EQ(game.framesShown(), shown + 1) << "a capture draws the frame, as it reads the window";
  // The 20 pixel wide red sprite now starts at x 30, so it covers (35, 15).
  EXPECT_EQ(shot(35, 15), 0xFFFF0000u);
}

TEST_F(GameRedraw, AGlowThatHoldsStillCostsNoRedrawAndOneThatChangesIsShown) {
  auto glowing = std::make_shared<rt::Bitmap>(screen->paint->texture());
  glowing->x = 200, glowing->y = 100;
  glowing->filters = {rt::GlowFilter{0xFFFFFF, 1, 10, 10, 2}};
  game.stage().addChild(glowing);
  // Lets the new bitmap settle: one frame runs the filter and the next draws its kept result.
  shownOver(2);
  EXPECT_EQ(shownOver(5), 0u);
  // Changes the strength from 2 to 3 inside the existing filter. No list or object is replaced, so
  // the change has to be noticed by value.
  std::get<rt::GlowFilter>(glowing->filters[0]).strength = 3;
  EXPECT_EQ(shownOver(1), 1u);
  shownOver(1);  // the filtering frame differs from the ones that draw its kept result
  EXPECT_EQ(shownOver(5), 0u);
}

}  // namespace
