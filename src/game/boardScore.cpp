/*
 * Points flow from `anlyzeScore` into `shotScore`, through the pop-up texts, and into `totalScore`
 * when `updateTotalScore` closes the shot. A foul overwrites `shotScore` and blocks further points
 * until `resetShotScore`, which runs when the clearing tween ends. The numbers change at once and
 * tweens let the texts catch up, so the fields, not the texts, hold the score. `countTween_` and
 * `colorTween_` are kept because a later step may have to stop them before it writes to the same
 * text.
 */
#include "game/boardScore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "fw/Game.h"
#include "shell/EventNames.h"
#include "shell/Keys.h"
#include "table/contactRecord.h"
#include "table/gameContext.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"
#include "ui/gameStats.h"

namespace {

// Where the pop-up lines go, per edition.
struct popGeometry {
  double slideX;        // ball count, combo, foul lines and the time line of a single ball
  double timeBesideX;   // the time line when two or more balls have scored
  double clearReasonX;  // the reason line's clear after a pop
  double noPopTitleX;   // the title's clear when nothing popped
};
constexpr popGeometry kWeb{250, 380, 200, 200};
constexpr popGeometry kDevice{100, 190, 50, 100};

constexpr double kPopY = 50, kPopSize = 50;

// Rounds down before converting: 28.57 reads "28" and -0.5 reads "-1", where the cast alone would
// cut towards zero.
std::string whole(double n) { return std::to_string(static_cast<long long>(std::floor(n))); }

// The number a counting text shows; an empty text counts as 0.
double shownNumber(const fw::Text& text) { return text.text.empty() ? 0 : std::strtod(text.text.c_str(), nullptr); }

// The text itself is the tween's state: a count starts from the number on show, so one that
// replaces another goes on from there instead of jumping. The getter and setter hold a plain
// pointer, which does not keep the text alive.
tween::Property counting(const fw::TextPtr& text) {
  fw::Text* t = text.get();
  return tween::wholeNumber(
      "text", [t] { return shownNumber(*t); }, [t](long long n) { t->text = std::to_string(n); });
}

// A colour tweened as one number: whatever the ease passes through is
// clamped to a 32-bit value.
tween::Property colorOf(const fw::TextPtr& text) {
  // An elastic ease overshoots its ends, and converting a double outside an unsigned type's range
  // is undefined in C++, so the setter has to clamp first.
  fw::Text* t = text.get();
  return {"color", [t] { return double(t->color); },
          [t](double v) { t->color = core::ARGB(std::clamp(v, 0.0, double(std::numeric_limits<core::ARGB>::max()))); }};
}

// The six pop-up texts in drawing order: shot score, ball count, time,
// combo, foul title, foul reason.
struct popText {
  double x, y, width, size;
  core::ARGB color;
};
using popTexts = std::array<popText, 6>;
// The x values are only starting places. `resetShotScore` does not put x back, so the web ball
// count slides from 300 to 250 in the first shot and starts from wherever the last tween left it
// after that.
constexpr popTexts kWebPops{{{50, 10, 200, 18, 0xFFFCFF00},
                             {300, 53, 200, 12, 0xFFFFFFC2},
                             {300, 53, 200, 12, 0xFFFFFFC2},
                             {300, 67, 500, 14, 0xFFACFCFF},
                             {200, 53, 500, 18, 0xFFFFD200},
                             {200, 75, 500, 14, 0xFFFFF2B5}}};
constexpr popTexts kDevicePops{{{0, 10, 100, 18, 0xFFFCFF00},
                                {50, 53, 200, 12, 0xFFFFFFC2},
                                {50, 53, 200, 12, 0xFFFFFFC2},
                                {50, 67, 500, 14, 0xFFACFCFF},
                                {50, 53, 500, 18, 0xFFFFD200},
                                {50, 75, 500, 14, 0xFFFFF2B5}}};
constexpr core::ARGB kPopShadow = 0xFF333333;

const popGeometry& geometry() { return ui::onDevice() ? kDevice : kWeb; }

}  // namespace

