// The first-game tutorial: its pages in order, what each switches on the
// board, which taps move it on, and the flags it stores as each part ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/howToHelper.h"
#include "game/howToPages.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "ui/modalDialouge.h"
#include "ui_fixture.h"

namespace {

using uitest::MainGame;

// A board as far as the tutorial switches it.
struct recordingHost : tutorialHost {
  // The board as it stands before any part runs: HUD and aiming on, shoot button hidden and
  // inactive. A test that finds these values unchanged knows the tutorial did not touch them.
  bool hudShown = true, hudActive = true, input = true, shootShown = false, shootActive = false;
  // Counts rather than flags, so a repeated call shows up: gaugePlays must still be 1 when the
  // Classic intro ends, although steps follow the one that started the gauge.
  int gaugePlays = 0, barPauses = 0, barRuns = 0, clocks = 0;
  void showHudButtons(bool shown) override { hudShown = shown; }
  void activateHudButtons(bool active) override { hudActive = active; }
  void setShotInput(bool on) override { input = on; }
  void showShootButton() override { shootShown = true; }
  void activateShootButton() override { shootActive = true; }
  void playGauge() override { ++gaugePlays; }
  void pauseTimeBar() override { ++barPauses; }
  void runTimeBar() override { ++barRuns; }
  void runtimer() override { ++clocks; }
};

// Runs a real howToHelper inside a game and moves it on by the two things it reacts to, pointer
// events and elapsed time. Results are then read from the recording host, from the helper's stage
// and page, and from the stored flags.
class TutorialTest : public ::testing::Test {
 public:
  // The flags stand for intro, first-shot feedback and Survival rules, in that order, 1 meaning
  // seen. Mode and flags are set before the helper exists, so it meets them already in place.
  // Adding the helper starts no part; a test does that itself.
  void make(int boardMode, nlohmann::json flags = {0, 0, 0}) {
    keys::boardMode.set(boardMode);
    keys::showHowTo.set(flags);
    auto h = std::make_unique<recordingHost>();
    // Taken before the move empties h. The helper owns the host from then on, so this pointer is
    // good only while that helper lives, and a second make() points it at the new host.
    host = h.get();
    helper = std::make_shared<howToHelper>(*g.game, std::move(h));
    g.state->add(helper);
  }
  // Injects the event without running a frame, so a caller has to step the game afterwards, as
  // tap() does.
  void press() { g.game->injectPointer({core::PointerPhase::Press, 320, 300, true}); }
  void release() { g.game->injectPointer({core::PointerPhase::Release, 320, 300, true}); }
  // A tap whose press and release fall in one frame.
  void tap() {
    press();
    release();
    g.frames(1);
  }
  // The flags as the next run reads them from the store's file.
  nlohmann::json stored() { return g.saved()->get(keys::showHowTo.name); }
  // The title's text alone would not do, since it can outlast the page. An empty result therefore
  // means the title is off the helper, or that its text is empty.
  std::string page() const { return helper->contains(helper->_titleText.get()) ? helper->_titleText->text : ""; }

