#pragma once
// What the shot input uses of its board. The contract is structural: a board
// offers `boardState`, `_shotTaken`, `_powerHintLine`, `_timeBar` (pause(),
// `_timeBonus`) and `_boardScore` (`_timeBonus`); the web board also
// `gameScreen` (clearZoomFocus()); the device boards also `_shootBtn`,
// `_quitGameBtn`, `_restartGameBtn`, `_muteSign` (its `_button`) and
// `_cueInputForce`. A board hands itself over as makeGameLogic(*this).
#include <memory>
#include <type_traits>

#include "fw/Button.h"
#include "table/cueInputForce.h"
#include "table/powerHintLine.h"

class gameLogic {
 public:
  virtual ~gameLogic() = default;

  virtual bool& boardState() = 0;
  virtual void addShotTaken() = 0;
  virtual powerHintLine* powerLine() = 0;
  // Stops the turn's clock and returns its time bonus of that moment.
  virtual void pauseTimeBar() = 0;
  virtual double timeBarBonus() = 0;
  virtual void setScoreTimeBonus(double bonus) = 0;
  // Web.
  virtual void clearZoomFocus() = 0;
  // Device.
  virtual fw::Button* shootButton() = 0;
  virtual bool onHudButton(double cx, double cy) = 0;  // quit, restart or the mute sign's button
  virtual cueInputForce* gauge() = 0;
};

namespace detail {

template <class P>
auto* rawOf(const P& p) {
  if constexpr (std::is_pointer_v<P>) {
    return p;
  } else {
    return p.get();
  }
}

template <class B>
bool covers(const B& button, double cx, double cy) {
  auto* b = rawOf(button);
  return b && b->overlapsPoint(cx, cy);
}

}  // namespace detail

template <class Board>
class gameLogicOf final : public gameLogic {
 public:
  explicit gameLogicOf(Board& board) : b_(board) {}

  bool& boardState() override { return b_.boardState; }
  void addShotTaken() override { b_._shotTaken += 1; }
  powerHintLine* powerLine() override { return detail::rawOf(b_._powerHintLine); }
  void pauseTimeBar() override {
    auto* bar = detail::rawOf(b_._timeBar);
    if (!bar) return;
    if constexpr (requires { bar->pause(); }) {
      bar->pause();
    } else {
      bar->pause(true);  // the web bar's flag is not used
    }
  }
  double timeBarBonus() override {
    auto* bar = detail::rawOf(b_._timeBar);
    return bar ? double(bar->_timeBonus) : 0.0;
  }
  void setScoreTimeBonus(double bonus) override {
    if (auto* score = detail::rawOf(b_._boardScore)) score->_timeBonus = bonus;
  }
  void clearZoomFocus() override {
    if constexpr (requires { b_.gameScreen->clearZoomFocus(); }) {
      if (auto* screen = detail::rawOf(b_.gameScreen)) screen->clearZoomFocus();
    }
  }
  fw::Button* shootButton() override {
    if constexpr (requires { b_._shootBtn; }) {
      return detail::rawOf(b_._shootBtn);
    } else {
      return nullptr;
    }
  }
  bool onHudButton(double cx, double cy) override {
    if constexpr (requires {
                    b_._quitGameBtn;
                    b_._restartGameBtn;
                    b_._muteSign->_button;
                  }) {
      auto* mute = detail::rawOf(b_._muteSign);
      return detail::covers(b_._quitGameBtn, cx, cy) || detail::covers(b_._restartGameBtn, cx, cy) ||
             (mute && detail::covers(mute->_button, cx, cy));
    } else {
      return false;
    }
  }
  cueInputForce* gauge() override {
    if constexpr (requires { b_._cueInputForce; }) {
      return detail::rawOf(b_._cueInputForce);
    } else {
      return nullptr;
    }
  }

 private:
  Board& b_;
};

template <class Board>
std::unique_ptr<gameLogic> makeGameLogic(Board& board) {
  return std::make_unique<gameLogicOf<Board>>(board);
}
