// The hover tip: one instance, its refusals, the fade-in, the outline and
// text positions, turning at the canvas edges and removal.
#include "ui/Tooltip.h"

#include <gtest/gtest.h>

#include "rt/Shape.h"
#include "rt/Stage.h"
#include "rt/TextField.h"
#include "shell_headless.h"
#include "tween/Manager.h"

namespace {

// Tests the hover tip on a headless stage with time moved by hand. make() goes through the factory
// and gives the tip the fixture's own tween manager, so tweens.step sets exactly how far a fade
// has come. pointAt sends the stage a pointer move, which addTip uses for the first position and
// which a shown tip then follows. addTip sets the text, puts the tip on the stage, draws the
// outline and starts the fade; removeTip takes all that back, and both may be repeated on the same
// tip.
class TooltipTest : public ::testing::Test {
 protected:
  std::shared_ptr<tooltip> make(double alpha = 0.8, const std::string& shape = tooltip::ROUND_TIP) {
    return tooltip::createToolTip(tweens, h.game->stage(), TooltipFont{&h.game->textRenderer(), ""}, alpha, shape,
                                  false);
  }
  void pointAt(double x, double y) { h.game->stage().handlePointer({core::PointerPhase::Move, x, y}); }
  HeadlessGame h;
  tween::Manager tweens;
};

TEST_F(TooltipTest, OneInstanceWhateverTheLaterArguments) {
  auto first = make(0.8, tooltip::ROUND_TIP);
  auto second =
      tooltip::createToolTip(h.game->tweens(), h.game->stage(), TooltipFont{&h.game->textRenderer(), "fonts/sans.ttf"},
                             0.3, tooltip::SQUARE_TIP);
  // The second call names another tween manager, font, opacity and shape; none of them replaces
  // what the first call set.
  EXPECT_EQ(first, second);
  EXPECT_DOUBLE_EQ(second->tipAlpha(), 0.8);
  EXPECT_EQ(second->shape(), "roundTip");
}

TEST_F(TooltipTest, RefusalsSayWhy) {
  try {
    // The constructor can be called from outside but throws on a null first argument, which steers
    // callers to the factory.
    tooltip bad(nullptr, tweens, h.game->stage(), TooltipFont{&h.game->textRenderer(), ""}, 1, tooltip::ROUND_TIP,
                true);
    FAIL() << "made without a token";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(),
                 "Kesto_ToolTip class must be instantiated with static method Kesto_ToolTip.createToolTip() method.");
  }
  auto tip = make();
  try {
    tip->tipShape("oval");
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid tip shape \"oval\" specified at Kesto_ToolTip.tipShape.");
  }
  // A refused shape leaves the former one in force.
  EXPECT_EQ(tip->shape(), "roundTip");
}

TEST_F(TooltipTest, UnknownShapeFromTheFactoryFailsAfterTheTextIsSet) {
  // The factory takes a shape name unchecked, unlike tipShape, so a wrong one shows up only when
  // addTip comes to draw the outline.
  auto tip = make(1, "oval");
  EXPECT_THROW(
      {
        try {
          tip->addTip("x");
        } catch (const std::logic_error& e) {
          EXPECT_STREQ(e.what(), "Undefined tool tip shape in Kesto_ToolTip!");
          // EXPECT_THROW looks only at the type, so the text is checked here and the exception
          // passed on for the outer check. The text matters because std::invalid_argument is a
          // logic_error too.
          throw;
        }
      },
      std::logic_error);
  // The throw comes between joining the stage and drawing, so the tip is left on the stage with an
  // empty outline.
  EXPECT_TRUE(h.game->stage().contains(tip.get()));
  EXPECT_TRUE(tip->outline()->items.empty());
}

TEST_F(TooltipTest, FadesInAfterHalfASecondToTheCreationOpacity) {
  auto tip = make(0.8);
  pointAt(300.4, 200.6);
  tip->addTip("Click to Mute", 0, 0xFF00FF, 20);
  EXPECT_TRUE(tip->_tipShowing);
  EXPECT_DOUBLE_EQ(tip->alpha, 0);
  EXPECT_DOUBLE_EQ(tip->x, 300.4);  // the exact pointer, not rounded
  EXPECT_DOUBLE_EQ(tip->y, 200.6);
  // A delay of half a second comes first, then a fade of the same length: alpha is 0 at 0.5 s, in
  // between at 0.75 s and full at 1 s.
  tweens.step(0.5);
  EXPECT_DOUBLE_EQ(tip->alpha, 0);
  tweens.step(0.25);
  EXPECT_GT(tip->alpha, 0);
  tweens.step(0.25);
  EXPECT_DOUBLE_EQ(tip->alpha, 1);
  ASSERT_EQ(tip->outline()->items.size(), 1u);
  // The tip itself fades up to 1; the creation opacity sits in the fill's alpha byte instead,
  // where 0.8 x 255 = 204 is 0xCC.
  EXPECT_EQ(tip->outline()->items[0].fill, 0xCC000000u);  // black at 0.8
  // Neither the font colour nor the size reaches the text.
  EXPECT_EQ(tip->text()->defaultFormat().color, 0xFFFFFFu);
  EXPECT_DOUBLE_EQ(tip->text()->defaultFormat().size, 8);
  EXPECT_TRUE(h.game->stage().children().back() == tip);
}

