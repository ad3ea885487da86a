// The button factory: every role's sheet, size and frames in both editions,
// and the hover feedback that comes with it.
#include <gtest/gtest.h>

#include <functional>

#include "rt/MovieClip.h"
#include "shell/Keys.h"
#include "ui/gameUIElements.h"
#include "ui_fixture.h"

using uitest::UiGame;

namespace {

// Checks the button factory in two ways: tables of expected looks, compared by one shared routine,
// and simulated pointer moves that watch the hover feedback. A table row pairs a factory call with
// its expected sheet, size and frames, and checkRows builds the button from the game's own assets.
// The hover tests publish a pointer clip in the keys dictionary, from where the hover functions
// turn it, so it must be published before they run. The edition given to UiGame decides which
// looks and feedback apply.
struct Row {
  const char* role;
  std::function<fw::ButtonPtr(fw::Assets&)> make;
  std::string sheet;
  int w, h, normal, hover;
};

void checkRows(UiGame& g, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.role);
    const fw::ButtonPtr b = row.make(g.game->assets());
    // A failed ASSERT returns from this helper only: the remaining rows are skipped, while the
    // calling test carries on.
    ASSERT_TRUE(b && b->normal && b->hover);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(b->width(), row.w);
    EXPECT_EQ(b->height(), row.h);
    EXPECT_EQ(b->normal->frame(), row.normal);
    EXPECT_EQ(b->hover->frame(), row.hover);
    // Compares the texture itself, so a button of the right size cut from another sheet still
    // fails.
    EXPECT_EQ(b->normal->texture(), g.game->assets().texture(row.sheet));
    EXPECT_TRUE(b->active && b->visible);
  }
}

TEST(UiButtons, WebRolesSheetsAndFrames) {
  UiGame g(Edition::Web);
  using F = gameUIElements;
  // Buttons that share a sheet use neighbouring pairs of frames, normal first: restart has 0 and
  // 1, quit has 2 and 3.
  checkRows(g, {
                   {"restart", [](fw::Assets& a) { return F::createRestartGameButton(a); }, "web/restartQuitBtns.png",
                    70, 20, 0, 1},
                   {"quit", [](fw::Assets& a) { return F::createQuitGameButton(a); }, "web/restartQuitBtns.png", 70, 20,
                    2, 3},
                   {"yes", [](fw::Assets& a) { return F::createYesButton(a); }, "UIElements.png", 32, 32, 4, 5},
                   {"no", [](fw::Assets& a) { return F::createNoButton(a); }, "UIElements.png", 32, 32, 6, 7},
                   {"close", [](fw::Assets& a) { return F::createCloseButton(a); }, "UIElements.png", 32, 32, 2, 3},
                   {"share score", [](fw::Assets& a) { return F::createShareScoreButton(a); }, "shareResultBtn.png",
                    102, 20, 0, 1},
                   {"leaderboard", [](fw::Assets& a) { return F::createLeaderBoardButton(a); }, "btnLeaderBoard.png",
                    90, 20, 0, 1},
                   {"share this", [](fw::Assets& a) { return F::createShareThisButton(a, nullptr); },
                    "sharethisBtn.png", 90, 21, 0, 1},
               });
}

TEST(UiButtons, DeviceRolesSheetsAndFrames) {
  UiGame g(Edition::Device);
  using F = gameUIElements;
  checkRows(
      g, {
             {"restart", [](fw::Assets& a) { return F::createRestartGameButton(a); }, "device/restartQuitBtns.png", 36,
              36, 0, 1},
             {"quit", [](fw::Assets& a) { return F::createQuitGameButton(a); }, "device/restartQuitBtns.png", 36, 36, 2,
              3},
             {"shoot", [](fw::Assets& a) { return F::createShootButton(a); }, "btn_shoot.png", 88, 88, 0, 1},
             // Both normal looks first, then both hover looks.
             {"yes", [](fw::Assets& a) { return F::createYesButton(a); }, "yes_no_btnz.png", 88, 41, 0, 2},
             {"no", [](fw::Assets& a) { return F::createNoButton(a); }, "yes_no_btnz.png", 88, 41, 1, 3},
             {"rematch", [](fw::Assets& a) { return F::createRematchButton(a); }, "rematch_close.png", 88, 41, 0, 1},
             {"done", [](fw::Assets& a) { return F::createDoneButton(a); }, "rematch_close.png", 88, 41, 2, 3},
         });
}

