#pragma once
// A stronger player for whole device games in scenario runs: before each shot
// it tries its candidate shots on a copy of the table (shotSearch.h) and picks
// the one that pockets most without a foul and leaves the cue ball a next
// shot; then it plays it through the real input (a touch to aim, the gauge,
// SHOOT), pressing SHOOT only at a gauge value whose strike the copy also
// foresees as good. Deterministic: it reads only the table, the aim and the
// gauge. Plans:
//   clean       Classic: clear the table without a foul, the black last
//   miss-final  as clean, but the first final shot only touches the black
//   empty-final as clean, but the final shot drops the black and the cue ball together
//   survive     Survival: coloured balls only, never the black or the cue ball
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/Input.h"
#include "fw/Game.h"
#include "game/TableLayout.h"
#include "game/boardFrame.h"
#include "game/clearTableBoard.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shotBot.h"
#include "shotSearch.h"
#include "table/tableKeys.h"

namespace gametest {

class lookAheadBot {
 public:
  lookAheadBot(fw::Game& game, std::function<boardFrame*()> board, Plan plan)
      : game_(game), board_(std::move(board)), plan_(std::move(plan)) {}

  void start() { schedule(); }

  static bool plays(const std::string& kind) {
    return kind == "clean" || kind == "miss-final" || kind == "empty-final" || kind == "survive";
  }

 private:
  static constexpr int kBlack = table::kEightBallId;
  static constexpr double kRadius = 13;

  void schedule() {
    game_.mainQueue().post([this] {
      tick();
      schedule();
    });
  }

  bool ready(boardFrame& b) const {
    if (b.boardState || b.gameEnd || keys::gamePaused.on() || b._cue->alpha < 1 || !b._inputController->inputModeON)
      return false;
    for (const auto& ball : *b.ballsOnBoard) {
      const b2Body* body = ball->getPhysBody();
      if (body && body->IsAwake()) return false;
    }
    return true;
  }

  void tick() {
    boardFrame* b = board_();
    if (!b || shots_ >= plan_.maxShots) return;
    ++t_;
    switch (step_) {
      case step::idle:
        if (!ready(*b)) {
          t_ = 0;
          return;
        }
        // After the missed final shot a second's pause, so a run can look at the table between.
        if (t_ < (missedFinal_ && plan_.kind == "miss-final" ? 60 : 6)) return;
        choose(*b);
        pointer(core::PointerPhase::Press, aimPoint_);
        step_ = step::aiming;
        t_ = 0;
        return;
      case step::aiming:
        if (t_ == 2) pointer(core::PointerPhase::Release, aimPoint_);
        if (t_ < 5) return;
        step_ = step::gauge;
        t_ = 0;
        lastForce_ = -1;
        return;
      case step::gauge: watchGauge(*b); return;
      case step::shoot:
        pointer(core::PointerPhase::Release, shootAt(*b));
        if (plan_.kind == "miss-final" && finalShot(*b)) missedFinal_ = true;
        ++shots_;
        step_ = step::idle;
        t_ = 0;
        return;
    }
  }

  // SHOOT acts on its release, two steps after the press the bot sends, and
  // the gauge moves once more before: the strike takes the value three
  // steps on from the one read here.
  void watchGauge(boardFrame& b) {
    const double force = keys::cueShotForce.get();
    if (lastForce_ < 0) {
      lastForce_ = force;
      return;
    }
    const double slope = force - lastForce_;
    lastForce_ = force;
    double next = force + 3 * slope;
    if (next > 100) next = 200 - next;
    if (next < 1) next = 2 - next;
    const bool near = next >= lowSpeed_ - 3 && next <= highSpeed_ + 3;
    const bool late = t_ > 60 * 6;  // three sweeps or more: take what comes closest
    bool go = false;
    if (near) go = score(b, play(b, next)) >= accept_;
    if (!go && late) go = std::abs(next - bestSpeed_) < 3;
    if (!go) return;
    pointer(core::PointerPhase::Press, shootAt(b));
    step_ = step::shoot;
  }

  static Vec shootAt(const boardFrame& b) { return {b._shootBtn->x + 44, b._shootBtn->y + 44}; }

  void pointer(core::PointerPhase phase, Vec canvas) { injectCanvasPointer(game_, phase, canvas, true); }

  static Vec centreOf(const ball& b) {
    const b2Vec2 c = b.centrePx();
    return {c.x, c.y};
  }
  static bool finalShot(boardFrame& b) {
    auto* ct = dynamic_cast<clearTableBoard*>(&b);
    return ct && ct->finalShot;
  }
  bool survival() const { return plan_.kind == "survive"; }

  // The strike of the aim the controller now holds, at `speed` m/s.
  Outcome play(boardFrame& b, double speed) const {
    tableCopy copy(b.context->physics());
    const core::Vec2 thrust = b._inputController->_thrust;
    return copy.strike(b2Vec2(float(thrust.x * speed), float(thrust.y * speed)));
  }
  Outcome play(boardFrame& b, Vec dir, double speed) const {
    tableCopy copy(b.context->physics());
    const double l = len(dir);
    return copy.strike(b2Vec2(float(dir.x / l * speed), float(dir.y / l * speed)));
  }

  // Object balls the rules let this shot aim at.
  std::vector<std::pair<int, Vec>> targets(boardFrame& b) const {
    std::vector<std::pair<int, Vec>> all, legal;
    for (const auto& ball : *b.ballsOnBoard) {
      if (ball->id != 0) all.push_back({ball->id, centreOf(*ball)});
    }
    for (const auto& t : all) {
      const bool black = t.first == kBlack;
      if (survival() ? !black : (black == (all.size() == 1))) legal.push_back(t);
    }
    return legal;
  }

