/*
 * Checks the order in which a director creates, updates, draws and destroys states, and how
 * pausing changes that. States and pause screen members write each call into one log, and the
 * tests compare it entry by entry. A simulated frame applies the pending switch first, then
 * updates, then renders, so a switch asked for during an update waits for the next frame.
 */
#include <gtest/gtest.h>

#include "FakeRenderer.h"
#include "Helpers.h"
#include "fw/Button.h"
#include "fw/Director.h"

using namespace fwtest;

namespace {

// Logs each stage of its life, then hands update and render on to the base class, which runs the
// members added to the state.
struct LoggingState : fw::State {
  LoggingState(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {
    log.push_back("construct:" + name);
  }
  ~LoggingState() override { log.push_back("destroy:" + name); }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onUpdate;
  void create() override { log.push_back("create:" + name); }
  void update(fw::Frame& f) override {
    log.push_back("update:" + name);
    // Runs before the members are updated, so a test can ask for a switch in the middle of the
    // state's update.
    if (onUpdate) onUpdate();
    fw::State::update(f);
  }
  void render(gfx::Renderer& r) override {
    log.push_back("render:" + name);
    fw::State::render(r);
  }
};

struct DirectorTest : ::testing::Test {
  // Declared before the director, and so destroyed after it: the states the director still owns
  // write "destroy" into this log.
  std::vector<std::string> log;
  fw::Director director;
  Input in;
  FakeRenderer r;

  void runFrame(bool press = false) {
    director.applyPendingSwitch();
    in.mouse.beginFrame();
    // Press and release fall in the same input frame, which makes a full click.
    if (press) {
      in.mouse.press();
      in.mouse.release();
    }
    auto f = in.frame();
    director.update(f);
    director.render(r);
  }
};

TEST_F(DirectorTest, SwitchAskedMidUpdateSwapsAtTheNextFrame) {
  director.onSwap([&](fw::State* out, fw::State* into) { log.push_back("swap"); });
  director.switchState(std::make_unique<LoggingState>("logo", log));
  runFrame();
  auto* logo = static_cast<LoggingState*>(director.state());
  logo->onUpdate = [&] {
    director.switchState(std::make_unique<LoggingState>("first", log));
    director.switchState(std::make_unique<LoggingState>("menu", log));  // the last one wins
  };
  log.clear();
  runFrame();
  // The second request destroys "first" at once. It was constructed but never created, and "logo"
  // still renders to the end of its frame.
  EXPECT_EQ(log, (std::vector<std::string>{"update:logo", "construct:first", "construct:menu", "destroy:first",
                                           "render:logo"}));
  log.clear();
  runFrame();
  // The swap callback runs before "logo" is destroyed, so the outgoing state can still be used
  // there. "menu" is created only after that.
  EXPECT_EQ(log, (std::vector<std::string>{"swap", "destroy:logo", "create:menu", "update:menu", "render:menu"}));
}

TEST_F(DirectorTest, PausedStateIsDrawnNotUpdatedAndPauseScreenRuns) {
  director.switchState(std::make_unique<LoggingState>("play", log));
  auto screen = std::make_shared<fw::Group>();
  screen->add(std::make_shared<Probe>("pause", log));
  screen->visible = false;  // the slot is drawn regardless of the group's own flag
  director.setPauseScreen(screen);
  runFrame();
  director.setPaused(true);
  log.clear();
  runFrame();
  // The state is drawn first and the pause screen after it, so the screen lies on top.
  EXPECT_EQ(log, (std::vector<std::string>{"u:pause", "render:play", "d:pause"}));

  // The click that resumes is not seen by the state; the next frame is normal.
  log.clear();
  runFrame(/*press=*/true);
  EXPECT_FALSE(director.paused());
  // No "d:pause" here: the click ends the pause during the update, before anything is rendered.
  EXPECT_EQ(log, (std::vector<std::string>{"u:pause", "render:play"}));
  log.clear();
  runFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"update:play", "render:play"}));
}

TEST_F(DirectorTest, PauseProofButtonsInTheStateReactWhilePaused) {
  director.switchState(std::make_unique<LoggingState>("play", log));
  runFrame();
  auto dialog = std::make_shared<fw::Group>();
  auto sprite = std::make_shared<fw::Sprite>();
  // Large enough to cover the whole 640x390 area, so the pointer hits it without being moved.
  sprite->makeGraphic(640, 390, 0);
  int proofClicks = 0, plainClicks = 0;
  auto proof = std::make_shared<fw::Button>(0, 0, sprite, nullptr, [&] { ++proofClicks; });
  proof->pauseProof = true;
  // Same place and same sprite as the other button, so the pauseProof flag alone accounts for
  // different click counts.
  auto plain = std::make_shared<fw::Button>(0, 0, sprite, nullptr, [&] { ++plainClicks; });
  dialog->add(proof);
  dialog->add(plain);
  director.state()->add(dialog);
  runFrame();  // drawn once
  director.setPaused(true);
  runFrame(/*press=*/true);
  EXPECT_EQ(proofClicks, 1);
  EXPECT_EQ(plainClicks, 0);
}

}  // namespace

TEST_F(DirectorTest, KeyPTurnsThePauseOnAndOffOnlyWithAPauseScreen) {
  director.switchState(std::make_unique<LoggingState>("play", log));
  // The key is already up again when the director updates, so the press itself has to count, not
  // whether the key is held.
  auto pressP = [&] {
    in.keys.beginFrame();
    in.keys.press("P");
    in.keys.release("P");
  };
  pressP();
  runFrame();
  EXPECT_FALSE(director.paused()) << "no pause screen: nothing to show, no pause";

  director.setPauseScreen(std::make_shared<fw::Group>());
  // Each row: press "P" or not, then whether the game is paused after that frame.
  const std::vector<std::pair<bool, bool>> steps = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto& [press, pausedAfter] : steps) {
    // Clears the previous row's press; without it the rows with no key would still see "P" as just
    // pressed.
    in.keys.beginFrame();
    if (press) pressP();
    SCOPED_TRACE(std::string(press ? "P pressed" : "no key") + ", paused after: " + (pausedAfter ? "yes" : "no"));
    log.clear();
    runFrame();
    EXPECT_EQ(director.paused(), pausedAfter);
    // The pause takes effect in the frame of the press: the state is not updated.
    EXPECT_EQ(log.front() == "update:play", !pausedAfter);
  }
}