// The ball list is shared with the context, so `ballsLeft` sees the table as it is at each call.
// `highScore` only fills the field behind the accessors; the best score on the panel is read from
// the keys.
boardScore::boardScore(fw::Game& game, gameContext& context, double _ballScore, double _totalScore, double highScore,
                       double comboMultiplier, double sequenceMultiplier)
    : ballScore(_ballScore),
      totalScore(_totalScore),
      game_(game),
      balls_(context.balls),
      highScore_(highScore),
      comboMultiplier_(comboMultiplier),
      sequenceMultiplier_(sequenceMultiplier),
      web_(!ui::onDevice()) {
  const bool smooth = keys::antialiasing.get();
  const bool pops = keys::hints.get();
  if (web_) {
    buildWebTexts(smooth, pops);
  } else {
    buildDeviceTexts(smooth, pops);
  }
  listener_.addDispatcher(context.contacts(), events::handlePocketed,
                          [this](const DispatchedEvent& e) { pocketBall(e); });
}

fw::TextPtr boardScore::addText(double x, double y, double width, const std::string& words, double size,
                                core::ARGB color, gfx::Align align, bool smooth, core::ARGB shadow) {
  fw::TextPtr text = ui::makeText(game_.textRenderer(), x, y, width, words, size, color, align);
  text->antialiasing = smooth;
  text->shadow = shadow;
  add(text);
  return text;
}

namespace {

// `rows[i]` fills the i-th member listed in `texts`, so the two orders must match. With hints off
// the texts still exist but are invisible, so the scoring and tween steps need no check of their
// own.
void buildPopTexts(gfx::TextRenderer& fonts, boardScore& panel, const popTexts& rows, bool smooth, bool pops) {
  fw::TextPtr* texts[] = {&panel.shotScoreSprite,  &panel.ballcountSprite, &panel.timeScroeSprite,
                          &panel.comboScroeSprite, &panel.foulTitleSprite, &panel.foulMsgSprite};
  for (size_t i = 0; i < rows.size(); ++i) {
    const popText& row = rows[i];
    // Only the shot score is right-aligned: its box ends where the lines slide to.
    const gfx::Align align = i == 0 ? gfx::Align::Right : gfx::Align::Left;
    fw::TextPtr text = ui::makeText(fonts, row.x, row.y, row.width, "", row.size, row.color, align);
    text->antialiasing = smooth;
    text->shadow = kPopShadow;
    text->visible = pops;
    panel.add(text);
    *texts[i] = text;
  }
}

}  // namespace

void boardScore::buildWebTexts(bool smooth, bool pops) {
  using gfx::Align;
  // A throwaway text supplies the default font size for the two captions.
  const double defaultSize = fw::Text(game_.textRenderer(), 0, 0, 0).size;
  addText(230, 10, 100, "Total Score", defaultSize, 0xFFFFFFFF, Align::Left, smooth);
  totalScoreSprite = addText(230, 20, 100, "0", 16, kTotalColor, Align::Left, smooth);
  addText(300, 10, 100, "Personal Best", defaultSize, 0xFFCCCCCC, Align::Left, smooth);
  personalBestScoreSprite = addText(300, 20, 100, whole(keys::highScore.get()), 16, 0xFFCCCCCC, Align::Left, smooth);
  personalBestScoreSprite->alpha = 0.5;
  buildPopTexts(game_.textRenderer(), *this, kWebPops, smooth, pops);
}

