/*
 * Holds the tutorial's script as a table and finds entries in it; nothing is carried out here. A
 * step says what triggers it, at which stage, which acts to apply, how mask and pointer move,
 * which page to show and which stage comes next. The walker looks a step up, applies it and uses
 * the new stage for the next lookup, so the order of the tutorial lies in the `at`, `stage` and
 * `next` values and not in the order of the entries.
 */
#include "game/howToPages.h"

#include <algorithm>

namespace howTo {

namespace {

using enum act;
using shown = pointerPath::shown;
using motion = pointerPath::motion;

// The time for one way; the sweep goes back and forth, so a round trip takes 3 s.
constexpr double kSweepSeconds = 1.5;
// Along the time bar, from its left end.
constexpr pointerPath kAlongTheTimeBar{.visibility = shown::add,
                                       .placedAt = core::Vec2{40, 4},
                                       .then = motion::sweepX,
                                       .to = {600, 0},
                                       .seconds = kSweepSeconds};

// Works on its own copy, so `kAlongTheTimeBar` keeps its value: the step at stage 8 gets the path
// with a stop in front, the one at stage 11 gets it as it stands.
constexpr pointerPath stoppedFirst(pointerPath p) {
  p.stop = true;
  return p;
}

// In Classic the stages run 1 to 5, where no tap finds a step, and the feedback takes them from 5
// to 10. In Survival the step at 4 turns off to the rules, which run from 10 to 14. Both parts use
// stage 10, so the feedback's last step needs `tapsUnheard`: otherwise the next release would open
// the rules' second page.
std::vector<step> table() {
  // Switches are applied in the order listed, and the order can matter. At stage 4 `introSeen`
  // stands before `rulesInSurvival`, so the intro is saved in both modes, while everything after
  // it is applied in Classic alone.
  return {
      // ---- the intro ----
      {.name = "executeHelp, executeState1",
       .by = trigger::introStart,
       .switches = {hudHidden, freshTap},
       .stage = 1,
       .maskMove = mask::first,
       // Input stays on: the touch that ends this page also aims.
       .pointer = {.visibility = shown::add, .then = motion::circle},
       .page = "Touch and move on board to aim your shot.",
       .whenShown = hudInactive},
      // The page's fades run on: their end opens the tap that starts the
      // next step, even when the press came while the page was fading in.
      {.name = "clearStage1",
       .by = trigger::press,
       .at = 1,
       .switches = {pointerOff, textsOff, maskOff, pointerStopped, hudShown},
       .next = 2},
      {.name = "executeState2, execute2b",
       .by = trigger::release,
       .at = 2,
       .switches = {hudInactive, freshTap, inputOff, shootShown, gaugeFromLowest},
       .maskMove = mask::first,
       .pointer = {.stop = true,
                   .visibility = shown::add,
                   .glideTo = core::Vec2{190, 205},
                   .then = motion::sweepX,
                   .to = {400, 0},
                   .seconds = kSweepSeconds},
       .page = "Watch the \"SHOT POWER GAUGE\".\r The more it's filled, stronger your shot will be.",
       .next = 3},
      // The pointer rocks over the SHOOT button.
      {.name = "executeState3",
       .by = trigger::release,
       .at = 3,
       .switches = {freshTap},
       .pointer =
           {.stop = true, .glideTo = core::Vec2{160, 215}, .then = motion::rock, .to = {140, 205}, .seconds = 0.2},
       .page = "Tap \"SHOOT\" when \"SHOT POWER GAUGE\" it at desired level.\rYou can alway re-adjust your aim before "
               "shooting.",
       .classicLine = "\r Let's try it now.",
       .next = 4},
      // Classic: play; the gauge runs on from step 2, so the player may shoot at once.
      {.name = "executeState4",
       .by = trigger::release,
       .at = 4,
       .switches = {introSeen, rulesInSurvival, hudActive, freshTap, pointerOff, pageOff, maskOff, pointerStopped,
                    inputOn, shootActive},
       .next = 5},

      // ---- the first-shot feedback (Classic) ----
      {.name = "firstShotFeedbackScreen, executeState5, execute5b",
       .by = trigger::feedbackStart,
       .switches = {remarkTaken, timeBarPaused, hudInactive, inputOff},
       .stage = 5,
       .maskMove = mask::first,
       .page = kHeldText,
       .next = 6},
      {.name = "executeState6",
       .by = trigger::release,
       .at = 6,
       .switches = {freshTap},
       .pointer = {.stop = true},
       .page = "FYI, you can tweak your experience from Setting menu.\rLike you can touch cue instead of board to "
               "aim\ror set to see these helps again. ",
       .next = 7},
      {.name = "executeState7",
       .by = trigger::release,
       .at = 7,
       .switches = {freshTap},
       .pointer = {.stop = true},
       .page = "And one last tips! ",
       .next = 8},
      {.name = "executeState8",
       .by = trigger::release,
       .at = 8,
       .switches = {freshTap},
       .pointer = stoppedFirst(kAlongTheTimeBar),
       .page = "To score a little extra, try to make your shot before the timebar runs out.\r.............Have a nice "
               "one.............",
       .next = 9},
      {.name = "executeState9",
       .by = trigger::release,
       .at = 9,
       .switches = {hudActive, freshTap, pointerStopped, pointerOff, pageOff, maskOff, inputOn, tapsUnheard, timeBarRun,
                    feedbackSeen},
       .next = 10},

      // ---- the Survival rules ----
      {.name = "surviveBoardRules1",
       .by = trigger::rulesStart,
       .switches = {timeBarPaused, freshTap, inputOff},
       .maskMove = mask::behind,
       .whenMaskIn = hudInactive,
       .pointer = {.stop = true, .visibility = shown::remove},
       .page = "The Rules to Survive are simple.",
       .next = 10},
      // These pages keep `transitOk`: once the first is shown, each release moves on.
      {.name = "executeState10",
       .by = trigger::release,
       .at = 10,
       .page = "#1. Don't run out of chances\r#2. Don't pocket cue ball,ever\r#3. Don't pocket black,ever \rand "
               "most importantly ...",
       .next = 11},
      {.name = "executeState11",
       .by = trigger::release,
       .at = 11,
       .pointer = kAlongTheTimeBar,
       .page = "#4. DON'T RUN OUT OF TIME",
       .next = 12},
      {.name = "executeState12",
       .by = trigger::release,
       .at = 12,
       .pointer = {.stop = true, .visibility = shown::remove},
       .page = "Let's begin then shall we?",
       .next = 13},
      {.name = "executeState13",
       .by = trigger::release,
       .at = 13,
       .switches = {hudActive, pointerOff, pageOff, maskFadedOut, inputOn, survivalClock, rulesSeen},
       .next = 14},
      // Every later release lands here and does nothing.
      {.name = "executeState14", .by = trigger::release, .at = 14},
  };
}

}  // namespace

const std::vector<step>& steps() {
  // Built on the first call and never changed afterwards, so a pointer to a step stays valid while
  // the walker waits for a fade.
  static const std::vector<step> all = table();
  return all;
}

const step* stepFor(trigger by, int at) {
  // Only taps depend on the stage; a start trigger finds its step whatever `at` is passed.
  const bool staged = by == trigger::press || by == trigger::release;
  const auto& all = steps();
  // The first match wins, so a second entry with the same trigger and stage would never be
  // reached. A release at 6 finds "executeState6"; a release at 5 finds nothing and gives null,
  // which the caller has to check.
  auto it = std::find_if(all.begin(), all.end(), [&](const step& s) { return s.by == by && (!staged || s.at == at); });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace howTo
