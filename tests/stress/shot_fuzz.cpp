// Random shots on the game's own boards (the web board, the device's Classic
// and Survival boards), without drawing: the cue ball is put at a random clear
// place and struck in a random direction at a random speed, from nothing to
// 500 m/s. After every shot each ball must be inside the cushion outline (or
// pocketed), no position or speed may be NaN, and the table must come to rest
// within a bounded number of frames. A finished game starts a new board.
//
//   shot_fuzz [--shots N] [--seed S]      (N shots on each board)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "ChildLog.h"
#include "Tally.h"
#include "TempFolder.h"
#include "fw/Game.h"
#include "game/TableLayout.h"
#include "game/classicBoard.h"
#include "game/clearTableBoard.h"
#include "game/defaultBoard.h"
#include "game/survivalBoard.h"
#include "services/Config.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "table/gameContext.h"
#include "table/physicsWorld.h"
#include "tween/Manager.h"

namespace {

constexpr double kScale = 30;      // pixels per metre
constexpr double kRadius = 13;     // pixels
constexpr int kRestFrames = 3000;  // 50 s of 60 frames: a table still moving then fails

enum class BoardKind { Web, Classic, Survival };

class Table {
 public:
  Table(BoardKind kind, const std::filesystem::path& storeFolder)
      : kind_(kind), edition_(kind == BoardKind::Web ? Edition::Web : Edition::Device) {
    GlobalVars::vars.clear();
    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = 640;
    c.windowHeight = edition_ == Edition::Web ? 390 : 375;
    game_ = std::make_unique<fw::Game>(c);
    game_->store().useFolder(storeFolder);
    main_ = Main::create(*game_, edition_, services::Config{});
    newBoard();
  }
  ~Table() {
    board_.reset();
    main_.reset();
    GlobalVars::vars.clear();
    game_.reset();
  }

  void newBoard() {
    board_.reset();
    keys::radius.set(kRadius);
    keys::physScale.set(kScale);
    keys::gamePaused.endLeft();
    keys::cueHitPower.set(5);
    keys::showHowTo.set(nlohmann::json::array({1, 1, 1}));
    keys::cuehint.set(true);
    keys::hints.set(true);
    auto context = makeGameContext(*game_, edition_);
    world_ = context->world;
    switch (kind_) {
      case BoardKind::Web: board_ = std::make_shared<defaultBoard>(*main_, context); break;
      case BoardKind::Classic: board_ = std::make_shared<classicBoard>(*main_, context); break;
      case BoardKind::Survival: board_ = std::make_shared<survivalBoard>(*main_, context); break;
    }
    ++boards_;
  }

  // A game that ended (won, lost by a foul, a dialog up) makes way for a new board.
  bool over() const {
    return board_->gameEnd || board_->gameFoulEnd || keys::gamePaused.on() || board_->ballsOnBoard->size() <= 1;
  }

  // Puts the cue ball at a random place clear of the others (kept where it is
  // when none is found) and strikes it. Returns the speed, m/s.
  void strike(std::mt19937& random, double speed, double angle) {
    b2Body* cue = board_->_cueBall ? board_->_cueBall->getPhysBody() : nullptr;
    if (!cue) return;
    std::uniform_real_distribution<double> x(49, 589), y(93, 322);
    for (int attempt = 0; attempt < 50; ++attempt) {
      const double px = x(random), py = y(random);
      bool clear = true;
      for (const auto& b : *board_->ballsOnBoard) {
        if (b == board_->_cueBall) continue;
        const b2Vec2 c = b->centrePx();
        clear = clear && std::hypot(c.x - px, c.y - py) > 2 * kRadius + 1;
      }
      if (clear) {
        cue->SetTransform(b2Vec2(float(px / kScale), float(py / kScale)), 0);
        break;
      }
    }
    cue->SetAwake(true);
    cue->SetLinearVelocity(b2Vec2(float(speed * std::cos(angle)), float(speed * std::sin(angle))));
    board_->_shotTaken += 1;
    board_->phase.strike();
  }

  // Frames until the shot has been judged, every tween has ended and every
  // ball sleeps; the count, or kRestFrames + 1 when the table never came to rest.
  int runShot(double dt) {
    for (int frame = 1; frame <= kRestFrames; ++frame) {
      world_->step(float(dt), 10, 10);
      fw::Frame f{dt, game_->mouse(), game_->keys(), false, std::uint64_t(++frames_), game_.get()};
      board_->update(f);
      game_->tweens().step(dt);
      // Judged, every tween ended and every ball asleep (Survival drops new
      // balls in after the judgement; they must settle too).
      if (!board_->boardState && !game_->tweens().exists() && allAsleep()) return frame;
      if (over()) return frame;
    }
    return kRestFrames + 1;
  }