TEST_F(TooltipTest, OutlineAndTextPositionsFollowTheTextSize) {
  auto tip = make();
  pointAt(300, 200);
  tip->addTip("<p class='achivementH2'>Achieved:</p><p class='achivementH1'>Title</p><p>A longer description</p>",
              0xFF000000);
  // This h hides the fixture's h, the headless game, for the rest of the test.
  const double w = tip->text()->textWidth(), h = tip->text()->textHeight();
  EXPECT_GT(h, 18 + 12);  // all lines count
  // The round tip opens up and to the left: its text runs from -w to the pointer's x, and its
  // lower edge lies 21 above the pointer.
  EXPECT_EQ(tip->orgX(), roundPixel(-w));
  EXPECT_EQ(tip->orgY(), roundPixel(-21 - h));
  const core::Rect outline = tip->outline()->localBounds();
  EXPECT_NEAR(outline.x, -w - 7, 0.01);
  EXPECT_NEAR(outline.x + outline.w, 13.02, 0.3);  // the curve's control point lies just beyond
  EXPECT_NEAR(outline.y, -25.23 - h, 0.3);
  EXPECT_NEAR(outline.y + outline.h, -2, 0.01);

  tip->removeTip();
  tip->tipShape(tooltip::SQUARE_TIP);
  tip->addTip("Click to un-mute", 0);
  const double w2 = tip->text()->textWidth(), h2 = tip->text()->textHeight();
  // The square tip is centred instead, with half the text's width on each side of the pointer and
  // a further shift of 2 to the left.
  EXPECT_EQ(tip->orgX(), roundPixel(-w2 / 2) - 2);
  const core::Rect box = tip->outline()->localBounds();
  EXPECT_NEAR(box.x, -(w2 / 2 + 5), 0.01);
  EXPECT_NEAR(box.y, -(22 + h2), 0.01);
  EXPECT_NEAR(box.y + box.h, 0, 0.01);  // the tail's point is the pointer
}

