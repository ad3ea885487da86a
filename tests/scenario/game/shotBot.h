#pragma once
// A player for scenario runs: whenever the board hands the turn over, it picks
// an object ball with a clear line from the cue ball and into a pocket, and
// plays it through the edition's real input (web: press, drag, release;
// device: touch, wait for the gauge, SHOOT). Deterministic: it reads only the
// table and the gauge. Plans:
//   win     the black only once it is the last object ball
//   black   the black first whenever a line to it is open (an early black)
//   empty   as win, but the final shot is struck hard straight along the black's
//           line so that the cue ball follows it down
//   wait    as win, but waits `waitFrames` before every shot after the first
//   miss    a soft shot along the line that passes farthest from every ball
//   scratch the cue ball hard into the nearest pocket it has a clear line to
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "core/Input.h"
#include "fw/Game.h"
#include "game/TableLayout.h"
#include "game/boardFrame.h"
#include "game/clearTableBoard.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

namespace gametest {

struct Vec {
  double x, y;
};
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double len(Vec a) { return std::hypot(a.x, a.y); }

// A press, move or release at a canvas point, as the player's mouse or finger gives it.
inline void injectCanvasPointer(fw::Game& game, core::PointerPhase phase, Vec canvas, bool touch) {
  const core::Vec2 s = game.canvasToStage({canvas.x, canvas.y});
  core::PointerEvent e;
  e.phase = phase;
  e.x = s.x;
  e.y = s.y;
  e.touch = touch;
  game.injectPointer(e);
}

// Distance from p to the segment a-b.
inline double segmentDistance(Vec p, Vec a, Vec b) {
  const Vec ab = b - a;
  const double l2 = dot(ab, ab);
  const double t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
  return len(p - (a + ab * t));
}

struct Plan {
  std::string kind = "win";
  int waitFrames = 0;
  int maxShots = 80;
};

struct Choice {
  Vec cue, ghost;
  double speed;  // m/s wanted at the strike
  int target;
};

class shotBot {
 public:
  shotBot(fw::Game& game, std::function<boardFrame*()> board, Plan plan)
      : game_(game), board_(std::move(board)), plan_(std::move(plan)) {}

  void start() { schedule(); }
  int shotsPlayed() const { return shots_; }

 private:
  void schedule() {
    game_.mainQueue().post([this] {
      tick();
      schedule();
    });
  }

  // The turn is the player's once the cue has swung back (the count-up and
  // pop-ups of the last shot may still run, as they do for a person).
  bool ready(boardFrame& b) const {
    return !b.boardState && !b.gameEnd && !keys::gamePaused.on() && b._cue->alpha >= 1 &&
           !b._inputController->targetSelected && (!b.device() || b._inputController->inputModeON);
  }

  void tick() {
    ++frame_;
    boardFrame* b = board_();
    if (!b || shots_ >= plan_.maxShots) return;
    if (step_ == 0) {
      if (!ready(*b)) {
        idle_ = 0;
        return;
      }
      const int wait = (shots_ > 0 && plan_.kind == "wait") ? plan_.waitFrames : 6;
      if (++idle_ < wait) return;
      idle_ = 0;
      choice_ = choose(*b);
      step_ = 1;
      at_ = frame_;
    }
    if (b->device()) {
      playDevice(*b);
    } else {
      playWeb(*b);
    }
  }

  void pointer(core::PointerPhase phase, Vec canvas, bool touch) { injectCanvasPointer(game_, phase, canvas, touch); }

  // Web: the strike speed is 5 x drag x (press distance / hint distance) m/s,
  // so the press point along the aim sets the speed for a fixed 10 px drag.
  void playWeb(boardFrame& b) {
    const int t = frame_ - at_;
    const Vec dir = choice_.ghost - choice_.cue;
    const double runPx = len(dir);
    const double drag = 10;
    const double fraction = std::clamp(choice_.speed / (5 * drag), 0.08, 1.0);
    const Vec press = choice_.cue + dir * fraction;
    if (t == 0) pointer(core::PointerPhase::Move, press, false);
    if (t == 2) pointer(core::PointerPhase::Press, press, false);
    if (t == 4) pointer(core::PointerPhase::Move, press + Vec{0, drag}, false);
    if (t == 6) {
      pointer(core::PointerPhase::Release, press + Vec{0, drag}, false);
      ++shots_;
      step_ = 0;
    }
    (void)runPx;
  }

  // Device: the touch sets the direction; SHOOT strikes with the gauge's value in m/s.
  void playDevice(boardFrame& b) {
    const int t = frame_ - at_;
    const Vec dir = choice_.ghost - choice_.cue;
    const Vec touchAt = choice_.cue + dir * (40 / std::max(1.0, len(dir)));
    if (t == 0) pointer(core::PointerPhase::Press, touchAt, true);
    if (t == 2) pointer(core::PointerPhase::Release, touchAt, true);
    const Vec shoot{b._shootBtn->x + 44, b._shootBtn->y + 44};
    if (t > 4 && step_ == 1) {
      const double force = keys::cueShotForce.get();
      const double wanted = std::clamp(choice_.speed, 5.0, 95.0) - 3;
      if (force >= wanted && force > lastForce_) {
        pointer(core::PointerPhase::Press, shoot, true);
        step_ = 2;
        at_ = frame_;
      }
      lastForce_ = force;
      return;
    }
    if (step_ == 2 && t == 1) {
      pointer(core::PointerPhase::Release, shoot, true);
      ++shots_;
      step_ = 0;
      lastForce_ = 0;
    }
  }

