// Frames that only move what is there allocate nothing: the display tree's
// step and the pointer resting over it, the tweens' step, and the rolling
// frames of a real break on the web board. A frame that allocates can hit a
// page fault or the allocator's slow path, the worst frames of a break.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "fw/Game.h"
#include "game/defaultBoard.h"
#include "game/standardBoards.h"
#include "rt/Stage.h"
#include "services/Config.h"
#include "shell/DispatcherObject.h"
#include "shell/EventNames.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "table/Drennik.h"
#include "table/ball.h"
#include "tween/Manager.h"

namespace framestest {
namespace {

class Box : public rt::DisplayObject {
 public:
  core::Rect localBounds() const override { return {0, 0, 40, 40}; }
};

TEST(SteadyFrames, TheDisplayTreesStepUnderARestingPointerAllocatesNothing) {
  rt::Stage stage(640, 390);
  auto panel = std::make_shared<rt::DisplayObjectContainer>();
  auto inner = std::make_shared<rt::DisplayObjectContainer>();
  auto button = std::make_shared<Box>();
  int rolls = 0;
  button->addEventListener(rt::EventType::RollOver, "count", [&](const rt::Event&) { ++rolls; });
  inner->addChild(button);
  for (int i = 0; i < 5; ++i) {
    auto beside = std::make_shared<Box>();
    beside->x = 100 + 50 * i;
    inner->addChild(beside);
  }
  panel->addChild(inner);
  stage.addChild(panel);
  core::PointerEvent rest;
  rest.phase = core::PointerPhase::Move;
  rest.x = rest.y = 10;
  stage.handlePointer(rest);
  stage.enterFrame();  // the first step may make room
  EXPECT_EQ(allocationsIn([&] {
              for (int f = 0; f < 10; ++f) stage.enterFrame();
            }),
            0u);
  EXPECT_EQ(rolls, 1) << "rolled over once, when the pointer came";
}

TEST(SteadyFrames, SteppingTweensAllocatesNothingWhenMoreStartThanBefore) {
  tween::Manager tweens;
  std::vector<std::shared_ptr<double>> values;
  auto more = [&](int n) {
    for (int i = 0; i < n; ++i) {
      values.push_back(std::make_shared<double>(0));
      tweens.to(tween::Target::of(values.back()), {{tween::number("v", *values.back()), 1.0}}, {.duration = 2});
    }
  };
  more(3);
  tweens.step(1.0 / 60);
  more(30);  // a busy moment: a pocketing's and a score's tweens at once
  EXPECT_EQ(allocationsIn([&] {
              for (int f = 0; f < 30; ++f) tweens.step(1.0 / 60);
            }),
            0u);
  EXPECT_GT(*values.back(), 0.2);
}

TEST(SteadyFrames, AnEventReachesEveryHandlerWithOneAllocationForTheList) {
  DispatcherObject dispatcher(nullptr);
  ListenerObject listener;
  int heard = 0;
  for (int i = 0; i < 24; ++i) {
    // Handlers as big as the board's: more than a std::function holds inline.
    listener.addDispatcher(
        dispatcher, events::handlePocketed,
        [&heard, pad = std::array<double, 4>{}](const DispatchedEvent&) { heard += 1 + int(pad[0]); });
  }
  EXPECT_LE(allocationsIn([&] { dispatcher.dispatch(events::handlePocketed); }), 1u);
  EXPECT_EQ(heard, 24);
}

// What a frame of the break held besides the rolling.
struct BreakFrame {
  std::uint64_t allocations = 0;
  bool release = false, strike = false, contacts = false, pocketing = false, tweenMade = false, turnEnd = false;
  // Balls roll and touch: nothing is made, nothing leaves the table.
  bool onlyRolling() const { return !release && !strike && !pocketing && !tweenMade && !turnEnd; }
};

class BreakFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVars::vars.clear();
    fw::GameConfig c;
    c.headless = true;
    game = std::make_unique<fw::Game>(c);
    main = Main::create(*game, Edition::Web, services::Config{});
    keys::cuehint.set(true);
    keys::hints.set(true);
    auto owned = std::make_unique<Drennik>(*main, nullptr, standardBoards(*main));
    state = owned.get();
    game->switchState(std::move(owned));
  }
  void TearDown() override {
    game->switchState(std::make_unique<fw::State>());
    game->runFrame();
    main.reset();
    GlobalVars::vars.clear();
    game.reset();
  }
  void pointer(core::PointerPhase phase, double x, double y) {
    const core::Vec2 at = game->canvasToStage({x, y});
    game->injectPointer({phase, at.x, at.y});
  }
  // Aims at the rack and drags the cue back; the release strikes.
  void aim() {
    for (int f = 1; f < 15; ++f) {
      if (f == 5) pointer(core::PointerPhase::Move, 220, 211);
      if (f == 10) pointer(core::PointerPhase::Press, 220, 211);
      if (f == 12) pointer(core::PointerPhase::Move, 160, 211);
      game->runFrame();
    }
  }
  // Releases and runs the frames until the shot is judged, counting each
  // frame's update allocations.
  std::vector<BreakFrame> breakFrames() {
    auto board = std::dynamic_pointer_cast<defaultBoard>(state->_board);
    std::vector<std::weak_ptr<ball>> rack(board->ballsOnBoard->begin(), board->ballsOnBoard->end());
    auto contactRecords = [&rack] {
      std::size_t n = 0;
      for (const auto& weak : rack)
        if (auto b = weak.lock()) n += b->_contactList.size();
      return n;
    };
    std::uint64_t before = 0, counted = 0;
    game->probeUpdate([&] { before = allocationsOnThisThread(); },
                      [&] { counted = allocationsOnThisThread() - before; });
    pointer(core::PointerPhase::Release, 160, 211);
    std::vector<BreakFrame> frames;
    bool struck = false;
    for (int f = 1; f <= 900; ++f) {
      const std::size_t contacts0 = contactRecords(), balls0 = board->ballsOnBoard->size();
      const std::uint64_t made0 = game->tweens().made();
      game->runFrame();
      BreakFrame frame;
      frame.allocations = counted;
      frame.release = f == 1;
      frame.strike = !struck && board->boardState;
      frame.contacts = contactRecords() > contacts0;
      frame.pocketing = board->ballsOnBoard->size() < balls0;
      frame.tweenMade = game->tweens().made() > made0;
      struck = struck || board->boardState;
      frame.turnEnd = struck && !board->boardState;
      frames.push_back(frame);
      if (frame.turnEnd) break;
    }
    game->probeUpdate(nullptr, nullptr);
    return frames;
  }
  std::unique_ptr<fw::Game> game;
  std::shared_ptr<Main> main;
  Drennik* state = nullptr;
};

