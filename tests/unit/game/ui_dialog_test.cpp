// The yes/no dialog: the mask, `gamepaused`, the pause and resume of every
// running tween, the callbacks, and the close with its fading mask.
#include <gtest/gtest.h>

#include "shell/Keys.h"
#include "ui/modalDialouge.h"
#include "ui_fixture.h"

using uitest::UiGame;

namespace {

struct UiDialog : ::testing::TestWithParam<Edition> {
  UiGame g{GetParam()};
  std::shared_ptr<modalDialouge> dialog = std::make_shared<modalDialouge>(*g.game, g.host);
  // A ball rolling into its pocket, say: something animating when the dialog opens.
  std::shared_ptr<double> rolling = std::make_shared<double>(0);
  int yes = 0, no = 0;
  UiDialog() {
    g.state->add(dialog);
    g.tweens().to(tween::Target::of(rolling), {{tween::number("v", *rolling), 100.0}},
                  {.duration = 1, .ease = tween::Ease::Linear});
    g.seconds(0.3);
  }
  void open() {
    dialog->showYesNoDialouge([this] { ++yes; }, [this] { ++no; }, "Are you sure you want to Quit?", "Quit Game");
  }
  bool inLayer(const fw::BasicPtr& member) const { return dialog->contains(member.get()); }
  static double centreX(const fw::ButtonPtr& b) { return b->x + b->width() / 2; }
  static double centreY(const fw::ButtonPtr& b) { return b->y + b->height() / 2; }
};

TEST_P(UiDialog, OpeningHoldsTheGameAndFreezesRunningTweens) {
  open();
  EXPECT_TRUE(keys::gamePaused.on());
  const std::vector<fw::BasicPtr> order{dialog->dialougeMask, dialog->dialougeBack, dialog->titleText,
                                        dialog->labelText,    dialog->_btnYes,      dialog->_btnNo};
  EXPECT_EQ(dialog->members(), order);
  EXPECT_EQ(dialog->dialougeMask->alpha, 1);
  EXPECT_EQ(dialog->dialougeMask->fillColor(), 0x66000000u);
  EXPECT_EQ(dialog->dialougeMask->width, g.game->canvasWidth());
  EXPECT_EQ(dialog->dialougeMask->height, g.game->canvasHeight());
  EXPECT_TRUE(dialog->_btnYes->pauseProof && dialog->_btnNo->pauseProof);
  const double frozenAt = *rolling;
  // A tween started after the dialog opened still runs (the pocketing that
  // the same contact starts on the device).
  auto late = std::make_shared<double>(0);
  g.tweens().to(tween::Target::of(late), {{tween::number("v", *late), 1.0}}, {.duration = 0.2});
  g.seconds(2);
  EXPECT_EQ(*rolling, frozenAt);
  EXPECT_EQ(*late, 1);
}

TEST_P(UiDialog, AnswersOnlyThroughItsCallbacksAndNeverClosesItself) {
  open();
  g.frames(1);
  g.click(centreX(dialog->_btnYes), centreY(dialog->_btnYes));
  EXPECT_EQ(yes, 1);
  g.click(centreX(dialog->_btnNo), centreY(dialog->_btnNo));
  EXPECT_EQ(no, 1);
  // A yes that switches the state leaves the dialog drawn until the state goes.
  EXPECT_TRUE(inLayer(dialog->dialougeBack));
  EXPECT_TRUE(keys::gamePaused.on());
}

TEST_P(UiDialog, ClosingResumesTweensFromWhereTheyStoodAndFadesTheMask) {
  open();
  const double frozenAt = *rolling;
  g.seconds(1);
  const fw::ButtonPtr yesButton = dialog->_btnYes, noButton = dialog->_btnNo;
  dialog->hideDialouge();
  EXPECT_FALSE(keys::gamePaused.on());
  for (const fw::BasicPtr& gone :
       std::vector<fw::BasicPtr>{dialog->dialougeBack, dialog->titleText, dialog->labelText, yesButton, noButton})
    EXPECT_FALSE(inLayer(gone));
  EXPECT_FALSE(yesButton->exists);
  EXPECT_FALSE(noButton->exists);
  EXPECT_TRUE(inLayer(dialog->dialougeMask));
  g.frames(1);
  EXPECT_GT(*rolling, frozenAt);
  EXPECT_LT(*rolling, frozenAt + 10);  // goes on from there, not from its own clock
  g.seconds(0.7);                      // the rolling tween has ended by now
  ASSERT_EQ(*rolling, 100);
  // The mask's fade is a tween too: a pending shot evaluation waits for it.
  EXPECT_FALSE(inLayer(dialog->dialougeMask));
  EXPECT_FALSE(g.tweens().exists());
}

TEST_P(UiDialog, TheMaskFadeAloneHoldsTheEndOfAShotForHalfASecond) {
  g.seconds(1);  // the rolling tween is over
  open();
  dialog->hideDialouge();
  g.seconds(0.4);
  EXPECT_TRUE(g.tweens().exists());
  g.seconds(0.15);
  EXPECT_FALSE(g.tweens().exists());
  EXPECT_FALSE(inLayer(dialog->dialougeMask));
}

// Closing ends only the yes/no's own hold: a pause someone else holds (the
// details strip, a result panel) stays.
TEST_P(UiDialog, ClosingWithNoDialogUpOnlyResumesTheTweens) {
  Dictionary::Hold other = keys::gamePaused.hold();
  g.tweens().pauseAll();
  const double before = *rolling;
  dialog->hideDialouge();
  EXPECT_TRUE(keys::gamePaused.on());
  g.frames(2);
  EXPECT_GT(*rolling, before);
  other.release();
  EXPECT_FALSE(keys::gamePaused.on());
}

TEST_P(UiDialog, ClosingTheYesNoLeavesAPauseItDidNotTake) {
  Dictionary::Hold other = keys::gamePaused.hold();
  open();
  dialog->hideDialouge();
  EXPECT_TRUE(keys::gamePaused.on()) << "still held by the other owner";
  other.release();
  EXPECT_FALSE(keys::gamePaused.on());
  open();
  open();  // opened twice, one close ends it
  dialog->hideDialouge();
  EXPECT_FALSE(keys::gamePaused.on());
}

// A Yes that switches the state leaves the game held until the next game
// starts (the play state, or the device menu, ends what was left).
TEST_P(UiDialog, ADialogGoneWhileUpLeavesTheGameHeldUntilTheNextState) {
  open();
  g.state->remove(dialog.get());
  dialog.reset();
  EXPECT_TRUE(keys::gamePaused.on());
  keys::gamePaused.endLeft();
  EXPECT_FALSE(keys::gamePaused.on());
}

TEST_P(UiDialog, ReopeningWhileTheMaskFadesKeepsTheMaskUnderTheNewDialog) {
  g.seconds(1);
  open();
  dialog->hideDialouge();
  g.seconds(0.2);
  open();
  EXPECT_EQ(dialog->members().front(), dialog->dialougeMask);
  g.seconds(2);
  EXPECT_EQ(dialog->dialougeMask->alpha, 1);
  dialog->hideDialouge();
  g.seconds(0.4);
  EXPECT_TRUE(inLayer(dialog->dialougeMask));  // the earlier fade does not cut this one short
  g.seconds(0.2);
  EXPECT_FALSE(inLayer(dialog->dialougeMask));
}

TEST_P(UiDialog, LayoutOfTheEdition) {
  open();
  const auto& panel = *dialog->dialougeBack;
  const fw::ButtonPtr &y = dialog->_btnYes, &n = dialog->_btnNo;
  if (GetParam() == Edition::Web) {
    EXPECT_EQ((core::Rect{panel.x, panel.y, panel.width, panel.height}), (core::Rect{170, 145, 300, 100}));
    EXPECT_EQ(y->width(), 32);
    EXPECT_EQ(dialog->titleText->size, 15);
    EXPECT_EQ(dialog->labelText->size, 11);
  } else {
    EXPECT_EQ((core::Rect{panel.x, panel.y, panel.width, panel.height}), (core::Rect{150, 100, 340, 175}));
    EXPECT_EQ(y->width(), 88);
    EXPECT_EQ(dialog->titleText->size, 32);
    EXPECT_EQ(dialog->labelText->size, 16);
  }
  EXPECT_EQ(n->y, y->y);
  EXPECT_GT(n->x, y->x + y->width());  // No to the right of Yes, laid out from its width
  EXPECT_GT(y->y, dialog->labelText->y + dialog->labelText->size);
  EXPECT_LE(y->y + y->height(), panel.y + panel.height);
  EXPECT_EQ(dialog->titleText->text, "Quit Game");
  EXPECT_EQ(dialog->labelText->text, "Are you sure you want to Quit?");
}

INSTANTIATE_TEST_SUITE_P(Editions, UiDialog, ::testing::Values(Edition::Web, Edition::Device),
                         [](const auto& info) { return info.param == Edition::Web ? "Web" : "Device"; });

}  // namespace