  // Declared before helper and so destroyed after it: the helper is built on *g.game and must not
  // be left holding a game that is gone.
  MainGame g{Edition::Device};
  recordingHost* host = nullptr;
  howToHelperPtr helper;
};

// Walks stages 1 to 5 for the intro and 6 to 10 for the feedback, with play at stage 5 in between.
// Each wait is long enough for the page to fade in, because a release before that is ignored in
// these parts.
TEST_F(TutorialTest, ClassicFirstGameRunsTheIntroThenTheFirstShotFeedback) {
  make(0);
  helper->executeHelp();
  EXPECT_FALSE(host->hudShown);
  EXPECT_EQ(helper->executionStage, 1);
  g.seconds(1.6);  // the mask, then the page
  EXPECT_EQ(page(), "Touch and move on board to aim your shot.");
  EXPECT_TRUE(helper->contains(helper->_cursor.get()));
  EXPECT_FALSE(host->hudActive) << "inactive once the page is in";
  EXPECT_TRUE(host->input) << "the player aims with the touch that ends this page";

  tap();  // the press ends step 1, its release starts step 2
  EXPECT_TRUE(host->hudShown);
  EXPECT_FALSE(host->input);
  EXPECT_TRUE(host->shootShown);
  EXPECT_EQ(host->gaugePlays, 1);
  EXPECT_EQ(helper->executionStage, 2);
  // No tap here: stage 2 turns into stage 3 by time alone, once the gauge page has come in.
  g.seconds(1.6);
  EXPECT_EQ(helper->executionStage, 3);
  EXPECT_EQ(page(), "Watch the \"SHOT POWER GAUGE\".\r The more it's filled, stronger your shot will be.");

  tap();
  EXPECT_EQ(helper->executionStage, 4);
  EXPECT_EQ(page(),
            "Tap \"SHOOT\" when \"SHOT POWER GAUGE\" it at desired level.\rYou can alway re-adjust your aim before "
            "shooting.\r Let's try it now.");
  g.seconds(1.1);
  tap();
  EXPECT_EQ(helper->executionStage, 5);
  // Checked in the saved file as well as in memory, since a flag that was set but not saved would
  // bring the intro back on the next run.
  EXPECT_EQ(stored(), nlohmann::json({1, 0, 0}));
  EXPECT_EQ(keys::showHowTo.get(), nlohmann::json({1, 0, 0}));
  EXPECT_TRUE(host->input);
  EXPECT_TRUE(host->shootActive);
  EXPECT_TRUE(host->hudActive);
  EXPECT_EQ(page(), "");
  EXPECT_FALSE(helper->contains(helper->_mask.get()));
  EXPECT_EQ(host->gaugePlays, 1) << "the gauge runs on from step 2";

  tap();
  EXPECT_EQ(helper->executionStage, 5) << "play: taps do nothing";

  // Set before the call, because this text becomes the first feedback page.
  helper->hotToHelpMsg = "Wow! You are good!";
  helper->firstShotFeedbackScreen();
  // The feedback stops the time bar and shuts off HUD and aiming at once, before its page is in,
  // whereas the intro left aiming on for its first page.
  EXPECT_EQ(host->barPauses, 1);
  EXPECT_FALSE(host->hudActive);
  EXPECT_FALSE(host->input);
  g.seconds(1.6);
  EXPECT_EQ(helper->executionStage, 6);
  EXPECT_EQ(page(), "Wow! You are good!");
  const char* pages[] = {
      "FYI, you can tweak your experience from Setting menu.\rLike you can touch cue instead of board to aim\ror set "
      "to see these helps again. ",
      "And one last tips! ",
      "To score a little extra, try to make your shot before the timebar runs out.\r.............Have a nice "
      "one.............",
  };
  // Three taps lead from stage 6 to 9. The new text can be read straight after the tap, but the
  // next tap counts only when the page has faded in, hence the wait at the end of each pass.
  for (const char* expected : pages) {
    tap();
    EXPECT_EQ(page(), expected);
    g.seconds(1.1);
  }
  EXPECT_EQ(helper->executionStage, 9);
  tap();
  EXPECT_EQ(helper->executionStage, 10);
  EXPECT_EQ(stored(), nlohmann::json({1, 1, 0}));
  EXPECT_EQ(host->barRuns, 1) << "a fresh clock for the turn";
  EXPECT_TRUE(host->input);
  EXPECT_TRUE(host->hudActive);
  EXPECT_EQ(page(), "");
  g.seconds(1.1);
  tap();
  // Stage 10 is also the first page of the Survival rules, where a release leads on to 11. Staying
  // at 10 shows that the end of the feedback does not slip into them.
  EXPECT_EQ(helper->executionStage, 10) << "the tutorial no longer listens";
  EXPECT_EQ(host->clocks, 0) << "Classic has no Survival clock";
}

// The tutorial takes no pause and ends none: a confirmation opened while a
// page shows keeps the game held when the part ends, until it is answered.
TEST_F(TutorialTest, APartEndingUnderAConfirmationLeavesTheGameHeld) {
  auto dialog = std::make_shared<modalDialouge>(*g.game, g.host);
  g.state->add(dialog);
  make(0);
  helper->executeHelp();
  g.seconds(1.6);
  tap();  // step 1 ends, step 2 begins
  g.seconds(1.6);
  tap();
  // Lets the stage 4 page finish fading in before the dialog opens, so that the tap below really
  // ends the intro instead of being ignored.
  g.seconds(1.1);
  dialog->showYesNoDialouge([] {}, [] {}, "Are you sure you want to Quit?", "Quit Game");
  // Both must hold or the test proves nothing: the intro has to be one tap from its end, and the
  // pause has to be the dialog's.
  ASSERT_EQ(helper->executionStage, 4);
  ASSERT_TRUE(keys::gamePaused.on());
  tap();  // the intro ends (Classic)
  EXPECT_EQ(helper->executionStage, 5);
  EXPECT_TRUE(keys::gamePaused.on()) << "the intro's end leaves the dialog's pause";
  dialog->hideDialouge();
  EXPECT_FALSE(keys::gamePaused.on());

  helper->hotToHelpMsg = "Wow! You are good!";
  helper->firstShotFeedbackScreen();
  g.seconds(1.6);
  // Taps through stages 6, 7 and 8, which leaves the last feedback page showing at stage 9.
  for (int page = 6; page < 9; ++page) {
    tap();
    g.seconds(1.1);
  }
  ASSERT_EQ(helper->executionStage, 9);
  dialog->showYesNoDialouge([] {}, [] {}, "Are you sure you want to restart?", "Restart Game");
  tap();  // the first-shot feedback ends
  EXPECT_EQ(helper->executionStage, 10);
  EXPECT_TRUE(keys::gamePaused.on()) << "the feedback's end leaves the dialog's pause";
  dialog->hideDialouge();
  EXPECT_FALSE(keys::gamePaused.on());
}

// In Survival the tap that ends the intro goes from stage 4 straight to 10, past play and feedback
// (5 to 9). The intro's flag is stored at that moment and the rules' flag only when their last
// page is tapped away, so the feedback's stays 0 throughout.
TEST_F(TutorialTest, SurvivalIntroLeadsIntoTheRulesAndStartsTheClock) {
  make(1);
  helper->executeHelp();
  g.seconds(1.6);
  tap();
  g.seconds(1.6);
  tap();
  EXPECT_EQ(page(),
            "Tap \"SHOOT\" when \"SHOT POWER GAUGE\" it at desired level.\rYou can alway re-adjust your aim before "
            "shooting.")
      << "no Classic line";
  g.seconds(1.1);
  tap();
  EXPECT_EQ(helper->executionStage, 10);
  EXPECT_EQ(stored(), nlohmann::json({1, 0, 0}));
  EXPECT_EQ(page(), "The Rules to Survive are simple.");
  EXPECT_TRUE(helper->contains(helper->_mask.get()));
  EXPECT_EQ(helper->_mask->alpha, howToHelper::kMaskAlpha) << "the mask stays up";
  EXPECT_FALSE(host->hudActive);
  EXPECT_FALSE(host->input);
  EXPECT_EQ(host->barPauses, 1);
  const char* pages[] = {
      "#1. Don't run out of chances\r#2. Don't pocket cue ball,ever\r#3. Don't pocket black,ever \rand most "
      "importantly ...",
      "#4. DON'T RUN OUT OF TIME",
      "Let's begin then shall we?",
  };
  g.seconds(1.1);
  // No waits between these taps: unlike the intro's pages, a rules page can be tapped away while
  // it fades in. They reach stages 11, 12 and 13, and the clock must still be at rest until the
  // fourth tap.
  for (const char* expected : pages) {
    tap();
    EXPECT_EQ(page(), expected);
  }
  EXPECT_EQ(host->clocks, 0);
  tap();
  EXPECT_EQ(helper->executionStage, 14);
  EXPECT_EQ(host->clocks, 1);
  EXPECT_TRUE(host->input);
  EXPECT_TRUE(host->hudActive);
  EXPECT_EQ(stored(), nlohmann::json({1, 0, 1}));
  EXPECT_EQ(page(), "");
  g.seconds(0.6);
  EXPECT_FALSE(helper->contains(helper->_mask.get())) << "faded out, then removed";
  tap();
  EXPECT_EQ(host->clocks, 1) << "later taps do nothing";
}

// Which releases move the Survival rules on: none until the first page is
// shown, then every one at once, even while the next page still fades in.
TEST_F(TutorialTest, SurvivalRulesAloneAnswerTapsOnceTheFirstPageIsShown) {
  make(1, {1, 0, 0});
  helper->surviveBoardRules1();
  // Started without the intro, the rules have no mask up yet, so the HUD stays active until the
  // mask has faded in. After an intro the mask is already there and the HUD is off from the start.
  EXPECT_TRUE(host->hudActive);
  g.seconds(0.6);
  EXPECT_FALSE(host->hudActive) << "inactive when the mask is in";
  tap();
  EXPECT_EQ(helper->executionStage, 10) << "the first page is still fading in";
  // Together with the 0.6 s above this makes about 1.1 s, enough for the mask and then the first
  // page. The same tap that did nothing before now moves on.
  g.seconds(0.5);
  struct Step {
    int stageAfter;
  } steps[] = {{11}, {12}, {13}, {14}};
  for (const auto& s : steps) {
    tap();  // one frame apart: each page is still fading in
    EXPECT_EQ(helper->executionStage, s.stageAfter);
  }
  EXPECT_EQ(host->clocks, 1);
  EXPECT_EQ(stored(), nlohmann::json({1, 0, 1}));
}

TEST_F(TutorialTest, IntroPagesIgnoreReleasesWhileFadingIn) {
  make(0);
  helper->executeHelp();
  g.seconds(1.6);
  tap();
  g.seconds(1.6);  // stage 3's page is shown
  tap();
  EXPECT_EQ(helper->executionStage, 4);
  // Comes one frame after the page changed and must be ignored, as must the one half a second
  // later. The tap that works falls about 1.1 s after the change.
  tap();
  g.seconds(0.5);
  tap();
  EXPECT_EQ(helper->executionStage, 4) << "the page is not in yet";
  g.seconds(0.6);
  tap();
  EXPECT_EQ(helper->executionStage, 5);
}

// The press and the release of one tap are judged apart. The press ends step 1 even under a
// half-faded mask, giving stage 2 and the HUD back, while the release starts step 2 only if the
// page was in.
TEST_F(TutorialTest, APressDuringTheFirstMaskFadeEndsStepOneAtOnce) {
  make(0);
  helper->executeHelp();
  g.seconds(0.2);
  tap();
  EXPECT_EQ(helper->executionStage, 2);
  EXPECT_TRUE(host->hudShown);
  EXPECT_FALSE(helper->contains(helper->_mask.get()));
  EXPECT_EQ(host->gaugePlays, 0) << "the page was not in: the release does not start step 2";
  g.seconds(0.5);
  EXPECT_EQ(page(), "Touch and move on board to aim your shot.") << "the fade's end still shows step 1's page";
  EXPECT_TRUE(helper->contains(helper->_cursor.get()));
  EXPECT_FALSE(helper->contains(helper->_mask.get()));
  // Aiming is switched off by step 2, which has not started, so the player can still aim while
  // step 1's page shows.
  EXPECT_TRUE(host->input);
  g.seconds(1.1);
  tap();
  EXPECT_EQ(host->gaugePlays, 1);
  EXPECT_FALSE(host->input);
}

// A player who touches the table while the first page is still fading in: the
// tutorial must go on with a later tap, not wait for a fade that was dropped.
TEST_F(TutorialTest, APressWhileTheFirstPageFadesInStillLetsALaterTapGoOn) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode ? "Survival" : "Classic");
    // Sets the flags back to zeros on each pass, so Survival begins with the intro unseen just as
    // Classic does.
    make(mode);
    helper->executeHelp();
    g.seconds(0.8);  // the mask is in, the page half faded in
    tap();
    EXPECT_EQ(helper->executionStage, 2);
    EXPECT_EQ(page(), "") << "the press takes the page away";
    EXPECT_EQ(host->gaugePlays, 0) << "released before the page was in";
    g.seconds(1.1);
    tap();
    EXPECT_EQ(host->gaugePlays, 1) << "a tap after the page's time starts step 2";
    g.seconds(1.1);
    EXPECT_EQ(helper->executionStage, 3);
    EXPECT_EQ(page(), "Watch the \"SHOT POWER GAUGE\".\r The more it's filled, stronger your shot will be.");
    // Takes the old helper off the state, or it would hear the next pass's taps alongside the new
    // one.
    g.state->remove(helper.get());
  }
}