TEST_F(BreakFrames, FramesOfRollingAndContactsAllocateNothing) {
  aim();
  const auto frames = breakFrames();
  ASSERT_TRUE(frames.back().turnEnd) << "the shot was judged";
  std::size_t rolling = 0, touching = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i].onlyRolling()) continue;
    ++rolling;
    touching += frames[i].contacts;
    EXPECT_EQ(frames[i].allocations, 0u) << "frame " << i + 1 << " of the break"
                                         << (frames[i].contacts ? ", balls touching" : "");
  }
  EXPECT_GT(rolling, frames.size() / 2) << "most of a break is rolling";
  EXPECT_GT(touching, 20u) << "and a break has its contacts";
}

TEST_F(BreakFrames, TheSoundsAShotsEndPlaysAreDecodedWhileThePlayerAims) {
  const char* const turnSounds[] = {"transitionEnd.mp3", "soundFoulShot.mp3", "soundAchievement.mp3"};
  game->runFrame();  // the board is made in its first frame
  for (const char* name : turnSounds) EXPECT_FALSE(game->sound().decoded(name)) << name << ": not with the board";
  aim();
  for (const char* name : turnSounds) EXPECT_TRUE(game->sound().decoded(name)) << name;
}

}  // namespace
}  // namespace framestest
