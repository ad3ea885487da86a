/*
 * Walks the tutorial as a small state machine whose steps are data. An entry point or a tap looks
 * up a step by trigger and `executionStage`, and run() carries it out: switches, stage, mask, then
 * pointer and page. Each page opens `transitOk` when its fades end, and a release moves on only
 * while that is set. Whatever touches the board goes through `_parent`. The stage listeners hold a
 * bare `this`, so they must be removed before the helper goes.
 */
#include "game/howToHelper.h"

#include <cmath>
#include <numbers>

#include "core/Log.h"
#include "fw/Game.h"
#include "rt/Stage.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"

namespace {

constexpr core::ARGB kTitleColor = 0xFFFFF000;
constexpr core::ARGB kInfoColor = 0xFFFFFFFF;
constexpr double kCircleX = 320, kCircleY = 188, kCircleRadius = 30, kCircleSeconds = 2;

// The stored list, always three 0/1 entries.
nlohmann::json howToList() {
  const nlohmann::json stored = keys::showHowTo.get();
  nlohmann::json list = nlohmann::json::array({0, 0, 0});
  if (!stored.is_array()) return list;
  // Entries that are missing or of another type stay 0, and those past the third are ignored:
  // [true, 2.5, "x", 1] becomes [1, 1, 0].
  for (std::size_t i = 0; i < 3 && i < stored.size(); ++i) {
    if (stored[i].is_number()) list[i] = stored[i].get<double>() != 0 ? 1 : 0;
    if (stored[i].is_boolean()) list[i] = stored[i].get<bool>() ? 1 : 0;
  }
  return list;
}

}  // namespace

bool howToHelper::seen(part p) { return howToList()[std::size_t(p)] == 1; }

howToHelper::howToHelper(fw::Game& game, std::unique_ptr<tutorialHost> parent)
    : _parent(std::move(parent)), so(game.store().getLocal(storeKeys::storeName)), game_(game) {
  _cursor = std::make_shared<fw::Sprite>();
  _cursor->loadGraphic(game.assets().texture("cursor.png"));
  _mask = std::make_shared<fw::Sprite>();
  _mask->makeGraphic(game.canvasWidth(), game.canvasHeight(), 0xFF000000);
  _mask->alpha = kMaskAlpha;
  _titleText = ui::makeText(game.textRenderer(), 0, 100, 640, "", 16, kTitleColor, gfx::Align::Center);
  _infoText = ui::makeText(game.textRenderer(), 0, 280, 640, "Tap to continue.", 12, kInfoColor, gfx::Align::Center);

  // The key is made from the object's address, so two helpers alive at once can't remove each
  // other's listeners.
  listenerKey_ = "howToHelper@" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  stage_ = &game.stage();
  // `stage_` is a bare pointer; this weak one tells whether the display still exists and is tested
  // before the stage is touched again.
  displayAlive_ = game.gameObject();
  stage_->addEventListener(rt::EventType::MouseDown, listenerKey_, [this](const rt::Event& e) { mouseDownEvent(e); });
}

howToHelper::~howToHelper() { unsubscribeAll(); }

tween::Manager& howToHelper::tweens() { return game_.tweens(); }

bool howToHelper::classic() const { return !keys::boardMode.on(); }

// ---- building blocks ----

void howToHelper::setPage(const std::string& text, std::function<void()> whenShown) {
  // The last page's fades are dropped: only this page's end may open the next tap.
  titleFade_.kill();
  infoFade_.kill();
  _titleText->text = text;
  _titleText->alpha = 0;
  _infoText->alpha = 0;
  add(_titleText);
  add(_infoText);
  // The two fades run one after the other, 0.5 s each, so a page accepts its tap about a second
  // after it starts to show.
  auto info = life_.guard([this, whenShown = std::move(whenShown)] {
    infoFade_ = tweens().to(tween::Target::of(_infoText), {{tween::number("alpha", _infoText->alpha), 1.0}},
                            {.duration = kFadeSeconds, .onComplete = life_.guard([this, whenShown] {
                               transitOk = true;
                               if (whenShown) whenShown();
                             })});
  });
  titleFade_ = tweens().to(tween::Target::of(_titleText), {{tween::number("alpha", _titleText->alpha), 1.0}},
                           {.duration = kFadeSeconds, .onComplete = info});
}

// Killing the fades means a page taken down early never opens `transitOk`. The `textsOff` act also
// removes the texts but lets the fades run to their end.
void howToHelper::removePage() {
  titleFade_.kill();
  infoFade_.kill();
  remove(_titleText.get());
  remove(_infoText.get());
}

void howToHelper::fadeMaskIn(std::function<void()> then) {
  maskFade_.kill();
  _mask->alpha = 0;
  add(_mask);
  maskFade_ = tweens().to(tween::Target::of(_mask), {{tween::number("alpha", _mask->alpha), kMaskAlpha}},
                          {.duration = kFadeSeconds, .onComplete = life_.guard(std::move(then))});
}

void howToHelper::addCursor() { add(_cursor); }

void howToHelper::removeCursor() { remove(_cursor.get()); }

