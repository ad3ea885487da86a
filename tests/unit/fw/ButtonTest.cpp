/*
 * Simulates whole frames for a button inside a layer and checks which callbacks it ran and what
 * was drawn. Each frame sets the mouse, updates the tree from the root and then draws into a
 * recording renderer. Drawing is part of the sequence because the button reacts to input only as
 * something already shown on screen. Callbacks append to one shared log, so most tests compare or
 * search that log after a few frames.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "Helpers.h"
#include "fw/Button.h"
#include "fw/Group.h"

using namespace fwtest;

namespace {

// A 100x20 button at (10, 10) inside a layer, with every callback logged.
struct ButtonTest : ::testing::Test {
  Input in;
  FakeRenderer r;
  std::vector<std::string> log;
  std::shared_ptr<fw::Group> layer = std::make_shared<fw::Group>();
  fw::Group root;
  fw::ButtonPtr button;

  ButtonTest() {
    auto normal = std::make_shared<fw::Sprite>();
    normal->makeGraphic(100, 20, 0xFF0000FF);
    auto hover = std::make_shared<fw::Sprite>();
    hover->makeGraphic(100, 20, 0xFF00FF00);
    button = std::make_shared<fw::Button>(10, 10, normal, hover, [this] { log.push_back("click"); });
    button->onOver = [this] { log.push_back("over"); };
    button->onOut = [this] { log.push_back("out"); };
    layer->add(button);
    root.add(layer);
    root.draw(r);  // shown once before the first frame, as in the loop
  }

  enum Act { Move, Press, Release, Tap };
  // One frame: apply the input, update, draw.
  void frame(Act act, double x, double y, bool paused = false) {
    // Comes before the move and the press, which belong to the input frame it opens.
    in.mouse.beginFrame();
    in.mouse.moveTo(x, y);
    if (act == Press || act == Tap) in.mouse.press();
    if (act == Release || act == Tap) in.mouse.release();
    auto f = in.frame();
    f.paused = paused;
    // While paused, the tree is not updated. The button is handed the pointer directly, with the
    // paused flag set in the frame.
    if (!paused)
      root.update(f);
    else
      button->handlePointer(f);
    // Leaves only this frame's draw calls, so calls[0] is what the button looks like now.
    r.calls.clear();
    root.draw(r);
  }
};

// The button spans x 10 to 110, so 20 and 30 are both on it and must log a single "over"; 200 and
// 210 are both off it and must log a single "out".
TEST_F(ButtonTest, OverOnceOutOnceAndHoverLook) {
  frame(Move, 0, 0);
  frame(Move, 20, 15);
  frame(Move, 30, 15);
  // One call means that just one of the two looks is drawn. It is an ASSERT because the next line
  // indexes the list.
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].color, 0xFF00FF00u);
  frame(Move, 200, 15);
  frame(Move, 210, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"over", "out"}));
  EXPECT_EQ(r.calls[0].color, 0xFF0000FFu);
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheButton) {
  struct Case {
    const char* name;
    double pressX, releaseX;
    bool clicks;
  } cases[] = {
      {"press and release on it", 20, 50, true},
      {"pressed elsewhere, released on it", 300, 50, false},
      {"pressed on it, released elsewhere", 20, 300, false},
  };
  for (const auto& c : cases) {
    log.clear();
    frame(Press, c.pressX, 15);
    frame(Release, c.releaseX, 15);
    // Searches for the entry because the log also holds "over" and "out", which differ from case
    // to case.
    const bool clicked = std::find(log.begin(), log.end(), "click") != log.end();
    EXPECT_EQ(clicked, c.clicks) << c.name;
    // Parks the pointer off the button so the next case does not start on it.
    frame(Move, 300, 300);
  }
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameClicks) {
  frame(Tap, 20, 15);
  EXPECT_EQ(log, (std::vector<std::string>{"over", "click"}));
}

// A long display frame runs several update steps before the next draw: a tap
// that lands in any of them is a tap on the button the player saw, unless
// the button was hidden in an earlier step.
TEST_F(ButtonTest, TapInALaterStepOfALongFrameClicks) {
  struct Case {
    const char* name;
    bool hideFirst;
    bool clicks;
  } cases[] = {
      {"shown button", false, true},
      {"hidden in the frame's first step", true, false},
  };
  for (const auto& c : cases) {
    log.clear();
    in.mouse.beginFrame();
    in.mouse.moveTo(20, 15);
    auto first = in.frame();
    root.update(first);  // the frame's first step: nothing pressed yet
    if (c.hideFirst) button->visible = false;
    in.mouse.beginFrame();
    in.mouse.press();
    in.mouse.release();
    auto later = in.frame();
    // frame() has counted up, so the number is set back: both updates must look like steps of one
    // display frame.
    later.number = first.number;
    later.firstStep = false;
    root.update(later);
    const bool clicked = std::find(log.begin(), log.end(), "click") != log.end();
    EXPECT_EQ(clicked, c.clicks) << c.name;
    button->visible = true;
    // Draws the button visible again, so the next case starts with one that has been shown.
    root.draw(r);
    frame(Move, 300, 300);
  }
}

TEST_F(ButtonTest, HiddenInactiveOrKilledLayerStopsTheButton) {
  struct Case {
    const char* name;
    std::function<void(fw::Group&)> off;
  } cases[] = {
      {"hidden layer", [](fw::Group& g) { g.visible = false; }},
      {"inactive layer", [](fw::Group& g) { g.active = false; }},
      {"killed layer", [](fw::Group& g) { g.kill(); }},
  };
  for (const auto& c : cases) {
    log.clear();
    c.off(*layer);
    frame(Move, 20, 15);  // the frame that hides it still saw it drawn before
    frame(Tap, 20, 15);
    frame(Tap, 20, 15);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 0) << c.name;
    // Undoes all three ways of switching off, whichever one the case used.
    layer->visible = layer->active = true;
    layer->revive();
    frame(Move, 300, 300);
    frame(Move, 300, 300);
  }
}

TEST_F(ButtonTest, OnlyPauseProofButtonsReactWhilePaused) {
  frame(Tap, 20, 15, /*paused=*/true);
  // A plain button ignores the pointer entirely while paused: not even "over" is logged.
  EXPECT_TRUE(log.empty());
  button->pauseProof = true;
  frame(Tap, 20, 15, true);
  EXPECT_EQ(log, (std::vector<std::string>{"over", "click"}));
}

// The callback drops both the layer's and the fixture's reference while the click is still
// running. The line after the reset still uses the captured pointer, so the running callback has
// to stay alive until it returns.
TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
  button->onClick = [this] {
    layer->remove(button);
    button.reset();
    log.push_back("gone");
  };
  frame(Tap, 20, 15);
  EXPECT_EQ(log.back(), "gone");
  EXPECT_EQ(layer->size(), 0u);
}

}  // namespace