  Choice choose(boardFrame& b) const {
    const double r = 13;
    const Vec cue = centreOf(*b._cueBall);
    std::vector<std::pair<int, Vec>> balls;
    for (const auto& ball : *b.ballsOnBoard) {
      if (ball->id != 0) balls.push_back({ball->id, centreOf(*ball)});
    }
    if (plan_.kind == "miss") return missShot(cue, balls);
    if (plan_.kind == "scratch") return scratchShot(cue, balls);
    const bool onlyBlack = balls.size() == 1;
    auto* clearTable = dynamic_cast<clearTableBoard*>(&b);
    const bool finalHard = plan_.kind == "empty" && clearTable && clearTable->finalShot;
    double best = std::numeric_limits<double>::infinity();
    std::optional<Choice> pick;
    for (const auto& [id, at] : balls) {
      const bool black = id == table::kEightBallId;
      if (black && !onlyBlack && plan_.kind != "black") continue;
      if (!black && plan_.kind == "black") continue;
      for (const auto& p : tableLayout::kPockets) {
        const Vec pocket{p.x, p.y};
        const Vec toPocket = pocket - at;
        const double dPocket = len(toPocket);
        const Vec unit = toPocket * (1 / dPocket);
        const Vec ghost = at - unit * (2 * r);
        if (ghost.x < 49 || ghost.x > 589 || ghost.y < 93 || ghost.y > 322) continue;
        const Vec aim = ghost - cue;
        const double dAim = len(aim);
        if (dAim < 1) continue;
        const double cosCut = dot(aim * (1 / dAim), unit);
        if (cosCut < (finalHard ? 0.97 : 0.45)) continue;
        bool clear = true;
        for (const auto& [other, o] : balls) {
          if (other == id) continue;
          if (segmentDistance(o, cue, ghost) < 2 * r + 1 || segmentDistance(o, at, pocket) < 2 * r + 1) clear = false;
        }
        if (!clear) continue;
        const double cost = dAim + 2 * dPocket + 400 * (1 - cosCut);
        if (cost >= best) continue;
        best = cost;
        // Damping takes 1.5 m/s per metre run; the struck ball gets about
        // 0.85 cos(cut) of the cue ball's speed.
        const double needObject = 1.5 * dPocket / 30 + 2.5;
        double speed = 1.5 * dAim / 30 + needObject / (0.85 * cosCut);
        speed = finalHard ? 60 : std::clamp(speed * 1.4, 6.0, 40.0);
        pick = Choice{cue, ghost, speed, id};
      }
    }
    if (pick) return *pick;
    // Nothing lines up: a firm shot at the nearest ball to open the table
    // (the black plan drives at the black whatever it costs).
    Vec target = balls.empty() ? Vec{320, 200} : balls.front().second;
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& [id, at] : balls) {
      const bool black = id == table::kEightBallId;
      if (plan_.kind == "black" ? !black : (black && !onlyBlack)) continue;
      if (len(at - cue) < nearest) {
        nearest = len(at - cue);
        target = at;
      }
    }
    return Choice{cue, target, 25, -1};
  }

  // How near a ball comes to the segment from a to b.
  static double clearance(Vec a, Vec b, const std::vector<std::pair<int, Vec>>& balls) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& [id, at] : balls) nearest = std::min(nearest, segmentDistance(at, a, b));
    return nearest;
  }

  Choice missShot(Vec cue, const std::vector<std::pair<int, Vec>>& balls) const {
    Vec best{cue.x + 100, cue.y};
    double widest = -1;
    for (int i = 0; i < 32; ++i) {
      const double a = i * std::numbers::pi / 16;
      const Vec end = cue + Vec{std::cos(a), std::sin(a)} * 100;
      const double c = clearance(cue, end, balls);
      if (c > widest) {
        widest = c;
        best = end;
      }
    }
    return Choice{cue, best, 5, -1};
  }

  Choice scratchShot(Vec cue, const std::vector<std::pair<int, Vec>>& balls) const {
    Vec best{tableLayout::kPockets[0].x, tableLayout::kPockets[0].y};
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& p : tableLayout::kPockets) {
      const Vec pocket{p.x, p.y};
      if (clearance(cue, pocket, balls) < 27 || len(pocket - cue) >= nearest) continue;
      nearest = len(pocket - cue);
      best = pocket;
    }
    return Choice{cue, best, 30, 0};
  }

  static Vec centreOf(const ball& b) {
    const b2Vec2 c = b.centrePx();
    return {c.x, c.y};
  }

  fw::Game& game_;
  std::function<boardFrame*()> board_;
  Plan plan_;
  int frame_ = 0, at_ = 0, step_ = 0, idle_ = 0, shots_ = 0;
  double lastForce_ = 0;
  Choice choice_{};
};

}  // namespace gametest
