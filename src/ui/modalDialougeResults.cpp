// The end-of-game result panels, their achievement checks and the web
// edition's share-score offer.
#include "fw/Game.h"
#include "services/PlayerServices.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/soundManager.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/gameStats.h"
#include "ui/gameUIElements.h"
#include "ui/leaderboardRequest.h"
#include "ui/modalDialouge.h"

namespace {

constexpr core::ARGB kHeadingColor = 0xFF1D3A5C;
constexpr core::ARGB kLineColor = 0xFF2E3A46;
constexpr core::ARGB kReasonColor = 0xFFB03A2E;
constexpr core::ARGB kBestColor = 0xFFC0392B;
constexpr core::ARGB kRuleColor = 0x556E7F93;
constexpr double kSlide = 20;  // lines come in from this far to the right

std::string number(int n) { return std::to_string(n); }

// The stored count of beaten bests; a store without one (or with anything
// but a number there) fails the checks on it.
bool personalBestCountAbove(const store::SharedObject& so, double limit) {
  const nlohmann::json count = so.get(storeKeys::personalBestCount);
  // Strictly above: a limit of 1 needs a stored count of at least 2.
  return count.is_number() && count.get<double>() > limit;
}

}  // namespace

// The start state is set here at once, not by the tween, so a delayed line stays invisible until
// its turn. With finalX 100 the line waits at 120, then moves and fades in together over 0.3 s. An
// empty `landed` is allowed: lines without a sound pass one.
void modalDialouge::slideIn(const fw::TextPtr& line, double finalX, double delay, Callback landed) {
  line->alpha = 0;
  line->x = finalX + kSlide;
  game_->tweens().to(
      tween::Target::of(line), {{tween::number("x", line->x), finalX}, {tween::number("alpha", line->alpha), 1.0}},
      {.duration = 0.3, .delay = delay, .ease = tween::Ease::BounceOut, .onComplete = life_.guard(std::move(landed))});
}

