// The logo state on a headless web game: clicks, the pause in the middle,
// the cross-fade and the hand-over without a snapshot.
#include <gtest/gtest.h>

#include "rt/ClipLibrary.h"
#include "rt/ContextMenu.h"
#include "rt/Stage.h"
#include "shell_headless.h"
#include "startup/Main.h"
#include "startup/promoTolm.h"

namespace {

// A small movie of our own, so that these runs do not follow the real art.
constexpr const char* kMovie = R"({"format": "vantrel-clips", "version": 1, "symbols": {
  "logoTolm": {"frames": 40, "children": [
    {"name": "area", "type": "shape", "hitArea": true,
     "paths": [{"fill": "#FF000000", "commands": [["R", -100, -50, 200, 100]]}]},
    {"name": "art", "type": "shape", "paths": [{"fill": "#FFFFFFFF", "commands": [["C", 0, 0, 30]]}]}]},
  "customMouse": {"frames": 2, "children": []}}})";

// Runs a web Main on a 640 by 390 headless game with its two ways out replaced: addresses go into
// `opened` instead of a browser, and the menu hand-over is recorded and answered with an empty
// state. The lambdas capture `this`, so a LogoRun has to stay where it was constructed.
struct LogoRun {
  LogoRun() {
    main = Main::create(*h.game, Edition::Web, services::Config{});
    // Set before the switch and before any frame runs, so the logo state that starts plays this
    // 40-frame movie.
    main->menuSplash = rt::ClipLibrary::fromJson(kMovie);
    h.game->switchState(std::make_unique<promoTolm>());  // replaces the first before it starts
    main->urlLauncher = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    main->menuStateMaker = [this](GameHost&, rt::BitmapDataPtr snapshot) {
      menuMade = true;
      menuSnapshot = snapshot;
      return std::make_unique<fw::State>();
    };
  }
  // Null once another state is current, as after the menu hand-over, so callers may dereference it
  // only while the logo runs.
  promoTolm* logo() { return dynamic_cast<promoTolm*>(h.game->state()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) h.game->runFrame();
  }
  // Taps the middle of the canvas. The move comes first so that the logo is hovered when pressed,
  // and the closing frame lets the state handle the events; each tap therefore also advances the
  // logo by one frame.
  void tapLogo() {
    h.game->injectPointer({core::PointerPhase::Move, 320, 195});
    h.game->injectPointer({core::PointerPhase::Press, 320, 195, false, 1});
    h.game->injectPointer({core::PointerPhase::Release, 320, 195, false, 1});
    h.game->runFrame();
  }
  HeadlessGame h;
  // Declared after `h`, so it is destroyed first, while the game it was created on still exists.
  std::shared_ptr<Main> main;
  std::vector<std::string> opened;
  // Tells a hand-over with a null snapshot from no hand-over at all, since `menuSnapshot` starts
  // out null too.
  bool menuMade = false;
  rt::BitmapDataPtr menuSnapshot;
};

TEST(Main, OpensOnlyTheConfiguredPages) {
  LogoRun run;
  const services::Config config;
  for (const std::string& page :
       {config.makerSite, config.makerSocialPage, config.deviceStorePage, config.adFreeStorePage})
    EXPECT_TRUE(run.main->openPage(page)) << page;
  // The maker's site with a query added is refused as well, so sharing a prefix with a configured
  // page is not enough.
  for (const std::string& other : {std::string("https://elsewhere.example/"), std::string("file:///etc/passwd"),
                                   config.makerSite + "?x=1", std::string()})
    EXPECT_FALSE(run.main->openPage(other)) << other;
  // Four accepted pages, four launches: the refused ones never reached the launcher.
  EXPECT_EQ(run.opened.size(), 4u);
}

TEST(Main, ReadsTheMenuMovieBeyondTheLogoOnlyOnceTheFirstFrameIsShown) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    HeadlessGame h;
    auto main = Main::create(*h.game, edition, services::Config{});
    const rt::ClipLibrary& movie = main->menuSplash;
    if (movie.empty()) GTEST_SKIP() << "lib/menuSplash.json not made yet";
    EXPECT_TRUE(movie.isRead(promoTolm::kLogoSymbol));
    EXPECT_FALSE(movie.isRead("backAni")) << "the title menu's backdrop is read before the first frame";
    const std::size_t unread = movie.unreadSymbols();
    EXPECT_GT(unread, 0u);
    h.game->runFrame();
    EXPECT_EQ(movie.unreadSymbols(), unread) << "read during the first frame";
    // Reading may be spread over several frames; the limit of 30 makes a stalled read fail the
    // next check instead of looping forever.
    for (int i = 0; i < 30 && movie.unreadSymbols() > 0; ++i) h.game->runFrame();
    EXPECT_EQ(movie.unreadSymbols(), 0u);
    EXPECT_TRUE(movie.isRead("backAni"));
    EXPECT_FALSE(movie.empty());
    main.reset();
  }
}

