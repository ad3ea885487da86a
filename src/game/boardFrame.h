#pragma once
// What every board has in common: one game's layers, table, cue, shot input,
// HUD buttons, dialogs, statistics and achievements, the per-frame end-of-shot
// test and the fixed steps of the shot cycle. A board class fills in the
// construction order of its edition and its rules through the hooks below
// (see src/game/README.md for the extension points).
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Geometry.h"
#include "fw/Button.h"
#include "fw/Group.h"
#include "fw/Notice.h"
#include "fw/Sprite.h"
#include "fw/Text.h"
#include "game/boardScore.h"
#include "game/howToHelper.h"
#include "game/timerBar.h"
#include "shell/DispatcherObject.h"
#include "shell/GameHost.h"
#include "shell/ShaderFXGroup.h"
#include "shell/signMute.h"
#include "shell/zvibrate.h"
#include "table/ball.h"
#include "table/bodyTag.h"
#include "table/contactRecord.h"
#include "table/cue.h"
#include "table/cueHintBall.h"
#include "table/cueHintLine.h"
#include "table/cueInputForce.h"
#include "table/customContactListener.h"
#include "table/gameContext.h"
#include "table/gameLogic.h"
#include "table/inputController.h"
#include "table/pocket.h"
#include "table/powerHintLine.h"
#include "table/shotPhase.h"
#include "ui/achievementManager.h"
#include "ui/gameStats.h"
#include "ui/modalDialouge.h"
#include "ui/uiKit.h"

namespace store {
class SharedObject;
}
class feedbackMessage;
class soundManager;

class boardFrame : public fw::Group {
 public:
  ~boardFrame() override;

  // What the game is made of (the play state's): the world, its listener and the
  // ball lists. Held here too, so it outlives everything the board made on it.
  const gameContextPtr context;
  // Members, in the order the board creates them.
  std::shared_ptr<store::SharedObject> so;
  std::shared_ptr<ShaderFXGroup> gameScreen;
  fw::GroupPtr tableBottom, tableTop, shadeLayer;
  fw::GroupPtr shadowLayer;
  fw::GroupPtr mainObjLayer;  // web: a trail group
  std::shared_ptr<ShaderFXGroup> gameOverlay;
  powerHintLinePtr _powerHintLine;
  std::shared_ptr<ShaderFXGroup> gameHudOverlay;
  std::shared_ptr<ballList> ballsOnBoard = context->balls;
  std::shared_ptr<pocketedItemList> pocketedItems = context->pocketed;
  std::shared_ptr<timerBar> _timeBar;
  std::shared_ptr<feedbackMessage> feedbackMsg;  // web and Survival
  cueInputForcePtr _cueInputForce;               // device
  achievementManagerPtr _achievementManager;
  std::shared_ptr<gameStats> _gameStats;
  customContactListener& contact_listener = context->listener;
  ListenerObject _eventListner{""};
  cuePtr _cue;
  cueShadowPtr _cueShadow;
  std::shared_ptr<signMute> _muteSign;  // device
  modalDialougePtr _modalDialouge;
  std::unique_ptr<zvibrate> vibration;  // device

  // Set during construction.
  std::shared_ptr<boardScore> _boardScore;
  ballPtr _cueBall;
  cueHintLinePtr _cueHintLine;
  cueHintBallPtr _cueHintBall;
  inputControllerPtr _inputController;
  fw::ButtonPtr _quitGameBtn, _restartGameBtn, _shootBtn;
  howToHelperPtr _howToHelper;  // device
  fw::SpritePtr tableTopPicture;
  b2Vec2 cueStartPos{0, 0};
  b2Body* cueballPosSensor = nullptr;

  // The shot input's side of the contract. Where the shot cycle stands:
  // `boardState` (the shot rolls) and `gameEnd` are read from it.
  shotPhase phase;
  const shotPhase::flag boardState{phase, &shotPhase::rolling};
  const shotPhase::flag gameEnd{phase, &shotPhase::over};
  int _shotTaken = 0;
  int _checkState = 0;

  // Rule fields; the rules set them, the frame reads and clears them. The rules
  // end the game through `phase.end()`.
  bool foulMove = false, gameFoulEnd = false, shotPocketed = false;
  int _comboShot = 0, _bonusScoreCounter = 0;
  // Device: the scale last applied to the game object.
  double thisScreenScale = 1;

  void update(fw::Frame& frame) override;

  // The shot cycle.
  virtual void postPlayerHandCalculation();
  virtual void resumePlayerControl();
  virtual void handlePocketed(const DispatchedEvent& event);
  virtual void handle8BallPocketed(const DispatchedEvent& event) {}
  virtual void handle8ballFirstTouch(const DispatchedEvent& event) {}
  virtual void handleTimeout(const DispatchedEvent& event) {}
  virtual void checkFinalResult() {}
  void handleAchievementAchieved(const DispatchedEvent& event);