// Common body of both result panels. The callers give the words, sizes and vertical offsets
// counted from the panel's top edge. Unlike the yes/no dialog it does not pause the tweens: the
// lines themselves arrive by tween.
void modalDialouge::openResultPanel(double panelW, double panelH, const std::string& heading, double headingSize,
                                    const std::string& reason, const std::vector<ResultLine>& lines,
                                    const std::string& bestLine, double bestSize, double bestY,
                                    const gameStats& _gameState, Callback yes, Callback no) {
  if (auto* sound = ui::sounds()) {
    sound->fadeoutGameBackSound();
    sound->playTolmBackSound();
  }
  holdGame(resultPause_);
  // A Survival game can end inside the step while the mask of a refused quit
  // still fades: that fade must not take the mask from under the panel.
  game_->tweens().killTweensOf(dialougeMask);
  add(dialougeMask);
  // A fade that was killed halfway leaves the alpha somewhere below 1.
  dialougeMask->alpha = 1;
  const double panelX = (canvasW_ - panelW) / 2, panelY = (canvasH_ - panelH) / 2;
  dialougeBack = makePanel(panelX, panelY, panelW, panelH);
  add(dialougeBack);

  // Web: everything centred on the panel; device: left-aligned, the buttons
  // at the lower right.
  const double margin = web_ ? 0 : 28;
  const double textX = panelX + margin, textW = panelW - 2 * margin;
  const gfx::Align align = web_ ? gfx::Align::Center : gfx::Align::Left;
  labelText = ui::makeText(game_->textRenderer(), textX, panelY + (web_ ? 22 : 12), textW, heading, headingSize,
                           kHeadingColor, align);
  add(labelText);
  // A hairline under the heading (below the reason line when there is one).
  auto rule =
      std::make_shared<fw::Sprite>(panelX + 24, labelText->y + headingSize + (reason.empty() ? (web_ ? 10 : 14) : 34));
  // Starting 24 in from the left and 48 narrower than the panel, the rule leaves equal room on
  // both sides. It lies 22 + 18 + 10 = 50 below the panel's top on the web, 12 + 32 + 14 = 58 on
  // the device, and 12 + 32 + 34 = 78 when a reason line, which starts at 52, has to fit above it.
  rule->makeGraphic(int(panelW - 48), 1, kRuleColor);
  add(rule);
  if (!reason.empty()) {
    auto reasonText = ui::makeText(game_->textRenderer(), textX, panelY + 52, textW, reason, 16, kReasonColor, align);
    add(reasonText);
  }

  // The sound manager is looked up when a line lands, not when the panel opens, and may be null at
  // either time.
  const Callback tally = [] {
    if (auto* sound = ui::sounds()) sound->playScoreBoardSound1();
  };
  resultLines_.clear();
  for (const ResultLine& entry : lines) {
    auto line =
        ui::makeText(game_->textRenderer(), textX, panelY + entry.y, textW, entry.words, entry.size, kLineColor, align);
    add(line);
    resultLines_.push_back(line);
    slideIn(line, textX, entry.delay, entry.tally ? tally : Callback());
  }
  if (_gameState.getHighScore()) {
    auto best =
        ui::makeText(game_->textRenderer(), textX, panelY + bestY, textW, bestLine, bestSize, kBestColor, align);
    add(best);
    resultLines_.push_back(best);
    // Copied out as a number because the callback runs long after this call, when the `_gameState`
    // reference may no longer be valid. The line starts at 1.5 s and lands at 1.8 s, and on the
    // web the share offer follows from that landing.
    const int finalScore = _gameState.getFinalScore();
    slideIn(best, textX, 1.5, web_ ? Callback([this, finalScore] { offerShareScore(finalScore); }) : Callback());
  }

  if (web_) {
    _btnYes = gameUIElements::createRestartGameButton(game_->assets(), std::move(yes));
    _btnNo = gameUIElements::createQuitGameButton(game_->assets(), std::move(no));
    const double gap = 10, buttonsY = panelY + panelH - _btnYes->height() - 22;
    _btnYes->x = panelX + (panelW - (_btnYes->width() * 2 + gap)) / 2;
    _btnNo->x = _btnYes->x + _btnYes->width() + gap;
    _btnYes->y = _btnNo->y = buttonsY;
    _btnYes->pauseProof = _btnNo->pauseProof = true;
    add(_btnYes);
    add(_btnNo);
  } else {
    // On the device No takes the lower right corner and Yes is measured leftwards from it, so No
    // has to be placed first. The web row above runs the other way, from Yes to No.
    _btnNo = gameUIElements::createDoneButton(game_->assets(), std::move(no));
    _btnYes = gameUIElements::createRematchButton(game_->assets(), std::move(yes));
    const double inset = 12, gap = 8;
    _btnNo->x = panelX + panelW - _btnNo->width() - inset;
    _btnNo->y = panelY + panelH - _btnNo->height() - inset;
    _btnYes->x = _btnNo->x - gap - _btnYes->width();
    _btnYes->y = _btnNo->y;
    _btnYes->pauseProof = _btnNo->pauseProof = true;
    add(_btnNo);
    add(_btnYes);
  }
  // Comes last, so a listener that reacts to the event at once finds the panel complete.
  checkAchievement(_gameState);
}

// Each row gives words, size, offset, delay and whether it sounds. A slide takes 0.3 s, so the
// rows starting at 0.3, 0.7 and 1.0 land at 0.6, 1.0 and 1.3, each before the next one sets off.
void modalDialouge::showEndResultDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction,
                                          const gameStats& _gameState) {
  if (web_) {
    openResultPanel(500, 300, "Table Cleared!", 18, "",
                    {{"Score:" + number(_gameState.getFinalScore()), 13, 80, 0.3, true},
                     {"Shots taken:" + number(_gameState.getTotalShots()), 10, 110, 0.7, true},
                     {"Foul shots:" + number(_gameState.getTotalFoulshot()), 10, 130, 1.0, true}},
                    "New Personal Best!", 18, 162, _gameState, std::move(_YesCallbackFunction),
                    std::move(_NoCallbackFunction));
  } else {
    openResultPanel(_width + 100, _height + 50, "Table Cleared!", 32, "",
                    {{"Score: " + number(_gameState.getFinalScore()), 16, 68, 0.3, true},
                     {"Shots taken: " + number(_gameState.getTotalShots()), 16, 92, 0.7, true},
                     {"Foul shots: " + number(_gameState.getTotalFoulshot()), 16, 116, 1.0, true}},
                    "* New Personal Best!", 16, 146, _gameState, std::move(_YesCallbackFunction),
                    std::move(_NoCallbackFunction));
  }
}

