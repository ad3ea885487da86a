#pragma once
// The first-game tutorial's steps as a table (howToPages.cpp): what each
// switches on the board and on the overlay, the mask, the pointer's path, the
// page it sets and the stage it leaves the tutorial at. `howToHelper` walks it:
// a board starts a part, and the press at stage 1 or the release on a fully
// shown page runs the step listed for that stage.
#include <optional>
#include <vector>

#include "core/Geometry.h"

namespace howTo {

// What runs a step.
enum class trigger { introStart, feedbackStart, rulesStart, press, release };

// What a step switches, in the order it lists them.
enum class act {
  hudHidden,  // the quit and restart buttons and the mute sign
  hudShown,
  hudInactive,
  hudActive,
  inputOff,  // the shot input's `inputModeON`
  inputOn,
  shootShown,
  shootActive,
  gaugeFromLowest,  // the power gauge's sweep restarted
  timeBarPaused,
  timeBarRun,     // a fresh clock for the turn
  survivalClock,  // Survival's 30-second turn
  freshTap,       // clears `transitOk`: a release while the next page fades in is ignored
  pointerOff,
  pointerStopped,  // its endless movement ends
  pageOff,         // the texts leave and their fades are dropped
  textsOff,        // the texts leave; their fades run on and still open the next tap
  maskOff,
  maskFadedOut,  // to alpha 0, then off
  remarkTaken,   // the first shot's remark becomes the page's text
  tapsUnheard,   // presses and releases are no longer listened to
  introSeen,     // the part's flag in `showHowTo` set and stored
  feedbackSeen,
  rulesSeen,
  rulesInSurvival,  // Survival: the rules start at once, in place of the switches after this one
};

enum class mask {
  none,
  first,   // fades in; the pointer and the page follow once it is in
  behind,  // fades in under the page, unless it stands at its alpha already
};

// The pointer while a page shows: its last movement stopped or not, added or
// taken off, placed, then an optional glide and one endless movement.
struct pointerPath {
  enum class shown { keep, add, remove };
  enum class motion { none, circle, sweepX, rock };
  bool stop = false;
  shown visibility = shown::keep;
  std::optional<core::Vec2> placedAt{};
  std::optional<core::Vec2> glideTo{};  // over kGlideSeconds, then `then`
  motion then = motion::none;
  core::Vec2 to{};     // sweepX: the x swept to and back; rock: the point rocked to and back
  double seconds = 0;  // each way
};
inline constexpr double kGlideSeconds = 0.5;

// The page keeps the text the overlay's title holds (the first shot's remark).
inline constexpr char kHeldText[] = "(the remark)";

struct step {
  const char* name = "";  // the step functions of the tutorial's design this row stands for
  trigger by = trigger::release;
  int at = 0;  // press or release: the `executionStage` it answers
  std::vector<act> switches{};
  std::optional<int> stage{};  // `executionStage` once switched (while the mask fades in)
  mask maskMove = mask::none;
  std::optional<act> whenMaskIn{};
  pointerPath pointer{};
  const char* page = nullptr;         // none
  const char* classicLine = nullptr;  // added to the page in Classic
  std::optional<act> whenShown{};     // once the page is fully shown
  std::optional<int> next{};          // `executionStage` once the page is set (or the switches done)
};

// Every step, in the order a first Classic and a first Survival game meet them.
const std::vector<step>& steps();
// The step `by` runs (at that stage), or null.
const step* stepFor(trigger by, int at = 0);

}  // namespace howTo