  bool allAsleep() const {
    for (const auto& b : *board_->ballsOnBoard) {
      if (b->getPhysBody() && b->getPhysBody()->IsAwake()) return false;
    }
    return true;
  }

  // What is wrong with the table at rest, or "".
  std::string problem() const {
    for (const auto& b : *board_->ballsOnBoard) {
      b2Body* body = b->getPhysBody();
      if (!body) continue;  // on its way into a pocket
      const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
      const b2Vec2 c = b->centrePx();
      const std::string ball = "ball " + std::to_string(b->id);
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y) ||
          !std::isfinite(body->GetAngle())) {
        return ball + " has a value that is not a number";
      }
      if (!tableLayout::insideCushions(c.x, c.y)) {
        return ball + " is off the table at " + std::to_string(c.x) + ", " + std::to_string(c.y);
      }
      if (body->IsAwake() && !over()) return ball + " is still awake";
    }
    return "";
  }

  int boards() const { return boards_; }

 private:
  BoardKind kind_;
  Edition edition_;
  std::unique_ptr<fw::Game> game_;
  std::shared_ptr<Main> main_;
  physicsWorldPtr world_;
  std::shared_ptr<boardFrame> board_;
  std::uint64_t frames_ = 0;
  int boards_ = 0;
};

double randomSpeed(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0, 1);
  static const double extremes[] = {0, 1e-6, 0.01, 120, 250, 500};
  const double pick = unit(random);
  if (pick < 0.15) return extremes[random() % std::size(extremes)];
  if (pick < 0.65) return 1 + unit(random) * 29;  // ordinary shots
  return 30 + unit(random) * 470;                 // hard to the hardest
}

int fuzzBoard(BoardKind kind, long shots, std::mt19937& random, const std::filesystem::path& storeFolder) {
  const std::string name = kind == BoardKind::Web       ? "web board"
                           : kind == BoardKind::Classic ? "device Classic board"
                                                        : "device Survival board";
  stress::Tally tally("shot fuzz, " + name);
  Table table(kind, storeFolder);
  for (long s = 0; s < shots; ++s) {
    tally.tried();
    const double speed = randomSpeed(random);
    const double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(random);
    const double dt = (random() % 4 == 0) ? 1.0 / 20 : 1.0 / 60;  // the game's longest step, and its usual
    table.strike(random, speed, angle);
    const int frames = table.runShot(dt);
    const std::string shot = "shot " + std::to_string(s) + " at " + std::to_string(int(speed)) + " m/s, angle " +
                             std::to_string(angle).substr(0, 5) + ", step 1/" +
                             std::to_string(int(std::lround(1 / dt)));
    tally.worst(frames, std::to_string(frames) + " frames to rest (" + shot + ")");
    if (frames > kRestFrames) {
      tally.fail(shot + ": the table was still moving after " + std::to_string(kRestFrames) + " frames");
    }
    if (auto wrong = table.problem(); !wrong.empty()) tally.fail(shot + ": " + wrong);
    if (table.over()) table.newBoard();
  }
  std::printf("  %d board(s) played on the %s\n", table.boards(), name.c_str());
  return tally.report();
}

}  // namespace

int main(int argc, char** argv) {
  const long shots = stress::option(argc, argv, "shots", 250);
  std::mt19937 random(unsigned(stress::option(argc, argv, "seed", 1)));
  TempFolder scratch("vantrel-shot-fuzz");
  // The game's own trace lines (sounds skipped, shots judged) go to a log, so
  // the counts stay readable; a crash leaves the log behind.
  const auto log = scratch.path / "game.log";
  std::printf("shot fuzz: game traces in %s\n", log.c_str());
  std::fflush(stdout);
  int status = 0;
  for (BoardKind kind : {BoardKind::Web, BoardKind::Classic, BoardKind::Survival}) {
    stress::traceInto(log, [&] { status |= fuzzBoard(kind, shots, random, scratch.path); });
    if (auto report = stress::sanitizerReport(readText(log)); !report.empty()) {
      std::printf("shot fuzz: FAILED: %s\n", report.c_str());
      status |= 1;
    }
  }
  if (status != 0) scratch.keep();
  return status;
}
