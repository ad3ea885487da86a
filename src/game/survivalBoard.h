#pragma once
// The device edition's Survival game: keep pocketing while the board adds
// balls, with a stock of chances and a 30-second clock for every turn. The
// result is the pocketed count (shots that pocketed a coloured ball); its best
// is the record `highScoreSurvival`.
#include <memory>
#include <string>

#include "game/boardFrame.h"
#include "game/feedbackMessage.h"
#include "game/howToHelper.h"
#include "game/survivalRules.h"

class survivalBoard : public boardFrame {
 public:
  static constexpr Edition edition = Edition::Device;
  survivalBoard(GameHost& host, gameContextPtr context);

  double timeScale = survival::kTurnMillis;
  fw::GroupPtr cueLayer = std::make_shared<fw::Group>();

  void postPlayerHandCalculation() override;
  void handlePocketed(const DispatchedEvent& event) override;
  void handle8BallPocketed(const DispatchedEvent& event) override;
  void handle8ballFirstTouch(const DispatchedEvent& event) override;
  void handleTimeout(const DispatchedEvent& event) override;
  void checkFinalResult() override;

  // Ends the game with that reason; an ended game ignores further causes.
  void endGame(const std::string& Reason);
  // The turn's clock, also started by the tutorial when its rules end.
  void runtimer();
  void addBlackBall(int _x = 300, int _y = 200);
  void addNewBall(int _x = 300, int _y = 200);

  nlohmann::json dump() const override;

 protected:
  void layFirstBalls() override;
  void comboBookkeeping() override;
  bool clearShotFlagsLast() const override { return true; }
  void startTurnClock() override { runtimer(); }
  void reAim() override;
  void afterHandBack() override;
  void afterShootPressed() override;

 private:
  // endGame followed by the end of the loops and the foul-end sound.
  void loseGame(const std::string& reason);
  // The "+3" and "-1" notes over the chance count; `then` runs when they end.
  void chanceNote(const std::string& words, double fromSize, double toSize, core::ARGB color,
                  std::function<void()> then);
  void placeNewBall(int id, int _x, int _y);
  int blacksOnTable() const;

  bool resultShown_ = false;
};
