// The play state: constants, the world and its step, the web pointer clip,
// the device advert wait.
#include <map>

#include "shell/Keys.h"
#include "table/Drennik.h"
#include "table_fixture.h"

namespace tabletest {
namespace {

// An advert client the test drives by hand.
struct HandAdvert : services::InterstitialClient {
  // One signal per event, made on first use by operator[], so sending an event without subscribers
  // reaches nobody.
  std::map<services::InterstitialEvent, core::Signal<services::InterstitialEvent>> signals;
  int shows = 0, hides = 0, loads = 0, inits = 0;
  core::Subscription subscribe(services::InterstitialEvent e, Handler h) override {
    return signals[e].subscribe(std::move(h));
  }
  // Sums over every event's signal, so zero means that no subscription of any kind is left.
  std::size_t handlerCount() const {
    std::size_t count = 0;
    for (const auto& [event, signal] : signals) count += signal.handlerCount();
    return count;
  }
  void initialise() override { ++inits; }
  void load(const std::string&) override { ++loads; }
  void show() override { ++shows; }
  void hide() override { ++hides; }
  void send(services::InterstitialEvent e) { signals[e].emit(e); }
};

class PlayStateTest : public TableTest {
 public:
  explicit PlayStateTest(Edition e = Edition::Web) : TableTest(e) {}
  // The base fixture has already filled in per-game values such as radius and physScale. They are
  // cleared so that a test finding them later knows the fixture did not supply them; cuehint goes
  // with them and is set again.
  void SetUp() override {
    TableTest::SetUp();
    GlobalVars::vars.clear();
    main = Main::create(*game, edition_, services::Config{});
    keys::cuehint.set(true);
  }
  // The switch is followed by a frame to carry it out, so the play state goes while main and the
  // game it was built on still live. The base TearDown then frees those.
  void TearDown() override {
    game->switchState(std::make_unique<fw::State>());
    game->runFrame();
    TableTest::TearDown();
  }
  // Starts a play state with a recording board maker and a hand-driven advert, then runs one
  // frame. The game owns the state: the returned pointer is good only until the next switch.
  Drennik* start(rt::BitmapDataPtr snapshot = nullptr) {
    auto maker = [this](boardKind kind, const gameContextPtr& context) -> std::shared_ptr<fw::Basic> {
      kinds.push_back(kind);
      auto b = std::make_shared<testBoard>(context, main.get());
      // Held weakly, so the fixture does not keep a board alive after its play state has dropped
      // it.
      board = b;
      return b;
    };
    auto adverts = [this]() -> std::unique_ptr<services::InterstitialClient> {
      auto a = std::make_unique<HandAdvert>();
      // A bare pointer to a client the play state owns; each new client replaces it.
      advert = a.get();
      return a;
    };
    auto state = std::make_unique<Drennik>(*main, snapshot, maker, adverts);
    Drennik* raw = state.get();
    game->switchState(std::move(state));
    game->runFrame();
    return raw;
  }
  std::vector<boardKind> kinds;
  std::weak_ptr<testBoard> board;
  HandAdvert* advert = nullptr;
};

TEST_F(PlayStateTest, CreatePublishesTheGamesConstantsAndAFreshWorld) {
  keys::gamePaused.leave(keys::gamePaused.hold());  // left by the last game's dialog
  Drennik* state = start();
  EXPECT_FALSE(keys::gamePaused.value());
  EXPECT_EQ(keys::radius.value().number(), 13);
  EXPECT_EQ(keys::physScale.value().number(), 30);
  EXPECT_EQ(keys::cueHitPower.get(), 5);
  EXPECT_EQ(keys::physWorld.get(), state->_world);
  EXPECT_EQ(state->_world->GetGravity(), b2Vec2(0, 0));
  EXPECT_TRUE(state->_world->GetAllowSleeping());
  EXPECT_EQ(game->backgroundColor(), 0xFFDDDDDDu);
  EXPECT_EQ(kinds, std::vector<boardKind>{boardKind::Default});
  // The one step comes from the frame that start() itself runs.
  EXPECT_EQ(state->steps(), 1);
}

TEST_F(PlayStateTest, APausedFrameLeavesEveryBodyWhereItWas) {
  Drennik* state = start();
  auto b = board.lock();
  b2Body* body = (*b->ballsOnBoard)[0]->getPhysBody();
  body->SetAwake(true);
  // With speed on the ball, standing still can only come from the pause. The frame after release
  // shows that the speed was kept.
  body->SetLinearVelocity({3, 1});
  Dictionary::Hold paused = keys::gamePaused.hold();
  const b2Vec2 before = body->GetPosition();
  const long steps = state->steps();
  game->runFrame();
  game->runFrame();
  EXPECT_EQ(body->GetPosition(), before);
  EXPECT_EQ(state->steps(), steps);
  paused.release();
  game->runFrame();
  EXPECT_NE(body->GetPosition(), before);
}

TEST_F(PlayStateTest, WebPointerClipHidesStrictlyInsideTheTableArea) {
  Drennik* state = start();
  ASSERT_TRUE(state->_fmouse);
  struct Case {
    double x, y;
    // The clip hides only where 0 < x < 640 and 40 < y < 375; a pointer exactly on an edge still
    // shows it.
    bool shown;
  } cases[] = {{300, 40, true}, {300, 41, false}, {0, 200, true}, {640, 200, true}, {1, 200, false}, {300, 375, true}};
  for (const Case& c : cases) {
    game->injectPointer({core::PointerPhase::Move, c.x, c.y});
    game->runFrame();
    EXPECT_EQ(state->_fmouse->visible, c.shown) << c.x << "," << c.y;
  }
  // While a dialog holds the pause the clip follows but keeps its visibility.
  Dictionary::Hold paused = keys::gamePaused.hold();
  game->injectPointer({core::PointerPhase::Move, 300, 20});
  game->runFrame();
  EXPECT_TRUE(state->_fmouse->visible);
  // Unpaused, (300, 200) would hide the clip. It stays visible because the last case, (300, 375),
  // left it shown before the pause.
  game->injectPointer({core::PointerPhase::Move, 300, 200});
  game->runFrame();
  EXPECT_TRUE(state->_fmouse->visible);
  EXPECT_NEAR(state->_fmouse->y, game->canvasToStage({300, 200}).y, 1e-9);
}

TEST_F(PlayStateTest, ARestartLeavesOnePointerClipOnTheStage) {
  start();
  start();
  int clips = 0;
  for (const auto& child : game->stage().children()) clips += child->name == "_fmouse";
  EXPECT_EQ(clips, 1);
}

TEST_F(PlayStateTest, AHandedSnapshotBlowsAwayOverTheTable) {
  Drennik* plain = start();
  EXPECT_EQ(plain->clipLayer()->numChildren(), 0u);
  // Taken while the first table is still on the stage, since the next start() replaces it.
  auto snapshot = game->stage().snapshot(game->renderer());
  Drennik* state = start(snapshot);
  ASSERT_EQ(state->clipLayer()->numChildren(), 1u);
  EXPECT_TRUE(game->tweens().exists()) << "the tiles fly at once";
}

class DevicePlayStateTest : public PlayStateTest {
 public:
  DevicePlayStateTest() : PlayStateTest(Edition::Device) {}
};

TEST_F(DevicePlayStateTest, TheBoardWaitsForTheAdvertAndIsBuiltOnce) {
  using E = services::InterstitialEvent;
  Drennik* state = start();
  ASSERT_NE(advert, nullptr);
  EXPECT_EQ(advert->inits, 1);
  EXPECT_EQ(advert->loads, 1);
  EXPECT_EQ(game->backgroundColor(), 0xFF000000u);
  EXPECT_TRUE(state->hintText);
  advert->send(E::Initialised);
  advert->send(E::Loaded);
  EXPECT_EQ(advert->shows, 1);
  EXPECT_TRUE(kinds.empty()) << "a loaded advert is shown, not waited past";
  const long steps = state->steps();
  game->runFrame();
  EXPECT_EQ(state->steps(), steps + 1) << "the empty world steps meanwhile";
  advert->send(E::Shown);
  advert->send(E::Opened);
  advert->send(E::Closed);
  // A single entry shows that the whole run of events built just one board.
  EXPECT_EQ(kinds, std::vector<boardKind>{boardKind::Classic});
  EXPECT_TRUE(state->gameLoaded);
  EXPECT_EQ(advert->handlerCount(), 0u) << "later events are not heard";
  EXPECT_EQ(advert->hides, 1);
  EXPECT_FALSE(state->hintTextTween.isActive());
}

TEST_F(DevicePlayStateTest, AFailureBuildsTheBoardAndBoardModePicksSurvival) {
  // Set after SetUp, which clears the dictionary, and before the state starts.
  keys::boardMode.set(1);
  start();
  advert->send(services::InterstitialEvent::InitialisationFailed);
  EXPECT_EQ(kinds, std::vector<boardKind>{boardKind::Survival});
}

// Frames until `seconds` of frame time have passed (the test game's clock is virtual).
void runFor(fw::Game& game, double seconds) {
  // The small slack absorbs rounding: sixty steps of 1/60 may add up to just under 1, which would
  // otherwise cost an extra frame.
  for (double t = 0; t < seconds - 1e-9;) {
    game.runFrame();
    // A frame that takes no time would keep this loop running forever. ASSERT returns from this
    // function only, not from the calling test.
    ASSERT_GT(game.lastElapsed(), 0);
    t += game.lastElapsed();
  }
}

// Any word from the service starts the wait afresh. With patience P, words sent at P - 1 leave the
// board unbuilt at P, and the wait runs out near 2P - 1, within the second stretch of P. Silence
// from the start ends at P.
TEST_F(DevicePlayStateTest, AnAdvertServiceThatNeverAnswersIsWaitedOnOnlyAFewSeconds) {
  using E = services::InterstitialEvent;
  const double patience = Drennik::kAdvertPatienceSeconds;
  struct Case {
    const char* what;
    std::vector<E> heard;  // sent at the start of the wait's last second
    bool builtAtPatience;
  };
  const Case cases[] = {
      {"silent from the start", {}, true},
      {"silent after initialising", {E::Initialised}, false},
      {"silent after loading", {E::Initialised, E::Loaded}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the last case's board must not be counted again.
    kinds.clear();
    // Capture begins before the state starts and is read once per case, so each case sees only its
    // own trace.
    testing::internal::CaptureStderr();
    Drennik* state = start();
    runFor(*game, patience - 1);
    for (E e : c.heard) advert->send(e);
    runFor(*game, 1);
    EXPECT_EQ(state->gameLoaded, c.builtAtPatience);
    // Each word restarts the wait, which ends as a loading failure would.
    runFor(*game, patience);
    const std::string traced = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(state->gameLoaded);
    EXPECT_EQ(kinds, std::vector<boardKind>{boardKind::Classic});
    // Ties the board to the wait running out, not to some other way of building it.
    EXPECT_NE(traced.find("said nothing"), std::string::npos) << traced;
    // With no handlers left, an answer that comes late cannot build a second board.
    EXPECT_EQ(advert->handlerCount(), 0u);
    EXPECT_EQ(advert->hides, 1);
  }
}

}  // namespace
}  // namespace tabletest
