#pragma once
// What the shot input uses of its board. The contract is structural and is
// checked when the board hands itself over as makeGameLogic(*this): a board
// states its edition (`static constexpr Edition edition = Edition::Device;`)
// and offers `phase` (its shotPhase), `_shotTaken`, `_powerHintLine`, `_timeBar`
// (pause(), `_timeBonus`) and `_boardScore` (`_timeBonus`); a device board
// also `_shootBtn`, `_cueInputForce`, `_quitGameBtn`, `_restartGameBtn` and
// `_muteSign` (its `_button`). A missing or misspelt member fails the build
// instead of leaving a button that never shows. The web board's `gameScreen` (clearZoomFocus())
// is used when there is one. A board built for either edition at run time
// names it at the hand-over: makeGameLogic<Edition::Web>(*this).
#include <concepts>
#include <memory>
#include <type_traits>

#include "fw/Button.h"
#include "shell/GameHost.h"
#include "table/cueInputForce.h"
#include "table/powerHintLine.h"
#include "table/shotPhase.h"

class gameLogic {
 public:
  virtual ~gameLogic() = default;

  virtual shotPhase& phase() = 0;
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

// The members every board offers the shot input.
template <class Board>
concept shotBoard = requires(Board& b) {
  { b.phase } -> std::same_as<shotPhase&>;
  b._shotTaken;
  b._powerHintLine;
  b._timeBar->_timeBonus;
  b._boardScore->_timeBonus;
};

template <class Board>
concept deviceShotBoard = shotBoard<Board> && requires(Board& b) {
  b._shootBtn;
  b._cueInputForce;
  b._quitGameBtn;
  b._restartGameBtn;
  b._muteSign->_button;
};

template <class Board, Edition E>
class gameLogicOf final : public gameLogic {
  static_assert(shotBoard<Board>,
                "a board offers phase, _shotTaken, _powerHintLine, _timeBar->_timeBonus and _boardScore->_timeBonus");
  static_assert(
      E != Edition::Device || deviceShotBoard<Board>,
      "a device board offers _shootBtn, _cueInputForce, _quitGameBtn, _restartGameBtn and _muteSign->_button");

 public:
  explicit gameLogicOf(Board& board) : b_(board) {}

  shotPhase& phase() override { return b_.phase; }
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
    if constexpr (deviceShotBoard<Board>) {
      return detail::rawOf(b_._shootBtn);
    } else {
      return nullptr;
    }
  }
  bool onHudButton(double cx, double cy) override {
    if constexpr (deviceShotBoard<Board>) {
      auto* mute = detail::rawOf(b_._muteSign);
      return detail::covers(b_._quitGameBtn, cx, cy) || detail::covers(b_._restartGameBtn, cx, cy) ||
             (mute && detail::covers(mute->_button, cx, cy));
    } else {
      return false;
    }
  }
  cueInputForce* gauge() override {
    if constexpr (deviceShotBoard<Board>) {
      return detail::rawOf(b_._cueInputForce);
    } else {
      return nullptr;
    }
  }

 private:
  Board& b_;
};

template <Edition E, class Board>
std::unique_ptr<gameLogic> makeGameLogic(Board& board) {
  return std::make_unique<gameLogicOf<Board, E>>(board);
}

template <class Board>
std::unique_ptr<gameLogic> makeGameLogic(Board& board) {
  static_assert(
      requires { Board::edition; }, "a board states its edition: static constexpr Edition edition = ...");
  return makeGameLogic<Board::edition>(board);
}