  // Leaving the game, with and without confirmation.
  void showQuitGameConfirmDialouge();
  void showResetGameConfirmDialouge();
  void quitToMainMenu();
  void resetGame();
  void cancelDialouge();

  // Device: fitting the game object to the screen; the SHOOT press.
  void handleResize();
  void _shootBtnAction();

  // The table (src/game/TableLayout.h lays it through these).
  void addPocket(int id, double x, double y, double angle = 0);
  void addEdge(b2Vec2 from, b2Vec2 to);
  void addBall(int id, double x, double y);
  ballPtr addCueBall();

  bool device() const { return device_; }
  // The game as a headless dump shows it (section "board").
  virtual nlohmann::json dump() const;
  // Passes made by the last placement search (tests).
  int lastSearchPasses() const { return lastSearchPasses_; }

 protected:
  // Makes the members of the data model; the board's constructor then calls
  // the build steps in its edition's order.
  boardFrame(GameHost& host, gameContextPtr context, bool device);

  // Construction steps shared by every board, in the order they are called.
  void subscribeScreenFitting();  // device, step 1
  void publishTable();            // steps 2 and 3 (and the device's shotPowerTimer)
  void makeScore();               // step 5
  void subscribeEvents();         // step 6
  void buildTableScene(const std::string& tablePicture, const std::string& mask1, const std::string& mask2,
                       fw::GroupPtr afterShadeLayer = nullptr);  // step 7
  void addLightOverlays();                                       // step 8 (web with `effects`)
  // Step 9: the HUD layer (the time bar, reversed, its back's corner at
  // (barX, barY); the web "Bonus point" label, hidden; the score panel) and the
  // overlay (achievements, the power line, hidden); the feedback layer last.
  void buildHud(double barX, double barY);
  void layTable(bool rack);  // step 10; Survival lays its own first balls with rack false
  // Step 11. `logicFor` hands the board over as its own class (makeGameLogic(*this) in the
  // board's constructor), so the contract checks that class.
  using LogicMaker = std::function<std::unique_ptr<gameLogic>()>;
  void makeCueAndInput(const fw::GroupPtr& cueParent, const LogicMaker& logicFor);
  void makeWebButtons();                        // step 12, web
  void makeDeviceButtons(bool resetGaugeHere);  // step 12, device
  void killAllTweens();                         // step 13

  // Hooks of the shot cycle; the defaults are what no rule adds.
  virtual void layFirstBalls() {}        // step 10 in place of the rack (Survival)
  virtual void beforeEndOfShotTest() {}  // update step 2 (web: the combo sign)
  // Evaluation step 2: counts the shot; true when the evaluation stops there.
  virtual bool countShotAndCheckEmpty();
  virtual void judgeShot() {}         // evaluation step 3
  virtual void beforeRespot() {}      // hand-back: rules first
  virtual void afterRespot() {}       // hand-back: final-shot mark
  virtual void comboBookkeeping() {}  // hand-back: after the swing back starts
  virtual bool clearShotFlagsLast() const { return false; }
  virtual void startTurnClock();        // hand-back: the time bar
  virtual void reAim();                 // hand-back, device
  virtual void afterHandBack() {}       // hand-back: rules last
  virtual void afterShootPressed() {}   // SHOOT press: rules
  virtual void beforeConfirmation() {}  // quit/restart accepted: board-specific switches
  virtual void afterCancel() {}         // No, the turn still the player's: board-specific switches
  // Whether the turn was the player's when the open confirmation was asked
  // for (device: touches on; off from the SHOOT press to the hand-back).
  bool inputOnAtConfirmation_ = false;
  // Web: the HUD member of the "Bonus point" label, shown at each hand-back.
  fw::TextPtr bonusLabel;

  bool allBallsAsleep();
  std::string tablePictureFor(bool secondTable) const;
  // The game's sound manager, through its context (null before there is one).
  std::shared_ptr<soundManager> sounds() const { return context->sounds(); }

  GameHost& host_;
  fw::Game& game_;
  const bool device_;
  LifeToken life_;

 private:
  void addQuitAndRestart(core::Vec2 quitAt, core::Vec2 restartAt);
  void showConfirmation(std::function<void()> onYes, const std::string& label, const std::string& title);
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  bodyTag sensorTag_;
  int lastSearchPasses_ = 0;
  fw::Subscription resizeFit_, fullscreenFit_, activateFit_;  // device
};
using boardFramePtr = std::shared_ptr<boardFrame>;
