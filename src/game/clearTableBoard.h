#pragma once
// The rules of clear-the-table, shared by the web board and the device's
// Classic board: fouls from the cue ball's contacts, the combo count, the
// final shot on the black, the win, the end by foul and the best-score record.
// Where the editions differ the board's `device()` decides.
#include <string>

#include "game/boardFrame.h"

class clearTableBoard : public boardFrame {
 public:
  bool finalShot = false;

  void handlePocketed(const DispatchedEvent& event) override;
  void handle8BallPocketed(const DispatchedEvent& event) override;
  void handle8ballFirstTouch(const DispatchedEvent& event) override;
  void checkFinalResult() override;
  void disPlayFoulEndScreen();
  nlohmann::json dump() const override;

  // The texts of the fouls in this edition.
  struct FoulTexts {
    const char* cueBallPocketed;
    const char* blackFirst;
    const char* noBallTouched;
    const char* blackMissed;
  };
  static FoulTexts foulTexts(bool device);

  // Pure rule pieces (unit-tested with plain contact lists).
  // The cue ball touched another ball in the shot (records with an id above 0).
  static bool touchedABall(const std::vector<contactRecord>& cueContacts);
  // The combo count after an object ball dropped in shot `shotTaken`.
  static int comboAfterPocketing(int comboBonus, int shotTaken, int comboShot);
  // A new best: strictly above the stored one (a tie is no new best).
  static bool beatsBest(double total, const Value& storedBest);

 protected:
  clearTableBoard(GameHost& host, gameContextPtr context, bool device)
      : boardFrame(host, std::move(context), device), texts_(foulTexts(device)) {}

  bool countShotAndCheckEmpty() override;
  void judgeShot() override;
  void afterRespot() override;
  void comboBookkeeping() override;

  // One foul of the shot: the panel's message, the combo and time bonus
  // zeroed; `flagFoul` sets `foulMove`; `count` counts it in the statistics.
  void foul(const std::string& reason, bool flagFoul, bool count, bool panelFoul = true);
  // Device tutorial remark (while the first-shot feedback has not been seen).
  virtual void tutorialRemark(const std::string& words) {}
  virtual void endWonGame() {}
  void keepRecord();

  FoulTexts texts_;
};