TEST_F(TutorialTest, WithoutAPartDueTapsDoNothing) {
  make(1, {1, 1, 1});
  for (int i = 0; i < 3; ++i) {
    tap();
    // Waits out a page's fade between taps, so the taps cannot be passing unnoticed merely because
    // something was still fading in.
    g.seconds(1.1);
  }
  EXPECT_EQ(helper->executionStage, 0);
  EXPECT_TRUE(host->hudShown && host->hudActive && host->input);
  EXPECT_EQ(page(), "");
}

TEST(TutorialFlags, ReadFromTheDictionaryWithAnythingElseCountingAsNotSeen) {
  uitest::MainGame g{Edition::Device};
  struct Case {
    // Whole numbers and booleans both count as flags. A list that is too short leaves the rest
    // unseen: {1} gives intro seen, feedback and rules not. A string or null gives three times
    // unseen.
    nlohmann::json stored;
    bool intro, feedback, rules;
  } cases[] = {
      {{0, 0, 0}, false, false, false}, {{1, 0, 1}, true, false, true},   {{true, false, true}, true, false, true},
      {{1}, true, false, false},        {"damaged", false, false, false}, {nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    keys::showHowTo.set(c.stored);
    EXPECT_EQ(howToHelper::seen(howToHelper::intro), c.intro) << c.stored;
    EXPECT_EQ(howToHelper::seen(howToHelper::firstShotFeedback), c.feedback) << c.stored;
    EXPECT_EQ(howToHelper::seen(howToHelper::survivalRules), c.rules) << c.stored;
  }
}

// A second row for a stage would never run: the walk takes the first.
TEST(TutorialSteps, EveryStartAndStageHasOneStepAtMost) {
  std::map<std::pair<howTo::trigger, int>, int> rows;
  // A missing key starts at 0, so each count is the number of rows sharing one trigger and stage.
  for (const howTo::step& s : howTo::steps()) ++rows[{s.by, s.at}];
  for (const auto& [key, count] : rows) EXPECT_EQ(count, 1) << "trigger " << int(key.first) << " at " << key.second;
  // Each part needs a step for its start trigger, looked up here without naming a stage; with
  // none, the part could not begin.
  for (howTo::trigger start : {howTo::trigger::introStart, howTo::trigger::feedbackStart, howTo::trigger::rulesStart})
    EXPECT_NE(howTo::stepFor(start), nullptr);
  // Where the tutorial waits without a step: before a part, and while playing.
  for (int stage : {0, 1, 5}) EXPECT_EQ(howTo::stepFor(howTo::trigger::release, stage), nullptr) << stage;
}

}  // namespace
