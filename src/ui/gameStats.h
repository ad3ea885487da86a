#pragma once
// The statistics record of one game: filled by its board, read by the result
// panel and the end-of-game checks. Counts and flags only; never stored.
#include <cstdint>
#include <string>

#include "fw/Basic.h"

class gameStats : public fw::Basic {
 public:
  // The device edition starts the Survival chances from the dictionary's
  // `survivalInitialChance` (0 when unset).
  gameStats();

  int getFinalScore() const { return finalScore; }
  // Whole-number conversion as the score panel's total is handed over: the
  // fraction cut off, wrapped into 32 bits (NaN and infinities give 0).
  void setFinalScore(double Value);
  int getTotalShots() const { return totalShots; }
  void addToTotalShots() { ++totalShots; }
  int getTotalFoulshot() const { return totalFoulshot; }
  void addToTotalFoulshot() { ++totalFoulshot; }
  bool getHighScore() const { return highScore; }
  void newHighScore() { highScore = true; }

  // Survival (device edition).
  const std::string& getGameEndReason() const { return gameEndReason; }
  // Without a reason the record says "Not Defined" (the field starts as "Not defined").
  void setGameEndReason(const std::string& val = "Not Defined") { gameEndReason = val; }
  int getChance() const { return chance; }
  void addChance(int _chance) { chance += _chance; }
  void removeChange() { --chance; }
  int getBallPocketed() const { return ballPocketed; }
  void addBallPocketed() { ++ballPocketed; }

 private:
  std::int32_t finalScore = 0;
  std::int32_t totalShots = 0;
  std::int32_t totalFoulshot = 0;
  std::int32_t chance = 0;
  std::int32_t ballPocketed = 0;
  bool highScore = false;
  std::string gameEndReason = "Not defined";
};