// The glide and the endless motions all keep their handle in `_tween`, so this one call ends
// whichever was started last.
void howToHelper::stopCursor() { _tween.kill(); }

void howToHelper::cursorTo(double x, double y, double seconds, std::function<void()> then) {
  _tween = tweens().to(tween::Target::of(_cursor),
                       {{tween::number("x", _cursor->x), x}, {tween::number("y", _cursor->y), y}},
                       {.duration = seconds, .onComplete = life_.guard(std::move(then))});
}

void howToHelper::sweepCursorX(double toX, double seconds) {
  _tween = tweens().to(tween::Target::of(_cursor), {{tween::number("x", _cursor->x), toX}},
                       {.duration = seconds, .repeat = -1, .yoyo = true});
}

void howToHelper::rockCursor(core::Vec2 to, double seconds) {
  _tween = tweens().to(tween::Target::of(_cursor),
                       {{tween::number("x", _cursor->x), to.x}, {tween::number("y", _cursor->y), to.y}},
                       {.duration = seconds, .repeat = -1, .yoyo = true});
}

// Tweens an angle and works out the position from it on each update. The cursor starts at (350,
// 188), right of the centre, and a quarter turn later is at (320, 218), below it. A full turn ends
// where it began, so the repeat shows no jump, and the linear ease keeps the speed even across
// laps.
void howToHelper::circleCursor() {
  cursorTurn_ = 0;
  auto place = [this] {
    _cursor->x = kCircleX + kCircleRadius * std::cos(cursorTurn_);
    _cursor->y = kCircleY + kCircleRadius * std::sin(cursorTurn_);
  };
  place();
  // Angles grow clockwise on a screen whose y points down.
  _tween = tweens().to(tween::Target::of(_cursor), {{tween::number("turn", cursorTurn_), 2 * std::numbers::pi}},
                       {.duration = kCircleSeconds, .ease = tween::Ease::Linear, .repeat = -1, .onUpdate = place});
}

void howToHelper::fadeMaskOut() {
  maskFade_.kill();
  const fw::Sprite* mask = _mask.get();
  // Starts from the present alpha, so a mask still fading in doesn't jump; the sprite leaves the
  // group only once it is invisible.
  maskFade_ = tweens().to(tween::Target::of(_mask), {{tween::number("alpha", _mask->alpha), 0.0}},
                          {.duration = kFadeSeconds, .onComplete = life_.guard([this, mask] { remove(mask); })});
}

void howToHelper::markSeen(part p) {
  // The whole list is read, changed and written back so that the other parts keep their marks: [1,
  // 0, 0] becomes [1, 0, 1] for `survivalRules`. If the flush fails, the key still holds the new
  // list and only a trace is left.
  nlohmann::json list = howToList();
  list[std::size_t(p)] = 1;
  keys::showHowTo.set(list);
  so->set(keys::showHowTo.name, list);
  if (!so->flush()) core::trace("howToHelper: the tutorial's progress could not be saved");
}

void howToHelper::listenToRelease(bool on) {
  if (!stage_ || displayAlive_.expired()) return;
  if (on) {
    stage_->addEventListener(rt::EventType::MouseMove, listenerKey_, [this](const rt::Event& e) { mouseMoveEvent(e); });
    stage_->addEventListener(rt::EventType::MouseUp, listenerKey_, [this](const rt::Event& e) { mouseUpEvent(e); });
  } else {
    stage_->removeEventListener(rt::EventType::MouseMove, listenerKey_);
    stage_->removeEventListener(rt::EventType::MouseUp, listenerKey_);
  }
}

void howToHelper::unsubscribeAll() {
  if (!stage_ || displayAlive_.expired()) return;
  stage_->removeEventListener(rt::EventType::MouseDown, listenerKey_);
  // Must come before `stage_` is cleared, as listenToRelease() returns at once without it. The
  // null also makes a second call harmless, such as the destructor's after `tapsUnheard`.
  listenToRelease(false);
  stage_ = nullptr;
}

nlohmann::json howToHelper::dump() const {
  const bool shown = contains(_titleText.get());
  return {{"stage", executionStage},
          {"page", shown ? _titleText->text : ""},
          {"pageShown", shown},
          {"masked", contains(_mask.get())},
          {"remark", hotToHelpMsg}};
}

// ---- walking the steps ----

void howToHelper::mouseDownEvent(const rt::Event&) {
  // Only stage 1 has a step for a press. That step moves to stage 2, so the release of the same
  // tap can already run the step for stage 2 if the page had finished fading in.
  run(howTo::stepFor(howTo::trigger::press, executionStage));
  listenToRelease(true);
}

void howToHelper::mouseUpEvent(const rt::Event&) {
  // The release listener lasts for one tap: the press adds it and it is dropped here, whether or
  // not a step ran.
  if (transitOk) run(howTo::stepFor(howTo::trigger::release, executionStage));
  listenToRelease(false);
}

void howToHelper::executeHelp() { run(howTo::stepFor(howTo::trigger::introStart)); }

void howToHelper::firstShotFeedbackScreen() { run(howTo::stepFor(howTo::trigger::feedbackStart)); }