void boardScore::buildDeviceTexts(bool smooth, bool pops) {
  using gfx::Align;
  // Both sets of bar texts are made in either mode and only their visibility differs.
  // `totalScoreSprite` must exist in Survival too, because `update` colours it without a null
  // check.
  const bool survival = keys::boardMode.get() == 1;
  const auto classicOnly = [&](const fw::TextPtr& t) { t->visible = !survival; };
  const auto survivalOnly = [&](const fw::TextPtr& t) { t->visible = survival; };
  // Each value sits at its own place on the bar, unless our font draws its label
  // past that place: then it follows the label, so "Pocketed:" never reads "Pocketed0".
  const auto valueAfter = [&](const fw::TextPtr& label, double x, const std::string& words,
                              core::ARGB color = kTotalColor) {
    // A label at 30 that measures 60 ends at 30 + 60 + 4 = 94, so a value meant for 80 moves to
    // 94. If it measured 40, it would end at 74 and the value would stay at 80.
    const double labelEnd = label->x + label->measure().x + kLabelGap;
    return addText(std::max(x, labelEnd), 10, 100, words, 18, color, Align::Left, smooth);
  };
  const fw::TextPtr scoreLabel = addText(30, 10, 100, "Score:", 18, 0xFFFFFFFF, Align::Left, smooth);
  classicOnly(scoreLabel);
  totalScoreSprite = valueAfter(scoreLabel, 80, "0");
  classicOnly(totalScoreSprite);
  const fw::TextPtr bestLabel = addText(380, 10, 100, "Personal HI:", 18, 0xFF555555, Align::Left, smooth);
  const keys::Number& best = survival ? keys::highScoreSurvival : keys::highScore;
  personalBestScoreSprite = valueAfter(bestLabel, 470, whole(best.get()), 0xFF555555);
  const fw::TextPtr chanceLabel = addText(30, 10, 100, "Chance:", 18, 0xFFCCCCCC, Align::Left, smooth);
  survivalOnly(chanceLabel);
  chance = valueAfter(chanceLabel, 95, whole(keys::survivalInitialChance.get()));
  survivalOnly(chance);
  const fw::TextPtr pocketedLabel = addText(150, 10, 100, "Pocketed:", 18, 0xFFCCCCCC, Align::Left, smooth);
  survivalOnly(pocketedLabel);
  ballPocketed = valueAfter(pocketedLabel, 225, "0");
  survivalOnly(ballPocketed);
  buildPopTexts(game_.textRenderer(), *this, kDevicePops, smooth, pops);
}

double boardScore::ballsLeft() const { return double(balls_->size()); }

// The number travels as the dispatcher's parameter, so it must be set before the event goes out.
void boardScore::raise(int number) {
  dispatcher.setParam(number);
  dispatcher.dispatch(kAchievementEvent);
}

void boardScore::slideIn(const fw::TextPtr& text, double toX, double seconds) {
  game_.tweens().to(tween::Target::of(text),
                    {{tween::number("x", text->x), toX}, {tween::number("alpha", text->alpha), 1.0}},
                    {.duration = seconds, .ease = tween::Ease::ElasticOut});
}

// An empty `done` is passed on as null rather than wrapped, since calling an empty std::function
// throws.
void boardScore::fadeTo(const fw::TextPtr& text, double toX, double seconds, double delay, std::function<void()> done) {
  game_.tweens().to(tween::Target::of(text),
                    {{tween::number("x", text->x), toX}, {tween::number("alpha", text->alpha), 0.0}},
                    {.duration = seconds,
                     .delay = delay,
                     .ease = tween::Ease::ElasticIn,
                     .onComplete = done ? life_.guard(std::move(done)) : nullptr});
}

// The growth to `kPopSize` is more than decoration: `clearDisplayShotScore` reads the size to tell
// whether the pop has finished.
void boardScore::popShotScore() {
  tween::Manager& tweens = game_.tweens();
  const fw::TextPtr& s = shotScoreSprite;
  tweens.to(tween::Target::of(s), {{tween::number("y", s->y), kPopY}, {tween::number("size", s->size), kPopSize}},
            {.duration = 1, .ease = tween::Ease::ElasticOut});
  // The new count replaces the last ball's, also one that has not started yet.
  countTween_.kill();
  // If a second ball falls while the text shows 30 of 50, the new count runs from 30 to the new
  // `shotScore`.
  countTween_ =
      tweens.to(tween::Target::of(s), {{counting(s), shotScore}}, {.duration = 0.3, .ease = tween::Ease::QuadIn});
}

