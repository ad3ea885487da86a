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
constexpr double kSweepSeconds = 1.5;

// The stored list, always three 0/1 entries.
nlohmann::json howToList() {
  const nlohmann::json stored = keys::showHowTo.get();
  nlohmann::json list = nlohmann::json::array({0, 0, 0});
  if (!stored.is_array()) return list;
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

  listenerKey_ = "howToHelper@" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  stage_ = &game.stage();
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

void howToHelper::markSeen(part p) {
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

// ---- taps ----

void howToHelper::mouseDownEvent(const rt::Event&) {
  if (executionStage == 1) clearStage1();
  listenToRelease(true);
}

void howToHelper::mouseUpEvent(const rt::Event&) {
  if (transitOk) {
    switch (executionStage) {
      case 2: executeState2(); break;
      case 3: executeState3(); break;
      case 4: executeState4(); break;
      case 6: executeState6(); break;
      case 7: executeState7(); break;
      case 8: executeState8(); break;
      case 9: executeState9(); break;
      case 10: executeState10(); break;
      case 11: executeState11(); break;
      case 12: executeState12(); break;
      case 13: executeState13(); break;
      case 14: executeState14(); break;
      default: break;  // 0 no part, 1 ends at the press, 5 play
    }
  }
  listenToRelease(false);
}

// ---- the intro ----

void howToHelper::executeHelp() {
  _parent->showHudButtons(false);
  transitOk = false;
  executionStage = 1;
  fadeMaskIn([this] { executeState1(); });
}

void howToHelper::executeState1() {
  addCursor();
  circleCursor();
  // Input stays on: the touch that ends this page also aims.
  setPage("Touch and move on board to aim your shot.", [this] { _parent->activateHudButtons(false); });
}

void howToHelper::clearStage1() {
  removeCursor();
  // The page's fades run on: their end opens the tap that starts step 2, even
  // when the press came while the page was still fading in.
  remove(_titleText.get());
  remove(_infoText.get());
  remove(_mask.get());
  stopCursor();
  _parent->showHudButtons(true);
  executionStage = 2;
}

void howToHelper::executeState2() {
  _parent->activateHudButtons(false);
  transitOk = false;
  _parent->setShotInput(false);
  _parent->showShootButton();
  _parent->playGauge();
  fadeMaskIn([this] { execute2b(); });
}

void howToHelper::execute2b() {
  addCursor();
  stopCursor();
  cursorTo(190, 205, 0.5, [this] { sweepCursorX(400, kSweepSeconds); });
  setPage("Watch the \"SHOT POWER GAUGE\".\r The more it's filled, stronger your shot will be.");
  executionStage = 3;
}

void howToHelper::executeState3() {
  transitOk = false;
  stopCursor();
  cursorTo(160, 215, 0.5, [this] {
    _tween = tweens().to(tween::Target::of(_cursor),
                         {{tween::number("x", _cursor->x), 140.0}, {tween::number("y", _cursor->y), 205.0}},
                         {.duration = 0.2, .repeat = -1, .yoyo = true});
  });
  std::string page =
      "Tap \"SHOOT\" when \"SHOT POWER GAUGE\" it at desired level.\rYou can alway re-adjust your aim before "
      "shooting.";
  if (classic()) page += "\r Let's try it now.";
  setPage(page);
  executionStage = 4;
}

void howToHelper::executeState4() {
  markSeen(intro);
  if (!classic()) {
    surviveBoardRules1();
    return;
  }
  _parent->activateHudButtons(true);
  transitOk = false;
  removeCursor();
  removePage();
  remove(_mask.get());
  stopCursor();
  _parent->setShotInput(true);
  _parent->activateShootButton();
  executionStage = 5;
}

// ---- the first-shot feedback (Classic) ----

void howToHelper::firstShotFeedbackScreen() {
  _titleText->text = hotToHelpMsg;
  _parent->pauseTimeBar();
  _parent->activateHudButtons(false);
  executionStage = 5;
  executeState5();
}

void howToHelper::executeState5() {
  _parent->setShotInput(false);
  fadeMaskIn([this] { execute5b(); });
}

void howToHelper::execute5b() {
  setPage(_titleText->text);
  executionStage = 6;
}

void howToHelper::executeState6() {
  transitOk = false;
  stopCursor();
  setPage(
      "FYI, you can tweak your experience from Setting menu.\rLike you can touch cue instead of board to aim\ror set "
      "to see these helps again. ");
  executionStage = 7;
}

void howToHelper::executeState7() {
  transitOk = false;
  stopCursor();
  setPage("And one last tips! ");
  executionStage = 8;
}

void howToHelper::executeState8() {
  transitOk = false;
  stopCursor();
  _cursor->x = 40;
  _cursor->y = 4;
  addCursor();
  sweepCursorX(600, kSweepSeconds);
  setPage(
      "To score a little extra, try to make your shot before the timebar runs out.\r.............Have a nice "
      "one.............");
  executionStage = 9;
}

void howToHelper::executeState9() {
  _parent->activateHudButtons(true);
  transitOk = false;
  stopCursor();
  removeCursor();
  removePage();
  remove(_mask.get());
  _parent->setShotInput(true);
  unsubscribeAll();
  _parent->runTimeBar();
  markSeen(firstShotFeedback);
  executionStage = 10;
}

// ---- the Survival rules ----

void howToHelper::surviveBoardRules1() {
  _parent->pauseTimeBar();
  transitOk = false;
  _parent->setShotInput(false);
  const bool maskUp = contains(_mask.get()) && _mask->alpha == kMaskAlpha;
  if (!maskUp) fadeMaskIn([this] { _parent->activateHudButtons(false); });
  removeCursor();
  stopCursor();
  setPage("The Rules to Survive are simple.");
  executionStage = 10;
}

// These pages keep `transitOk`: once the first is shown, each release moves on.
void howToHelper::executeState10() {
  setPage(
      "#1. Don't run out of chances\r#2. Don't pocket cue ball,ever\r#3. Don't pocket black,ever \rand most "
      "importantly ...");
  executionStage = 11;
}

void howToHelper::executeState11() {
  _cursor->x = 40;
  _cursor->y = 4;
  addCursor();
  sweepCursorX(600, kSweepSeconds);
  setPage("#4. DON'T RUN OUT OF TIME");
  executionStage = 12;
}

void howToHelper::executeState12() {
  removeCursor();
  stopCursor();
  setPage("Let's begin then shall we?");
  executionStage = 13;
}

void howToHelper::executeState13() {
  _parent->activateHudButtons(true);
  removeCursor();
  removePage();
  maskFade_.kill();
  const fw::Sprite* mask = _mask.get();
  maskFade_ = tweens().to(tween::Target::of(_mask), {{tween::number("alpha", _mask->alpha), 0.0}},
                          {.duration = kFadeSeconds, .onComplete = life_.guard([this, mask] { remove(mask); })});
  _parent->setShotInput(true);
  _parent->runtimer();
  markSeen(survivalRules);
  executionStage = 14;
}