// Uses the device geometry without a web branch. The reason line pushes the first row down to 90,
// where the cleared-table panel starts at 68; with two rows instead of three the best line still
// fits at 146. An empty reason leaves its line out and moves the rule up.
void modalDialouge::showSurvivalEndResultDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction,
                                                  const gameStats& _gameState) {
  openResultPanel(_width + 100, _height + 50, "Game Over", 32, _gameState.getGameEndReason(),
                  {{"Total pocketed: " + number(_gameState.getBallPocketed()), 22, 90, 0.3, true},
                   {"Shots taken: " + number(_gameState.getTotalShots()), 16, 120, 0.7, true}},
                  "* New Personal Best!", 16, 146, _gameState, std::move(_YesCallbackFunction),
                  std::move(_NoCallbackFunction));
}

// The checks are independent, so one game can raise several events: on the web, 16 shots without a
// foul report both 9 and 3. No record is kept here of what was reported before, so a later game
// that qualifies raises the same id again.
void modalDialouge::checkAchievement(const gameStats& _gameState) {
  auto report = [this](int id) {
    // The slot holds one id, so it is filled just before each dispatch.
    dispatcher.setParam(id);
    dispatcher.dispatch(kAchievementEvent);
  };
  if (web_) {
    if (_gameState.getTotalFoulshot() == 0) report(3);
    if (personalBestCountAbove(*so, 1)) report(5);
    if (personalBestCountAbove(*so, 3)) report(6);
    if (_gameState.getTotalShots() < 17) report(9);
    return;
  }
  // The device checks are Classic's: a Survival game reports nothing here.
  if (keys::boardMode.get() != 0) return;
  if (_gameState.getTotalFoulshot() == 0) report(3);
  // The same id can stand for a different test in each edition: 5 is a score of 2000 or more here
  // but a count of beaten bests on the web. For 6 the count must reach 5 here and 4 there.
  if (_gameState.getFinalScore() >= 2000) report(5);
  if (personalBestCountAbove(*so, 4)) report(6);
  if (_gameState.getTotalShots() < 17) report(9);
}

// Runs once the best line has landed. If the services are not connected at that moment, no offer
// is made and nothing tries again for this panel.
void modalDialouge::offerShareScore(int finalScore) {
  services::PlayerServices* services = ui::playerServices(host_);
  if (!services || !services->isConnected()) return;
  if (auto* sound = ui::sounds()) sound->playAchievementSound();
  _submitScoreBtn =
      gameUIElements::createShareScoreButton(game_->assets(), [this, finalScore] { submitScore(finalScore); });
  _submitScoreBtn->x = (canvasW_ - _submitScoreBtn->width()) / 2;
  // Measured from the open panel: 196 lies below the best line, which starts at 162 with size 18.
  _submitScoreBtn->y = dialougeBack->y + 196;
  _submitScoreBtn->pauseProof = true;
  add(_submitScoreBtn);
}

void modalDialouge::answerButtonsOn(bool on) {
  for (const fw::ButtonPtr& button : {_btnYes, _btnNo}) {
    if (!button) continue;
    button->visible = on;
    button->active = on;
  }
}

// Hides the answer buttons while the leaderboard is up. Each way out has to bring them back, or
// the panel could no longer be answered: no client does so here, closing and errors do so in their
// callbacks.
void modalDialouge::submitScore(int finalScore) {
  // A panel submits its score once: the button does not come back.
  remove(_submitScoreBtn.get());
  _submitScoreBtn->visible = false;
  _submitScoreBtn->active = false;
  answerButtonsOn(false);
  // Asked for again, since the client seen when the offer was made may have changed by the time of
  // the click.
  services::PlayerServices* client = ui::playerServices(host_);
  if (!client) {
    answerButtonsOn(true);
    return;
  }
  const services::Config defaults;
  services::LeaderboardRequest request = ui::leaderboardRequest(
      host_ ? host_->config() : defaults, life_, [this] { lbOnDisplay(); }, [this] { lbOnClose(); },
      [this] { lbOnError(); });
  request.score = finalScore;
  client->showLeaderboard(std::move(request));
}

// Nothing is left to do here: submitScore hid the answer buttons before it sent the request.
void modalDialouge::lbOnDisplay() {}

void modalDialouge::lbOnClose() { answerButtonsOn(true); }

void modalDialouge::lbOnError(const std::string&) { answerButtonsOn(true); }