// The custom pointer the play state or the menu publishes under `mouse`.
std::shared_ptr<rt::MovieClip> publishPointer(UiGame& g) {
  auto pointer = g.host->menuSplash.create("customMouse");
  keys::mouse.set(pointer);
  // Clip frames count from 1. Starting on the resting frame makes the change to frame 2 on
  // hovering visible.
  pointer->gotoAndStop(1);
  return pointer;
}

TEST(UiButtons, WebHoverTurnsThePointerAndPlaysTheSoundLeaveTurnsItBack) {
  UiGame g(Edition::Web);
  auto pointer = publishPointer(g);
  int clicks = 0;
  auto b = gameUIElements::createRestartGameButton(g.game->assets(), [&] { ++clicks; });
  b->x = 100;
  b->y = 100;
  g.state->add(b);
  g.frames(1);
  // The button covers 70 x 20 from (100, 100), so (110, 110) is inside it and (300, 300) is well
  // outside.
  g.move(110, 110);
  g.frames(1);
  EXPECT_EQ(g.countPlayed("soundButtonUp"), 1);
  g.move(300, 300);
  g.frames(1);
  EXPECT_EQ(g.countPlayed("soundButtonUp"), 1);  // leaving plays nothing
  // The pointer comes back from outside, so the click brings a new hover with it and the sound
  // count rises to 2.
  g.click(110, 110);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g.countPlayed("soundButtonUp"), 2);
}

TEST(UiButtons, WebPointerFramesFollowHoverAndLeave) {
  UiGame g(Edition::Web);
  auto pointer = publishPointer(g);
  // Calls the function directly, without a button, to test the pointer apart from hit testing.
  gameUIElements::mouseOverFunction();
  // Stops here if the clip has no second frame, since the checks below would then say nothing
  // about hovering.
  ASSERT_GE(pointer->totalFrames(), 2);
  EXPECT_EQ(pointer->currentFrame(), 2);
  gameUIElements::mouseOutFunction();
  EXPECT_EQ(pointer->currentFrame(), 1);
}

TEST(UiButtons, CallersOwnHoverButtonsStaySilentWithoutFunctions) {
  UiGame g(Edition::Web);
  auto pointer = publishPointer(g);
  auto leaderboard = gameUIElements::createLeaderBoardButton(g.game->assets());
  auto shareThis = gameUIElements::createShareThisButton(g.game->assets(), [] {});
  // These roles come without hover functions, even when a click callback is given, and leave the
  // feedback to the caller.
  EXPECT_FALSE(leaderboard->onOver);
  EXPECT_FALSE(leaderboard->onOut);
  shareThis->x = 200;
  g.state->add(shareThis);
  g.frames(1);
  g.move(210, 10);
  g.frames(2);
  // Proves that the pointer really is over the button, so the silence and the unchanged frame are
  // not just a missed hover.
  EXPECT_TRUE(shareThis->hovered());
  EXPECT_EQ(g.countPlayed("soundButtonUp"), 0);
  EXPECT_EQ(pointer->currentFrame(), 1);
}

TEST(UiButtons, DeviceHoverPlaysTheSoundAloneAndAButtonWithoutCallbackDoesNothing) {
  UiGame g(Edition::Device);
  auto b = gameUIElements::createQuitGameButton(g.game->assets());
  b->x = 10;
  b->y = 10;
  g.state->add(b);
  g.frames(1);
  g.click(20, 20);  // no callback: nothing happens, nothing breaks
  EXPECT_EQ(g.countPlayed("soundButtonUp"), 1);
  // The far edge is exclusive: 10 + 36 = 46, so 45 is the last whole pixel inside.
  EXPECT_TRUE(b->overlapsPoint(45, 45));  // 36 x 36 from (10, 10)
  EXPECT_FALSE(b->overlapsPoint(46, 46));
}

}  // namespace