// A ball is worth more the later it falls in the shot. With 50 per ball, the second ball, a time
// bonus of 2, 10 balls left and a combo bonus of 1, it adds floor(100 + 20 + 10) = 130. The ball
// list must not be empty here, because its size is a divisor. After a foul neither points nor
// count grow, but the pop-up still runs and shows the penalty.
void boardScore::anlyzeScore(const DispatchedEvent&) {
  if (!_foulShot) {
    ballCount += 1;
    const double n = ballsLeft();
    shotScore += std::floor(ballScore * ballCount + 100 * _timeBonus / n + 10 * _comboBonus);
  }
  displayShotScore();
}

void boardScore::displayShotScore() {
  const popGeometry& at = geometry();
  // The web raises 1 from the second ball of a shot, the device from the third.
  if (ballCount > 1) {
    ballcountSprite->text = whole(ballCount) + " balls pocketed,";
    slideIn(ballcountSprite, at.slideX);
    if (web_) raise(1);
  }
  if (!web_ && ballCount > 2) raise(1);
  if (_timeBonus != 0) {
    // This share is rounded down by itself, for display only: a bonus of 2 with 7 balls left shows
    // 28, while `anlyzeScore` rounds the whole sum.
    const std::string timePart = whole(100 * _timeBonus / ballsLeft());
    timeScroeSprite->text = (web_ ? "time score :" : "time score: ") + timePart;
    slideIn(timeScroeSprite, ballCount > 1 ? at.timeBesideX : at.slideX);
  }
  if (!_foulShot && _comboBonus != 0) {
    // A bonus of 1 reads "Combo 2X". The web thresholds add up, so a multiplier of 9 raises 2, 4
    // and 7 in one call. The font grows with each call, 14 to 16 to 18, until `resetShotScore`
    // finds the combo bonus at 0.
    const double multiplier = _comboBonus + 1;
    comboScroeSprite->text = "Combo " + whole(multiplier) + "X";
    comboScroeSprite->size += 2;
    slideIn(comboScroeSprite, at.slideX);
    if (web_) {
      if (multiplier > 2) raise(2);
      if (multiplier > 6) raise(4);
      if (multiplier > 8) raise(7);
    } else if (keys::boardMode.get() == 0 && multiplier > 8) {
      raise(4);
    }
  }
  popShotScore();
}

// The penalty is assigned, not added: points earned earlier in the shot are lost, and a second
// foul in the same shot still leaves -10, not -20. `foul` only picks the title; scoring is blocked
// either way. The combo and time bonuses are left for the caller to clear.
void boardScore::foulShotScore(const std::string& reason, bool foul) {
  _foulShot = true;
  shotScore = _foulShotScore;
  // A ball's count still running would write its points over the penalty.
  countTween_.kill();
  shotScoreSprite->text = whole(shotScore);
  foulTitleSprite->text = foul ? "FOUL!!!" : "ooops";
  foulMsgSprite->text = reason;
  const popGeometry& at = geometry();
  tween::Manager& tweens = game_.tweens();
  const auto hide = [&](const fw::TextPtr& t, double seconds) {
    tweens.to(tween::Target::of(t), {{tween::number("x", t->x), at.slideX}, {tween::number("alpha", t->alpha), 0.0}},
              {.duration = seconds, .ease = tween::Ease::ElasticOut});
  };
  hide(timeScroeSprite, 0.2);
  hide(ballcountSprite, 0.3);
  hide(comboScroeSprite, 0.4);
  slideIn(foulTitleSprite, at.slideX, 0.5);
  slideIn(foulMsgSprite, at.slideX, 0.6);
  const fw::TextPtr& s = shotScoreSprite;
  tweens.to(tween::Target::of(s), {{tween::number("y", s->y), kPopY}, {tween::number("size", s->size), kPopSize}},
            {.duration = 1, .ease = tween::Ease::ElasticOut});
  colorTween_ = tweens.to(tween::Target::of(s), {{colorOf(s), double(_negativeColor)}},
                          {.duration = 0.3, .ease = tween::Ease::ElasticIn});
}

