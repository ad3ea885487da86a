// The display tree: matrices, child order, names, hit testing.
#include <gtest/gtest.h>

#include "TestObjects.h"
#include "rt/Shape.h"

using namespace rttest;
using rt::EventType;

TEST(Tree, MatricesComposeTranslateRotateScale) {
  auto outer = group("outer", 100, 50);
  outer->scaleX = outer->scaleY = 2;
  auto inner = box("inner", 10, 0, 5, 5);
  inner->rotation = 90;
  outer->addChild(inner);
  // (1, 0) in inner: rotated to (0, 1), moved to (10, 1), scaled to (20, 2), moved to (120, 52).
  const core::Vec2 p = inner->globalMatrix().apply({1, 0});
  EXPECT_NEAR(p.x, 120, 1e-9);
  EXPECT_NEAR(p.y, 52, 1e-9);
  const core::Vec2 back = inner->globalToLocal({120, 52});
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Tree, AddMovesToTopAddAtZeroIsLowestAndReparentRemovesFromOldParent) {
  auto g = group("g");
  auto a = box("a", 0, 0, 1, 1), b = box("b", 0, 0, 1, 1), c = box("c", 0, 0, 1, 1);
  g->addChild(a);
  g->addChild(b);
  g->addChild(a);  // already present: moves to the top, not added twice
  ASSERT_EQ(g->numChildren(), 2u);
  EXPECT_EQ(g->children()[1], a);
  g->addChildAt(c, 0);
  EXPECT_EQ(g->children()[0], c);
  EXPECT_EQ(c->parent(), g.get());

  auto other = group("other");
  other->addChild(b);
  EXPECT_EQ(g->numChildren(), 2u);
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_EQ(g->getChildByName("b"), nullptr);

  g->removeChildByName("c");
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(g->numChildren(), 1u);
  g->removeChildByName("nobody");  // harmless
}

TEST(Tree, RefusesCyclesAndStageOfDetachedIsNull) {
  auto stage = std::make_shared<rt::Stage>(640, 390);
  auto outer = group("outer"), inner = group("inner");
  outer->addChild(inner);
  inner->addChild(outer);
  EXPECT_EQ(outer->parent(), nullptr);
  inner->addChild(inner);
  EXPECT_EQ(inner->numChildren(), 0u);
  EXPECT_EQ(inner->stage(), nullptr);
  stage->addChild(outer);
  EXPECT_EQ(inner->stage(), stage.get());
  EXPECT_TRUE(stage->contains(inner.get()));
  EXPECT_FALSE(inner->contains(outer.get()));
}