void howToHelper::surviveBoardRules1() { run(howTo::stepFor(howTo::trigger::rulesStart)); }

void howToHelper::run(const howTo::step* step) {
  if (!step) return;  // a stage no tap moves on from (0, 1 on release, 5 while playing)
  for (howTo::act a : step->switches) {
    // In Survival the walk leaves this step for the rules: its remaining switches, stage and page
    // are skipped, while those before this act have already been applied.
    if (a == howTo::act::rulesInSurvival) {
      if (classic()) continue;
      surviveBoardRules1();
      return;
    }
    apply(a);
  }
  // Set before the mask fades in, so a tap during the fade is looked up under the new stage.
  // `next` follows only in showPage().
  if (step->stage) executionStage = *step->stage;
  switch (step->maskMove) {
    case howTo::mask::none: break;
    // The page waits for the mask here. The step pointer is kept across the fade, which works
    // because steps() hands out entries of a table that lives as long as the program.
    case howTo::mask::first: fadeMaskIn([this, step] { showPage(*step); }); return;
    case howTo::mask::behind: {
      // Only a mask at its full alpha counts as up; one still fading is started again from 0. With
      // the mask up, `whenMaskIn` is not applied. In both cases the page shows without waiting.
      const bool maskUp = contains(_mask.get()) && _mask->alpha == kMaskAlpha;
      if (!maskUp)
        fadeMaskIn([this, step] {
          if (step->whenMaskIn) apply(*step->whenMaskIn);
        });
      break;
    }
  }
  showPage(*step);
}

void howToHelper::showPage(const howTo::step& step) {
  if (step.page) {
    movePointer(step.pointer);
    // `kHeldText` keeps the words `remarkTaken` has already put into the title; other pages bring
    // their own.
    std::string text = step.page == howTo::kHeldText ? _titleText->text : step.page;
    if (step.classicLine && classic()) text += step.classicLine;
    std::function<void()> whenShown;
    if (step.whenShown) whenShown = [this, a = *step.whenShown] { apply(a); };
    setPage(text, std::move(whenShown));
  }
  // Moves on while the page is still fading in, and also for steps without a page. Until the fades
  // end, `transitOk` is what holds a release back, provided the step cleared it with `freshTap`.
  if (step.next) executionStage = *step.next;
}

void howToHelper::apply(howTo::act a) {
  using enum howTo::act;
  switch (a) {
    case hudHidden: _parent->showHudButtons(false); break;
    case hudShown: _parent->showHudButtons(true); break;
    case hudInactive: _parent->activateHudButtons(false); break;
    case hudActive: _parent->activateHudButtons(true); break;
    case inputOff: _parent->setShotInput(false); break;
    case inputOn: _parent->setShotInput(true); break;
    case shootShown: _parent->showShootButton(); break;
    case shootActive: _parent->activateShootButton(); break;
    case gaugeFromLowest: _parent->playGauge(); break;
    case timeBarPaused: _parent->pauseTimeBar(); break;
    case timeBarRun: _parent->runTimeBar(); break;
    case survivalClock: _parent->runtimer(); break;
    case freshTap: transitOk = false; break;
    case pointerOff: removeCursor(); break;
    case pointerStopped: stopCursor(); break;
    case pageOff: removePage(); break;
    case textsOff:
      remove(_titleText.get());
      remove(_infoText.get());
      break;
    case maskOff: remove(_mask.get()); break;
    case maskFadedOut: fadeMaskOut(); break;
    case remarkTaken: _titleText->text = hotToHelpMsg; break;
    case tapsUnheard: unsubscribeAll(); break;
    case introSeen: markSeen(intro); break;
    case feedbackSeen: markSeen(firstShotFeedback); break;
    case rulesSeen: markSeen(survivalRules); break;
    case rulesInSurvival: break;  // a turn in the walk, not a switch: run() takes it
  }
}

void howToHelper::movePointer(const howTo::pointerPath& path) {
  using shown = howTo::pointerPath::shown;
  using motion = howTo::pointerPath::motion;
  // The old motion ends first, or it would go on moving the cursor away from the place set below.
  if (path.stop) stopCursor();
  if (path.visibility == shown::add) addCursor();
  if (path.visibility == shown::remove) removeCursor();
  if (path.placedAt) {
    _cursor->x = path.placedAt->x;
    _cursor->y = path.placedAt->y;
  }
  // Takes a copy of the path because after a glide it runs later, from the tween's end. The motion
  // then starts where the glide stopped: a glide to (160, 215) followed by a rock to (140, 205)
  // swings between those two points.
  auto endless = [this, path] {
    switch (path.then) {
      case motion::none: break;
      case motion::circle: circleCursor(); break;
      case motion::sweepX: sweepCursorX(path.to.x, path.seconds); break;
      case motion::rock: rockCursor(path.to, path.seconds); break;
    }
  };
  if (path.glideTo) {
    cursorTo(path.glideTo->x, path.glideTo->y, howTo::kGlideSeconds, endless);
  } else {
    endless();
  }
}
