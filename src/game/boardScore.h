#pragma once
// The score panel of one game: turns each pocketed ball into points (its order
// in the shot, the time bonus, the combo), replaces a fouled shot's points
// with the penalty, counts the total up at the end of each shot, shows the
// shot's pop-up and raises achievement numbers on its `dispatcher`. In the
// device edition's Survival game it only shows the chances and the pocketed
// count. Make it with std::make_shared after `ContactDispatcher` is published.
#include <functional>
#include <memory>
#include <string>

#include "fw/Group.h"
#include "fw/Text.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"
#include "table/contactRecord.h"
#include "tween/TweenHandle.h"
#include "ui/uiKit.h"

class gameContext;

class gameStats;
namespace fw {
class Game;
}

class boardScore : public fw::Group {
 public:
  static constexpr const char* kAchievementEvent = events::achievementAchieved;
  static constexpr core::ARGB kTotalColor = 0xFFFFD200;
  // Space between a device bar label and a value pushed along by it.
  static constexpr double kLabelGap = 4;
  static constexpr core::ARGB kBelowZeroColor = 0xFFFF0000;
  static constexpr core::ARGB kCancelledColor = 0x800000;
  static constexpr double kComboSize = 14;

  // The context gives the board's ball list (the time part) and the channel of "handlePocketed".
  boardScore(fw::Game& game, gameContext& context, double ballScore = 50, double totalScore = 0, double highScore = 0,
             double comboMultiplier = 2, double sequenceMultiplier = 2);

  double ballScore;
  double totalScore;
  double shotScore = 0;
  double ballCount = 0;
  double _foulShotScore = -10;
  bool _foulShot = false;
  bool cancelScore = false;
  double _timeBonus = 0;
  double _comboBonus = 0;
  core::ARGB _positiveColor = 0xFFFCFF00;
  core::ARGB _negativeColor = 0xFFFF0000;
  DispatcherObject dispatcher{this};

  fw::TextPtr totalScoreSprite, personalBestScoreSprite;
  fw::TextPtr shotScoreSprite, ballcountSprite, timeScroeSprite, comboScroeSprite, foulTitleSprite, foulMsgSprite;
  fw::TextPtr chance, ballPocketed;  // device Survival only

  // The first handler of "handlePocketed": it holds the panel's place in the
  // order and does nothing.
  void pocketBall(const DispatchedEvent&) {}
  // One pocketed object ball, reported by the board after it took the ball
  // off `ballsOnBoard` and updated `_comboBonus`.
  void anlyzeScore(const DispatchedEvent& = {});
  void foulShotScore(const std::string& reason, bool foul = true);
  void cancelShotScore();
  // Adds the shot to the total, counts the total up and calls back 0.7 s later.
  void updateTotalScore(std::function<void()> callback);
  double getTotalScore() const { return totalScore; }
  void setTotalScore(double value) { totalScore = value; }
  double getShotScore() const { return shotScore; }
  void setShotScore(double value) { shotScore = value; }
  void updateChance(const gameStats& stats);
  void updateBallPocketed(const gameStats& stats);

  // Plain accessors of the constructor's values that nothing scores with.
  void setHighScore(double value) { highScore_ = value; }
  double getHighScore() const { return highScore_; }
  void setComboMultiplier(double value) { comboMultiplier_ = value; }
  double getComboMultiplier() const { return comboMultiplier_; }
  void setSequenceMultiplier(double value) { sequenceMultiplier_ = value; }
  double getSequenceMultiplier() const { return sequenceMultiplier_; }
  void resetAllScores();
  void resetHighScore() { highScore_ = 0; }
  void updateHighScore() { highScore_ = std::max(highScore_, totalScore); }

  void update(fw::Frame& frame) override;

  void displayShotScore();
  void clearDisplayShotScore();
  void resetShotScore();

  // The balls left on the table for the time part (the cue ball included).
  double ballsLeft() const;

 private:
  void buildWebTexts(bool smooth, bool pops);
  void buildDeviceTexts(bool smooth, bool pops);
  fw::TextPtr addText(double x, double y, double width, const std::string& words, double size, core::ARGB color,
                      gfx::Align align, bool smooth, core::ARGB shadow = 0);
  void raise(int number);
  void slideIn(const fw::TextPtr& text, double toX, double seconds = 0.5);
  void fadeTo(const fw::TextPtr& text, double toX, double seconds, double delay = 0, std::function<void()> done = {});
  void popShotScore();

  fw::Game& game_;
  std::shared_ptr<const ballList> balls_;
  double highScore_, comboMultiplier_, sequenceMultiplier_;
  bool web_;
  tween::TweenHandle colorTween_, countTween_;
  LifeToken life_;
  ListenerObject listener_{""};
};
using boardScorePtr = std::shared_ptr<boardScore>;