  // Next shots left to the cue ball where the copy says it stops: clear
  // lines to a ghost ball that sends a legal ball into a pocket.
  int nextShots(const Outcome& o) const {
    auto cueAt = o.rest.find(0);
    if (cueAt == o.rest.end()) return 0;
    const double s = table::physScale();
    const Vec cue{cueAt->second.x * s, cueAt->second.y * s};
    std::vector<std::pair<int, Vec>> balls;
    for (const auto& [id, at] : o.rest) {
      if (id != 0) balls.push_back({id, {at.x * s, at.y * s}});
    }
    int count = 0;
    for (const auto& [id, at] : balls) {
      if (id == kBlack && (survival() || balls.size() > 1)) continue;
      for (const auto& p : tableLayout::kPockets) {
        const Vec pocket{p.x, p.y};
        const Vec unit = (pocket - at) * (1 / len(pocket - at));
        const Vec ghost = at - unit * (2 * kRadius);
        const Vec aim = ghost - cue;
        if (len(aim) < 1 || dot(aim * (1 / len(aim)), unit) < 0.6) continue;
        bool clear = true;
        for (const auto& [other, o2] : balls) {
          if (other != id &&
              (segmentDistance(o2, cue, ghost) < 2 * kRadius + 1 || segmentDistance(o2, at, pocket) < 2 * kRadius + 1))
            clear = false;
        }
        count += clear;
      }
    }
    return std::min(count, 8);
  }

  int score(boardFrame& b, const Outcome& o) const {
    constexpr int kLost = -1000;
    if (survival()) {
      if (o.cueDown || o.down(kBlack)) return kLost;
      if (o.firstTouch == kBlack) return -300;
      return 100 * int(o.pocketed.size()) + 5 * nextShots(o) - (o.firstTouch < 0 ? 50 : 0);
    }
    if (finalShot(b)) {
      if (plan_.kind == "empty-final") return o.cueDown && o.down(kBlack) ? 1000 : kLost;
      if (plan_.kind == "miss-final" && !missedFinal_)
        return !o.cueDown && !o.down(kBlack) && o.firstTouch == kBlack ? 100 : kLost;
      if (o.cueDown) return kLost;
      return o.down(kBlack) ? 1000 : (o.firstTouch == kBlack ? 10 : -500);
    }
    if (o.cueDown || o.down(kBlack) || o.firstTouch < 0 || o.firstTouch == kBlack) return kLost;
    return 100 * int(o.pocketed.size()) + 5 * nextShots(o);
  }

  // Directions worth trying: the ghost ball of every legal ball and pocket
  // (and a little either side), then all round if none of those pockets.
  void choose(boardFrame& b) {
    const Vec cue = centreOf(*b._cueBall);
    const auto legal = targets(b);
    std::vector<Vec> dirs;
    for (const auto& [id, at] : legal) {
      for (const auto& p : tableLayout::kPockets) {
        const Vec pocket{p.x, p.y};
        const Vec unit = (pocket - at) * (1 / len(pocket - at));
        const Vec aim = (at - unit * (2 * kRadius)) - cue;
        if (len(aim) < 1 || dot(aim * (1 / len(aim)), unit) < 0.3) continue;
        // A ball in the way makes it another shot, which the all-round search may find.
        bool clear = true;
        for (const auto& ball : *b.ballsOnBoard) {
          const Vec o = centreOf(*ball);
          if (ball->id == 0 || ball->id == id) continue;
          if (segmentDistance(o, cue, cue + aim) < 2 * kRadius || segmentDistance(o, at, pocket) < 2 * kRadius)
            clear = false;
        }
        if (!clear) continue;
        const double a = std::atan2(aim.y, aim.x);
        for (double off : {0.0, -0.012, 0.012}) dirs.push_back({std::cos(a + off), std::sin(a + off)});
      }
    }
    const std::vector<double> speeds = {7, 11, 16, 23, 33, 48};
    int best = std::numeric_limits<int>::min();
    auto tryAll = [&](const std::vector<Vec>& list) {
      for (const Vec& d : list) {
        int good = 0, dirBest = std::numeric_limits<int>::min();
        double lo = 0, hi = 0, at = 0;
        for (double s : speeds) {
          const int sc = score(b, play(b, d, s));
          if (sc > dirBest) {
            dirBest = sc;
            at = s;
          }
          if (sc >= 100) {
            if (!good++) lo = s;
            hi = s;
          }
        }
        // Several good strengths make a shot the gauge can hit.
        const int value = dirBest + 20 * std::min(good, 3);
        if (value <= best) continue;
        best = value;
        dir_ = d;
        bestSpeed_ = at;
        lowSpeed_ = good ? lo : at;
        highSpeed_ = good ? hi : at;
        accept_ = dirBest >= 100 ? 100 : dirBest - 30;
      }
    };
    tryAll(dirs);
    if (best < 100) {
      std::vector<Vec> round;
      for (int i = 0; i < 90; ++i) {
        const double a = i * std::numbers::pi / 45;
        round.push_back({std::cos(a), std::sin(a)});
      }
      tryAll(round);
    }
    aimPoint_ = cue + dir_ * 40;
  }

  enum class step { idle, aiming, gauge, shoot };

  fw::Game& game_;
  std::function<boardFrame*()> board_;
  Plan plan_;
  step step_ = step::idle;
  int t_ = 0, shots_ = 0;
  bool missedFinal_ = false;
  double lastForce_ = -1, bestSpeed_ = 10, lowSpeed_ = 10, highSpeed_ = 10;
  int accept_ = 100;
  Vec dir_{1, 0}, aimPoint_{0, 0};
};

}  // namespace gametest
