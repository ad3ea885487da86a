// Where the overlay layer sits on the stage.
#include "Fixture.h"
#include "rt/Shape.h"

namespace {

struct Layer : svtest::OverlayTest {
  std::size_t indexOf(const rt::DisplayObject* o) {
    const auto& c = game->stage().children();
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i].get() == o) return i;
    return c.size();
  }
  std::shared_ptr<rt::Shape> thing(bool pointerEnabled) {
    auto s = std::make_shared<rt::Shape>();
    s->mouseEnabled = pointerEnabled;
    return s;
  }
};

// Above the game object and whatever the game adds later, but under the
// pointer-transparent things at the very top (the pointer clip, a tooltip).
TEST_F(Layer, StaysAboveTheGameAndBelowThePointerClip) {
  auto layer = overlays->layer().get();
  frames();
  EXPECT_GT(indexOf(layer), indexOf(game->gameObject().get()));

  auto entry = thing(true);  // e.g. the web edition's entry, added after
  auto pointerClip = thing(false);
  auto tooltip = thing(false);
  game->stage().addChild(entry);
  game->stage().addChild(pointerClip);
  game->stage().addChild(tooltip);
  frames();
  EXPECT_GT(indexOf(layer), indexOf(entry.get()));
  EXPECT_EQ(indexOf(layer) + 1, indexOf(pointerClip.get()));
  EXPECT_EQ(indexOf(tooltip.get()), game->stage().numChildren() - 1);

  auto later = thing(true);  // added on top of the pointer clip
  game->stage().addChild(later);
  frames();
  EXPECT_EQ(indexOf(layer), game->stage().numChildren() - 1);
}

TEST_F(Layer, LeavesTheStageWithTheOverlays) {
  const auto layer = overlays->layer();
  overlays.reset();
  EXPECT_EQ(layer->parent(), nullptr);
  frames();
}

}  // namespace