TEST(Tree, ChildrenOutliveADeadParentSafely) {
  auto child = box("c", 0, 0, 1, 1);
  {
    auto g = group("g");
    g->addChild(child);
  }
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(Tree, BoundsUniteVisibleChildrenThroughTheirMatrices) {
  auto g = group("g");
  auto a = box("a", 10, 10, 10, 10);
  auto b = box("b", 0, 0, 10, 10);
  b->x = 30;
  b->scaleX = 2;
  auto hidden = box("h", -100, -100, 5, 5);
  hidden->visible = false;
  g->addChild(a);
  g->addChild(b);
  g->addChild(hidden);
  EXPECT_EQ(g->localBounds(), (core::Rect{10, 0, 40, 20}));
}

// A stage with: base (lowest, full screen), panel (group at 100,100) holding
// button (group) holding icon and caption boxes.
struct HitFixture : ::testing::Test {
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(640, 390);
  std::shared_ptr<Box> base = box("base", 0, 0, 640, 390);
  rt::ContainerPtr panel = group("panel", 100, 100);
  rt::ContainerPtr button = group("button", 10, 10);
  std::shared_ptr<Box> icon = box("icon", 0, 0, 50, 20);
  std::shared_ptr<Box> caption = box("caption", 5, 5, 30, 10);
  void SetUp() override {
    stage->addChild(base);
    stage->addChild(panel);
    panel->addChild(button);
    button->addChild(icon);
    button->addChild(caption);
  }
};

TEST_F(HitFixture, DeepestTopmostObjectIsTheTarget) {
  struct Case {
    double x, y;
    const char* expected;
  } cases[] = {
      {112, 112, "icon"},     // button area outside caption
      {120, 118, "caption"},  // caption lies above icon
      {300, 300, "base"},
      {650, 10, nullptr},  // off everything
  };
  for (const auto& c : cases) {
    rt::DisplayObject* hit = stage->hitTest({c.x, c.y});
    if (!c.expected) {
      EXPECT_EQ(hit, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(hit, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(hit->name, c.expected) << c.x << "," << c.y;
    }
  }
}

TEST_F(HitFixture, PointerTransparencyAndVisibility) {
  caption->mouseEnabled = false;  // the caption lets the pointer through to the icon
  EXPECT_EQ(stage->hitTest({120, 118})->name, "icon");
  button->mouseChildren = false;  // the button is hit as one piece
  EXPECT_EQ(stage->hitTest({120, 118})->name, "button");
  panel->mouseEnabled = false;  // the whole panel subtree is transparent
  EXPECT_EQ(stage->hitTest({120, 118})->name, "base");
  panel->mouseEnabled = true;
  panel->visible = false;
  EXPECT_EQ(stage->hitTest({120, 118})->name, "base");
}

TEST_F(HitFixture, TransformedObjectsHitInTheirOwnSpace) {
  button->rotation = 90;  // icon now spans x 60..80 (stage 110-20..110), y 110..160
  EXPECT_EQ(stage->hitTest({100, 150})->name, "icon");
  EXPECT_EQ(stage->hitTest({120, 115})->name, "base");
  button->rotation = 0;
  button->scaleX = 0;  // degenerate: nothing to hit, and no crash
  EXPECT_EQ(stage->hitTest({110, 115})->name, "base");
}

TEST_F(HitFixture, AClippedContainerTakesThePointerOnlyInsideItsClip) {
  // The panel at 100,100 scaled 2: its clip (0,0)-(20,15) covers stage 100..140 x 100..130.
  panel->scaleX = panel->scaleY = 2;
  panel->clipRect = {0, 0, 20, 15};
  EXPECT_EQ(stage->hitTest({125, 125})->name, "icon");
  EXPECT_EQ(stage->hitTest({150, 125})->name, "base") << "the icon goes on past the clip, parked out of sight";
  EXPECT_EQ(stage->hitTest({125, 135})->name, "base");
  panel->clipRect = {};
  EXPECT_EQ(stage->hitTest({150, 125})->name, "icon");
}

TEST_F(HitFixture, AnObjectScaledToNothingTakesNoPointerAnywhere) {
  // Scaled to 0 (a pop-in tween's first frame), the button covers no point:
  // neither its place nor the stage origin, where its untransformed boxes lie.
  for (double* scale : {&button->scaleX, &button->scaleY, &panel->scaleX}) {
    *scale = 0;
    for (core::Vec2 p : {core::Vec2{20, 12}, core::Vec2{110, 112}}) {
      ASSERT_NE(stage->hitTest(p), nullptr);
      EXPECT_EQ(stage->hitTest(p)->name, "base") << p.x << "," << p.y;
    }
    EXPECT_FALSE(icon->hitTestPoint({20, 12}));
    *scale = 1;
  }
}

TEST(ShapeHits, FillsByRuleStrokesByWidthAndTransparentPartsMiss) {
  // Two overlapping circles in one path, as the power line draws them.
  gfx::Path circles;
  circles.circle(0, 0, 10);
  circles.circle(12, 0, 10);
  rt::Shape evenOdd;
  evenOdd.fill(circles, 0xFFFFFFFF, true);
  rt::Shape nonZero;
  nonZero.fill(circles, 0xFFFFFFFF, false);
  EXPECT_TRUE(evenOdd.hitTestLocal({-5, 0}));
  EXPECT_FALSE(evenOdd.hitTestLocal({6, 0}));  // the overlap is a hole
  EXPECT_TRUE(nonZero.hitTestLocal({6, 0}));
  EXPECT_FALSE(evenOdd.hitTestLocal({30, 0}));

  gfx::Path line;
  line.moveTo(0, 0);
  line.lineTo(100, 0);
  rt::Shape stroke;
  stroke.stroke(line, 3, 0xFF778900);
  EXPECT_TRUE(stroke.hitTestLocal({50, 1.4}));
  EXPECT_FALSE(stroke.hitTestLocal({50, 2}));
  EXPECT_EQ(stroke.localBounds(), (core::Rect{-1.5, -1.5, 103, 3}));

  rt::Shape invisible;
  invisible.fill(circles, 0x00FFFFFF);  // no alpha: nothing to hit
  EXPECT_FALSE(invisible.hitTestLocal({-5, 0}));
}