// `shotScore` keeps its value; the flag makes `updateTotalScore` leave it out of the total and
// holds until `resetShotScore`.
void boardScore::cancelShotScore() {
  cancelScore = true;
  // A foul's colour tween still running must not paint over it.
  colorTween_.kill();
  shotScoreSprite->color = kCancelledColor;
}

// With a total of 5 and a shot of -10, the device ends at 0 and the web at -5. The shot must be
// added before the clearing starts, because that ends by zeroing `shotScore`.
void boardScore::updateTotalScore(std::function<void()> callback) {
  if (!cancelScore) totalScore += shotScore;
  if (!web_ && totalScore < 0) totalScore = 0;
  game_.tweens().to(
      tween::Target::of(totalScoreSprite), {{counting(totalScoreSprite), totalScore}},
      {.duration = 0.3, .delay = 0.4, .onComplete = callback ? life_.guard(std::move(callback)) : nullptr});
  clearDisplayShotScore();
}

void boardScore::clearDisplayShotScore() {
  const popGeometry& at = geometry();
  // The exact comparison relies on a finished pop resting at `kPopSize`. A pop still in motion
  // counts as not popped and takes the delayed path, which leaves a late foul readable for another
  // second. The reset therefore comes after 0.5 s or 1.5 s.
  const bool popped = shotScoreSprite->size == kPopSize;
  for (const fw::TextPtr& t : {ballcountSprite, timeScroeSprite, comboScroeSprite}) fadeTo(t, at.slideX, 0.5);
  const fw::TextPtr& s = shotScoreSprite;
  const auto reset = [this] { resetShotScore(); };
  if (popped) {
    fadeTo(foulTitleSprite, at.slideX, 0.5);
    fadeTo(foulMsgSprite, at.clearReasonX, 0.5);
    game_.tweens().to(tween::Target::of(s),
                      {{tween::number("y", s->y), 10.0},
                       {tween::number("size", s->size), 20.0},
                       {tween::number("alpha", s->alpha), 0.0}},
                      {.duration = 0.5, .ease = tween::Ease::ElasticIn, .onComplete = life_.guard(reset)});
  } else {
    // A late foul's reason stays up until the reset empties it.
    fadeTo(foulTitleSprite, at.noPopTitleX, 0.5, 1);
    game_.tweens().to(tween::Target::of(s),
                      {{tween::number("y", s->y), 30.0},
                       {tween::number("size", s->size), 20.0},
                       {tween::number("alpha", s->alpha), 0.0}},
                      {.duration = 0.5, .delay = 1, .ease = tween::Ease::ElasticIn, .onComplete = life_.guard(reset)});
  }
}

// Emptying the shot score also makes the next count start from 0. Its y and size stay where the
// clearing tween left them, so later pops start from there.
void boardScore::resetShotScore() {
  for (const fw::TextPtr& t :
       {shotScoreSprite, ballcountSprite, timeScroeSprite, comboScroeSprite, foulTitleSprite, foulMsgSprite}) {
    t->text.clear();
    t->alpha = 1;
  }
  shotScoreSprite->color = _positiveColor;
  shotScore = 0;
  ballCount = 0;
  cancelScore = false;
  _foulShot = false;
  if (_comboBonus == 0) comboScroeSprite->size = kComboSize;
}

// Changes the numbers only; the texts, `cancelScore` and `_foulShot` stay as they are.
void boardScore::resetAllScores() {
  totalScore = 0;
  shotScore = 0;
  ballCount = 0;
}

// `chance` is null in the web edition, whose builder does not make it.
void boardScore::updateChance(const gameStats& stats) {
  if (chance) chance->text = std::to_string(stats.getChance());
}

void boardScore::updateBallPocketed(const gameStats& stats) {
  if (ballPocketed) ballPocketed->text = std::to_string(stats.getBallPocketed());
}

// The colour follows `totalScore`, not the number on show, so it can turn red while the text is
// still counting down. During a pause it keeps its last value.
void boardScore::update(fw::Frame& frame) {
  fw::Group::update(frame);
  if (!ui::gamePaused()) totalScoreSprite->color = totalScore < 0 ? kBelowZeroColor : kTotalColor;
}