TEST(Main, DecodesTheImpactSoundsOnlyOnceTheFirstFrameIsShown) {
  for (Edition edition : {Edition::Web, Edition::Device}) {
    HeadlessGame h;
    if (!h.game->sound().available()) GTEST_SKIP() << "no audio device, not even the dummy one";
    auto main = Main::create(*h.game, edition, services::Config{});
    h.game->runFrame();
    for (const char* impact : {"soundBallStrick1", "soundCueStrick5", "soundBallBoardEdge", "ballPocketed.mp3"})
      EXPECT_FALSE(h.game->sound().decoded(impact)) << impact << " decoded before the first frame";
    // The second frame is the first that may decode, and by its end all the impact sounds must be
    // ready.
    h.game->runFrame();
    for (const char* impact : {"soundBallStrick1", "soundBallStrick5", "soundCueStrick1", "soundCueStrick5",
                               "soundBallBoardEdge", "ballPocketed.mp3"})
      EXPECT_TRUE(h.game->sound().decoded(impact)) << impact << " not decoded after the first frame";
    EXPECT_FALSE(h.game->sound().decoded("soundGameBackgrounMusic")) << "loops wait for their first play";
    main.reset();
  }
}

TEST(promoTolm, EveryClickOpensTheMakersSiteUntilTheFadeStarts) {
  LogoRun run;
  run.frames(5);
  run.tapLogo();
  run.tapLogo();
  EXPECT_EQ(run.opened, (std::vector<std::string>{"https://maker.example/", "https://maker.example/"}));
  // Hovering lit the logo; the pointer shows its hover frame.
  EXPECT_FALSE(run.logo()->_splash->filters.empty());
  EXPECT_EQ(run.logo()->_fmouse->currentFrame(), 2);
  while (!run.logo()->logoAniDone) run.frames(1);
  EXPECT_EQ(run.logo()->_fmouse->currentFrame(), 1);
  run.tapLogo();
  EXPECT_EQ(run.opened.size(), 2u);
  // Enough frames for the cross-fade to finish and the menu to be asked for.
  run.frames(61);
  EXPECT_TRUE(run.menuMade);
  EXPECT_EQ(run.menuSnapshot, nullptr);  // the menu after the logo opens without a transition
  // The pointer outlives the state until the menu replaces it by name.
  EXPECT_NE(run.h.game->stage().getChildByName("_fmouse"), nullptr);
}

TEST(promoTolm, APauseStopsAndHidesTheLogoWhichThenPlaysOnFromTheSameFrame) {
  LogoRun run;
  run.frames(20);
  const int before = run.logo()->_splash->currentFrame();
  run.h.game->injectFocus(false);
  run.frames(30);
  EXPECT_TRUE(run.h.game->paused());
  EXPECT_FALSE(run.logo()->_splash->visible);
  const int held = run.logo()->_splash->currentFrame();
  // The pause may take up to two clip frames to take hold; had the 30 frames just run counted, the
  // clip would be well past that.
  EXPECT_LE(held, before + 2);
  // A click away from the logo resumes the game. Of the two frames run next, the clip gains
  // exactly one, hence `held + 1`.
  run.h.game->injectPointer({core::PointerPhase::Press, 600, 380, false, 1});
  run.h.game->injectPointer({core::PointerPhase::Release, 600, 380, false, 1});
  run.frames(2);
  EXPECT_FALSE(run.h.game->paused());
  EXPECT_TRUE(run.logo()->_splash->visible);
  EXPECT_EQ(run.logo()->_splash->currentFrame(), held + 1);
  EXPECT_FALSE(run.logo()->logoAniDone);
}

TEST(promoTolm, AOneFrameLogoEndsAtTheFirstUpdate) {
  LogoRun run;
  run.main->menuSplash = rt::ClipLibrary::fromJson(
      // One frame only.

      R"({"format": "vantrel-clips", "version": 1, "symbols": {"logoTolm": {"frames": 1, "children": []},
          "customMouse": {"frames": 2, "children": []}}})");
  run.h.game->switchState(std::make_unique<promoTolm>());  // replaces the first before it starts
  run.frames(1);
  ASSERT_NE(run.logo(), nullptr);
  EXPECT_TRUE(run.logo()->logoAniDone);
  // The fade's tween already exists after the same update that found the logo finished.
  EXPECT_TRUE(run.h.game->tweens().exists());
  run.frames(61);
  EXPECT_TRUE(run.menuMade);
}

}  // namespace

namespace {

TEST(WebMain, BothContextMenuItemsOpenTheMakersSite) {
  LogoRun run;
  run.frames(2);
  auto menu = run.h.game->stage().contextMenu();
  ASSERT_NE(menu, nullptr);
  for (int item = 0; item < 2; ++item) {
    run.h.game->injectPointer({core::PointerPhase::Press, 100, 100, false, 3});
    run.frames(1);
    ASSERT_TRUE(menu->isOpen());
    // Middle of the item's row: half a row height below the padding for item 0, one and a half for
    // item 1.
    const double y = menu->y + rt::ContextMenu::kPadding + rt::ContextMenu::rowHeight * (item + 0.5);
    run.h.game->injectPointer({core::PointerPhase::Move, menu->x + 20, y, false, 1});
    run.h.game->injectPointer({core::PointerPhase::Press, menu->x + 20, y, false, 1});
    run.h.game->injectPointer({core::PointerPhase::Release, menu->x + 20, y, false, 1});
    run.frames(2);
    EXPECT_FALSE(menu->isOpen());
    // One launch per item, and the menu has closed, so each round opens it anew. This has to be an
    // ASSERT because `back()` on an empty vector is undefined.
    ASSERT_EQ(run.opened.size(), size_t(item + 1));
    EXPECT_EQ(run.opened.back(), "https://maker.example/");
  }
}

}  // namespace