TEST_F(TooltipTest, TurnsOverAtTheTopAndTheLeft) {
  auto tip = make();
  pointAt(300, 200);
  tip->addTip("Click to Mute");
  struct Case {
    double px, py;
    double scaleX, scaleY, x, y, textX, textY;
  };
  // The text's place in an unturned tip, used below as the expected value on an axis that does not
  // turn.
  const double orgX = tip->orgX(), orgY = tip->orgY();
  // Upright, the tip stands 2 above the pointer (200 gives 198); turned over, it hangs 5 below (10
  // gives 15). In the last row 300.5 becomes 301, and 199.5 becomes 200 and then 198.
  const Case cases[] = {
      {300, 200, 1, 1, 300, 198, orgX, orgY},      // room everywhere
      {300, 10, 1, -1, 300, 15, orgX, -18},        // top: hangs below the pointer
      {5, 200, -1, 1, 5, 198, 5, orgY},            // left: opens to the right
      {5, 10, -1, -1, 5, 15, 5, -18},              // both at once
      {300.5, 199.5, 1, 1, 301, 198, orgX, orgY},  // halves round upwards
  };
  for (const auto& c : cases) {
    // No new addTip is needed, since a shown tip follows the pointer. All rows use one tip, so the
    // last one also checks that both axes turn back.
    pointAt(c.px, c.py);
    EXPECT_DOUBLE_EQ(tip->scaleX, c.scaleX) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(tip->scaleY, c.scaleY) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(tip->x, c.x);
    EXPECT_DOUBLE_EQ(tip->y, c.y);
    EXPECT_DOUBLE_EQ(tip->text()->x, c.textX);
    EXPECT_DOUBLE_EQ(tip->text()->y, c.textY);
    // The text gets the same -1 as the tip around it; the two mirrorings cancel, so the letters
    // still read the right way.
    EXPECT_DOUBLE_EQ(tip->text()->scaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(tip->text()->scaleY, c.scaleY);
  }
  // A square balloon never turns side to side.
  tip->removeTip();
  tip->tipShape(tooltip::SQUARE_TIP);
  tip->addTip("Click to Mute");
  // The same point turned the round tip on both axes; here only the vertical one may change.
  pointAt(5, 10);
  EXPECT_DOUBLE_EQ(tip->scaleX, 1);
  EXPECT_DOUBLE_EQ(tip->scaleY, -1);
  EXPECT_DOUBLE_EQ(tip->text()->y, -16);
}

TEST_F(TooltipTest, ATipStaysInsideTheCanvasFromItsFirstFrame) {
  // The pointer comes in over an icon near the left edge and rests there: no
  // move after the tip is added, yet the balloon opens to the right.
  auto tip = make();
  const std::string html =
      "<p class='achivementH2'>[LOCAKED]</p><p class='achivementH1'>Hitman</p>"
      "<p class='achievementDescP'>Sunk all in less than 17 shots</p>";
  for (double px : {48.0, 108.0}) {
    pointAt(px, 330);
    tip->addTip(html, 0);
    const core::Rect b = rt::transformRect(tip->globalMatrix(), tip->localBounds());
    EXPECT_GE(b.x, 0) << px;
    EXPECT_GE(b.y, 0) << px;
    EXPECT_DOUBLE_EQ(tip->scaleX, -1) << px;
    tip->removeTip();
  }
  // Just wide enough to the left by the old rule's 18 pixels, not by its body: turned too.
  pointAt(20, 200);
  tip->addTip("Mute", 0);
  const double width = tip->localBounds().w;
  pointAt(width - 16, 200);
  EXPECT_GE(rt::transformRect(tip->globalMatrix(), tip->localBounds()).x, 0);
  EXPECT_DOUBLE_EQ(tip->scaleX, -1);
}

TEST_F(TooltipTest, ANewTipRestartsTheFadeFromZero) {
  // Sweeping the pointer from one icon to the next adds a tip while the last one fades.
  struct Case {
    double firstFor;  // seconds the first tip had before the second came
    bool removeBetween;
  };
  // The first tip is caught in its delay (0.2 s), early in its fade (0.6 s) and near the end of it
  // (0.9 s); the fourth case also removes it in between.
  for (const Case c : {Case{0.2, false}, Case{0.6, false}, Case{0.9, false}, Case{0.6, true}}) {
    SCOPED_TRACE(testing::Message() << "after " << c.firstFor << " s, removed " << c.removeBetween);
    auto tip = make();
    tip->addTip("first");
    tweens.step(c.firstFor);
    if (c.removeBetween) tip->removeTip();
    tip->addTip("second");
    EXPECT_DOUBLE_EQ(tip->alpha, 0);
    // If the first fade survived, a tip added at 0.6 s would already be showing here, at 0.9 s of
    // the old timeline. One added at 0.2 s would stand at just 0.5 s and be caught only after the
    // next step, at 0.7 s.
    tweens.step(0.3);
    EXPECT_DOUBLE_EQ(tip->alpha, 0) << "the old fade showed the new tip early";
    tweens.step(0.2);
    EXPECT_DOUBLE_EQ(tip->alpha, 0);
    tweens.step(0.25);
    EXPECT_GT(tip->alpha, 0);
    EXPECT_LT(tip->alpha, 1);
    tweens.step(0.25);
    EXPECT_DOUBLE_EQ(tip->alpha, 1);
    tip->removeTip();
    // Drops what is left of the fade, so that no tween reaches into the next case.
    tweens.killAll();
  }
}

TEST_F(TooltipTest, RemoveActsOnceAndStopsFollowing) {
  auto tip = make();
  tip->removeTip();  // before any tip: nothing
  pointAt(300, 200);
  tip->addTip("Click to Mute");
  tip->removeTip();
  EXPECT_FALSE(tip->_tipShowing);
  EXPECT_FALSE(h.game->stage().contains(tip.get()));
  EXPECT_TRUE(tip->outline()->items.empty());
  EXPECT_EQ(tip->text()->parent(), nullptr);
  pointAt(100, 100);
  EXPECT_DOUBLE_EQ(tip->x, 300);  // no longer following
  tip->removeTip();

  // Taken off the stage by name first: removal still does the rest.
  tip->addTip("again");
  tip->name = "_tooltip";
  h.game->stage().removeChildByName("_tooltip");
  tip->removeTip();
  // Removal must go by the tip's own state: stopping early because the tip is off the stage would
  // leave this flag and the outline behind.
  EXPECT_FALSE(tip->_tipShowing);
  EXPECT_TRUE(tip->outline()->items.empty());
}

}  // namespace
