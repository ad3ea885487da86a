#pragma once
// The dialog layer: one per board and per title menu, through which
// everything modal is shown. The yes/no confirmation dims the canvas, holds
// the game (`gamepaused`) and pauses every running tween until it is closed;
// the result panels list a finished game's figures one line at a time and run
// the end-of-game achievement checks; two strips serve the title menus.
// Dialogs answer only through the callbacks their callers pass and never
// close themselves.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/Button.h"
#include "fw/Group.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "tween/Manager.h"
#include "ui/NineGridSprite.h"
#include "ui/uiKit.h"

namespace fw {
class Game;
}
namespace store {
class SharedObject;
}
class GameHost;
class gameStats;
class achievement;

class modalDialouge : public fw::Group {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* kAchievementEvent = events::achievementAchieved;
  static constexpr core::ARGB kMaskColor = 0x66000000;  // black at 40 %
  static constexpr double kMaskFadeSeconds = 0.5;

  // `game` gives the canvas, the tweens, the store, the fonts and the
  // pictures; `host` the leaderboard's board and the player services (null:
  // the default board, no services). Both outlive the layer.
  modalDialouge(fw::Game& game, GameHost* host);
  // A dialog still up when its state is switched away keeps the game held
  // until the next game (or the device menu) starts.
  ~modalDialouge() override;

  // The yes/no confirmation; `hideDialouge` closes it.
  void showYesNoDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction = nullptr,
                         const std::string& _label = "Label", const std::string& _title = "Confirm");
  void hideDialouge();

  // The result panel of a won clear-the-table game, and of a Survival game (device).
  void showEndResultDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction, const gameStats& _gameState);
  void showSurvivalEndResultDialouge(Callback _YesCallbackFunction, Callback _NoCallbackFunction,
                                     const gameStats& _gameState);
  // Raises "achievementAchieved" (the id in the dispatcher's slot) for every check that holds.
  void checkAchievement(const gameStats& _gameState);
  // The leaderboard display's callbacks (web).
  void lbOnDisplay();
  void lbOnClose();
  void lbOnError(const std::string& e = "");

  // The web title menu's notice that every achievement has been won.
  void showAllAchievedDiaglouge(Callback _YesCallbackFunction = nullptr, Callback _NoCallbackFunction = nullptr,
                                const gameStats* _gameState = nullptr);
  void _closeShowAllAchivDiag();
  // The device title menu's details of one achievement.
  void ShowAchievementDetails(const std::shared_ptr<achievement>& obj);
  void hideAchievementDetailsDialouge();

  void update(fw::Frame& frame) override { fw::Group::update(frame); }

  NineGridSpritePtr dialougeBack;
  fw::TextPtr titleText;
  fw::TextPtr labelText;
  fw::ButtonPtr _btnYes, _btnNo;
  fw::ButtonPtr _btnClose;
  fw::ButtonPtr _submitScoreBtn;
  fw::SpritePtr _AchievementDetailsIcon;
  const std::string dialougeBackSkin = "dialougeBack.png";
  double _width = 0, _height = 0, _x = 0, _y = 0;
  fw::SpritePtr dialougeMask;
  DispatcherObject dispatcher;
  std::shared_ptr<store::SharedObject> so;

  // The timed lines of the last result panel, top down (tests, dumps).
  const std::vector<fw::TextPtr>& resultLines() const { return resultLines_; }

 private:
  struct ResultLine {
    std::string words;
    double size;
    double y;
    double delay;
    bool tally;  // the score-tally sound when it has landed
  };
  NineGridSpritePtr makePanel(double x, double y, double w, double h);
  void openResultPanel(double panelW, double panelH, const std::string& heading, double headingSize,
                       const std::string& reason, const std::vector<ResultLine>& lines, const std::string& bestLine,
                       double bestSize, double bestY, const gameStats& _gameState, Callback yes, Callback no);
  void slideIn(const fw::TextPtr& line, double finalX, double delay, Callback landed);
  void offerShareScore(int finalScore);
  void submitScore(int finalScore);
  void answerButtonsOn(bool on);
  void holdGame(Dictionary::Hold& pause);
  // Takes the panel and its two texts off the layer.
  void removePanel();
  // Takes an answer or close button off the layer for good.
  void dropButton(const fw::ButtonPtr& button);

  fw::Game* game_;
  GameHost* host_;
  bool web_;
  double canvasW_ = 0, canvasH_ = 0;
  fw::TextPtr stripText_;
  std::vector<fw::TextPtr> resultLines_;
  LifeToken life_;
  // What the open dialog paused; closing resumes exactly that (a tween the
  // shot input paused itself, the gauge's sweep, stays paused).
  std::optional<tween::Manager::PauseToken> paused_;
  // The game-level pause, one hold per kind of dialog: the yes/no until it
  // is closed, a result panel for good, the details strip until its close.
  Dictionary::Hold yesNoPause_, resultPause_, detailsPause_;
};
using modalDialougePtr = std::shared_ptr<modalDialouge>;
