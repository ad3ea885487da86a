// The clip player on the test movie: stepping, gotos, labels, tweens, frame
// callbacks, nested lookups, pointer targets, and broken files.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestObjects.h"
#include "core/Paths.h"
#include "rt/ClipLibrary.h"
#include "rt/SimpleButton.h"
#include "rt/TextField.h"

using namespace rttest;
using core::PointerPhase;

namespace {
// The test movie lives beside this file.
rt::ClipLibrary testLibrary() {
  // __FILE__ is fixed when the test is compiled, so the source tree must still be in its place
  // when the test runs.
  return rt::ClipLibrary::load((std::filesystem::path(__FILE__).parent_path() / "data" / "testmovie.json").string());
}
// Ticks the object directly. No stage is needed for a clip to advance.
void step(rt::DisplayObject& o, int frames) {
  for (int i = 0; i < frames; ++i) o.enterFrame();
}
}  // namespace

struct Clips : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so no test sees symbols or clips changed by
  // another.
  rt::ClipLibrary lib = testLibrary();
};

TEST_F(Clips, LibraryHoldsSymbolsAndSounds) {
  ASSERT_FALSE(lib.empty());
  EXPECT_TRUE(lib.hasSymbol("intro"));
  EXPECT_EQ(lib.soundFile("soundButtonUp"), "sounds/buttonUp.ogg");
  // An unknown sound gives an empty string, not an error.
  EXPECT_EQ(lib.soundFile("noSuchSound"), "");
}

TEST_F(Clips, PlaysOneFramePerEnterFrameAndLoops) {
  auto intro = lib.create("intro");
  EXPECT_EQ(intro->totalFrames(), 70);
  EXPECT_EQ(intro->currentFrame(), 1);
  EXPECT_TRUE(intro->isPlaying());
  // Frames count from 1, so five steps lead to frame 6 and 64 more to frame 70. The step after
  // that wraps to 1.
  step(*intro, 5);
  EXPECT_EQ(intro->currentFrame(), 6);
  step(*intro, 64);
  EXPECT_EQ(intro->currentFrame(), 70);
  step(*intro, 1);
  EXPECT_EQ(intro->currentFrame(), 1);  // loops when nobody stops it
}

TEST_F(Clips, GotosLabelsAndClamping) {
  auto intro = lib.create("intro");
  intro->gotoAndStop("cue");
  EXPECT_EQ(intro->currentFrame(), 65);
  EXPECT_FALSE(intro->isPlaying());
  // A stopped clip ignores its ticks.
  step(*intro, 3);
  EXPECT_EQ(intro->currentFrame(), 65);
  EXPECT_EQ(intro->currentLabel(), "cue");
  intro->gotoAndPlay(10);
  // A goto shows its frame at once, and the next tick moves on from there: 10, then 11.
  step(*intro, 1);
  EXPECT_EQ(intro->currentFrame(), 11);
  intro->gotoAndStop("no such label");  // ignored with a trace
  EXPECT_EQ(intro->currentFrame(), 11);
  // The unknown label changed neither the frame nor the play state, which is still the one
  // gotoAndPlay set.
  EXPECT_TRUE(intro->isPlaying());
  // Frame numbers out of range are clamped to 1 to 70, unlike unknown labels, which are ignored.
  intro->gotoAndStop(999);
  EXPECT_EQ(intro->currentFrame(), 70);
  intro->gotoAndStop(-3);
  EXPECT_EQ(intro->currentFrame(), 1);
  intro->gotoAndPlay("end");
  EXPECT_EQ(intro->currentFrame(), 70);
  EXPECT_EQ(intro->frameOfLabel("start"), 1);
  // Frames start at 1, so 0 can only mean that there is no such label.
  EXPECT_EQ(intro->frameOfLabel("x"), 0);
}

TEST_F(Clips, KeyframesTweenEaseAndHold) {
  auto intro = lib.create("intro");
  auto box = intro->getChildByName("box");
  ASSERT_TRUE(box);
  struct Case {
    int frame;
    double x, alpha;
  } cases[] = {
      {1, 0, 1},      {6, 50, 1},        // linear half-way
      {11, 100, 1},   {16, 125, 0.875},  // ease in: a quarter of the way at half time
      {21, 200, 0.5}, {50, 200, 0.5},    // the last key holds
  };
  // Frame 16 is half way between the keys at 11 and 21. Easing turns 0.5 into 0.25, so x = 100 +
  // 0.25 * 100 = 125 and alpha = 1 - 0.25 * 0.5 = 0.875. The gotos skip the frames between, so a
  // value has to follow from the keys and not from a sum of steps.
  for (const auto& c : cases) {
    intro->gotoAndStop(c.frame);
    // `box` was fetched once before the loop, so the clip must move that same instance and not put
    // a new one in its place.
    EXPECT_NEAR(box->x, c.x, 1e-9) << c.frame;
    EXPECT_NEAR(box->y, 10, 1e-9) << c.frame;  // carried from the first key
    EXPECT_NEAR(box->alpha, c.alpha, 1e-9) << c.frame;
  }
}

TEST_F(Clips, ChildrenComeAndGoWithTheirSpanAndKeepTheirOrder) {
  auto intro = lib.create("intro");
  EXPECT_EQ(intro->getChildByName("late"), nullptr);
  intro->gotoAndStop(30);
  auto late = intro->getChildByName("late");
  ASSERT_TRUE(late);
  EXPECT_EQ(intro->children()[1], late);  // between box and btn1, as in the file
  intro->gotoAndStop(41);
  EXPECT_EQ(intro->getChildByName("late"), nullptr);
  intro->gotoAndStop(35);
  // `late` still holds the first instance, so a newly made child could not have the same address.
  EXPECT_EQ(intro->getChildByName("late"), late);  // the same instance returns
}

TEST_F(Clips, CodeChangesToAChildStayPut) {
  auto intro = lib.create("intro");
  auto box = intro->getChildByName("box");
  // The keys never change y, so the timeline has no reason to write it again after the first
  // frame. Writing all properties on each frame would put it back to 10.
  box->y = 77;  // code moves it down
  box->visible = false;
  step(*intro, 5);  // the tween goes on in x only
  EXPECT_NEAR(box->x, 50, 1e-9);
  EXPECT_EQ(box->y, 77);
  EXPECT_FALSE(box->visible);
}

TEST_F(Clips, FrameCallbacksRunOnArrivalAndMayStopTheClip) {
  auto intro = lib.create("intro");
  std::vector<int> seen;
  intro->addFrameCallback(65, [&] { seen.push_back(65); });
  // Callbacks are kept by frame and key. This one and the first use the default key but different
  // frames, while the third needs the key "other" to stand beside the first on frame 65.
  intro->addFrameCallback(intro->totalFrames(), [&] {
    seen.push_back(70);
    intro->stop();
  });
  intro->addFrameCallback(
      65, [&] { seen.push_back(-65); }, "other");  // a second callback on the frame
  // The end is reached after 69 steps. The callback stops the clip there, so the other 31 steps
  // neither loop it nor run anything again.
  step(*intro, 100);
  // Callbacks of one frame run in the order they were added.
  EXPECT_EQ(seen, (std::vector<int>{65, -65, 70}));
  EXPECT_EQ(intro->currentFrame(), 70);  // held on the last frame

  seen.clear();
  // Only arriving at a frame runs its callbacks, and a goto to the current frame is no arrival.
  intro->gotoAndStop(70);  // already there: nothing runs again
  intro->gotoAndStop("cue");
  // gotoAndStop counts as an arrival just as playing does, and stopping there does not keep the
  // second callback from running.
  EXPECT_EQ(seen, (std::vector<int>{65, -65}));

  // A playing one-frame clip arrives at its only frame at every step.
  auto one = lib.create("oneFrame");
  int ends = 0;
  one->addFrameCallback(1, [&] {
    ++ends;
    one->stop();
  });
  // The first step runs the callback, which stops the clip, so the other two steps add nothing.
  step(*one, 3);
  EXPECT_EQ(ends, 1);
}

TEST_F(Clips, CallbackRemovedByAnEarlierOneOfTheSameFrameDoesNotRun) {
  auto intro = lib.create("intro");
  std::vector<std::string> seen;
  // The list of callbacks changes while the frame is working through it. Running a copy taken
  // beforehand would call the removed one, and walking the live list must survive the change.
  intro->addFrameCallback(3, [&] {
    seen.push_back("first");
    // This removes the callback that is running as well as the one still waiting.
    intro->removeFrameCallbacks(3);
  });
  intro->addFrameCallback(
      3, [&] { seen.push_back("second"); }, "second");
  intro->gotoAndStop(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));

  // Replaced by an earlier one: the replacement runs, not the old one.
  seen.clear();
  // Here the waiting callback is replaced under the same key, so the player has to look the key up
  // again just before calling it.
  intro->addFrameCallback(5, [&] {
    seen.push_back("first");
    intro->addFrameCallback(
        5, [&] { seen.push_back("new"); }, "second");
  });
  intro->addFrameCallback(
      5, [&] { seen.push_back("old"); }, "second");
  intro->gotoAndStop(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "new"}));
}

TEST_F(Clips, CallbacksThatJumpBackAndForthAreCut) {
  auto intro = lib.create("intro");
  intro->addFrameCallback(3, [&] { intro->gotoAndStop(5); });
  intro->addFrameCallback(5, [&] { intro->gotoAndStop(3); });
  // Each goto runs the other's callback inside it, 3 to 5 to 3 and so on without end, so the
  // player has to cut the chain. The frame where that happens is left open.
  intro->gotoAndStop(3);  // must return
  EXPECT_TRUE(intro->currentFrame() == 3 || intro->currentFrame() == 5);
}

TEST_F(Clips, NestedClipsRunOnTheirOwnAndAreFoundByName) {
  auto panel = lib.create("menuSubBack");
  auto back = panel->getChildAs<rt::MovieClip>("BackBtn");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->totalFrames(), 2);
  back->gotoAndStop(2);
  // Ticking the parent also ticks its children. Had the two-frame child been playing, three steps
  // would have taken it from 2 to 1, so staying at 2 shows that its own stop holds.
  step(*panel, 3);
  EXPECT_EQ(back->currentFrame(), 2);
  // A dotted path goes down one named child at a time, while findDescendant finds the bare name at
  // a deeper level.
  EXPECT_EQ(panel->getChildByPath("BackBtn.face")->name, "face");
  EXPECT_EQ(panel->findDescendant("face"), back->getChildByName("face"));
  // A missing step anywhere in the path gives null.
  EXPECT_EQ(panel->getChildByPath("BackBtn.nothing"), nullptr);
  EXPECT_EQ(panel->getChildByPath("backdrop.deeper"), nullptr);  // a leaf has no children

  auto intro = lib.create("intro");
  auto caption = intro->getChildAs<rt::TextField>("btnTxtPlay");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text(), "Play");
  // The caption leaves the pointer to what lies beneath it.
  EXPECT_FALSE(caption->mouseEnabled);
  EXPECT_EQ(caption->defaultFormat().align, gfx::Align::Center);
}

TEST_F(Clips, ClickOnAChildIsReportedWithTheChildAsTarget) {
  auto stage = std::make_shared<rt::Stage>(640, 390);
  auto play = lib.create("gamePlaybtback");
  play->name = "playBtn1";
  play->x = 67;
  play->y = 120;
  stage->addChild(play);
  std::vector<std::string> targets;
  // The listener sits on the parent and hears the click as it comes up from the child. The event's
  // target stays the child that was hit.
  play->addEventListener(rt::EventType::Click, "play", [&](const rt::Event& e) { targets.push_back(e.target->name); });
  // A click takes a press and a release, here on the same spot.
  auto click = [&](double x, double y) {
    stage->handlePointer(pointer(PointerPhase::Press, x, y));
    stage->handlePointer(pointer(PointerPhase::Release, x, y));
  };
  click(67 + 10, 120 + 10);  // on the icon (inside its frame rect)
  click(67 + 10, 120 + 65);  // on the title text
  click(67 - 5, 120 - 5);    // on the pointer-transparent plate only: nothing
  EXPECT_EQ(targets, (std::vector<std::string>{"icon", "title"}));
}

TEST_F(Clips, HitAreaStandsForTheClipAndIsNotAChildTarget) {
  auto stage = std::make_shared<rt::Stage>(640, 390);
  auto banner = lib.create("banner");
  stage->addChild(banner);
  // The area extends where the clip can be hit, but the result is the clip itself and not the
  // child that marks the area.
  EXPECT_EQ(stage->hitTest({150, 30}), banner.get());  // outside the art, inside the area
  EXPECT_EQ(stage->hitTest({10, 5})->name, "art");     // the art itself still takes the pointer
  EXPECT_EQ(stage->hitTest({250, 30}), nullptr);
}

TEST_F(Clips, ButtonSymbolsSwitchStatesAndUseTheirHitState) {
  auto stage = std::make_shared<rt::Stage>(640, 390);
  // createObject returns whatever type the symbol has, and a button is not a movie clip, hence the
  // cast and the check on it.
  auto button = std::dynamic_pointer_cast<rt::SimpleButton>(lib.createObject("pushButton"));
  ASSERT_TRUE(button);
  button->x = 100;
  button->y = 100;
  stage->addChild(button);
  int clicks = 0;
  button->addEventListener(rt::EventType::Click, "k", [&](const rt::Event& e) {
    // Unlike in a clip, the art inside a button is never the target: the button answers for all
    // its states.
    EXPECT_EQ(e.target, button.get());
    ++clicks;
  });
  EXPECT_EQ(button->state(), rt::SimpleButton::State::Up);
  stage->handlePointer(pointer(PointerPhase::Move, 95, 95));  // hit state reaches 10 px out
  EXPECT_EQ(button->state(), rt::SimpleButton::State::Over);
  EXPECT_NE(button->stateObject(rt::SimpleButton::State::Over)->getChildByName("o"), nullptr);
  // The state on show is the button's first child, so this checks what is displayed and not just
  // the state's name.
  EXPECT_EQ(button->children().front(), button->stateObject(rt::SimpleButton::State::Over));
  stage->handlePointer(pointer(PointerPhase::Press, 95, 95));
  EXPECT_EQ(button->state(), rt::SimpleButton::State::Down);
  EXPECT_EQ(button->children().front(),
            button->stateObject(rt::SimpleButton::State::Over));  // no down art: over stands in
  stage->handlePointer(pointer(PointerPhase::Release, 95, 95));
  EXPECT_EQ(clicks, 1);
  // Leaving the hit state takes the button back to Up without another press or release.
  stage->handlePointer(pointer(PointerPhase::Move, 300, 300));
  EXPECT_EQ(button->state(), rt::SimpleButton::State::Up);
}

TEST(ClipFiles, BrokenFilesGiveAnEmptyLibraryAndEmptyClips) {
  // Each entry breaks one rule, from the whole file down to single fields: JSON syntax, format
  // name and version, frame counts, child types, nested symbols that are missing or contain
  // themselves, key order and range, colours, path commands, labels, and file names. The values of
  // 1e30 do not fit an int, so the range has to be checked before the conversion, which would
  // otherwise be undefined.
  const char* broken[] = {
      "",
      "{ not json",
      "[]",
      R"({"format": "other", "version": 1, "symbols": {}})",
      R"({"format": "vantrel-clips", "version": 2, "symbols": {}})",
      R"({"format": "vantrel-clips", "version": 1})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"frames": 0}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [{"type": "sprite"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [{"type": "clip", "symbol": "b"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [{"type": "clip", "symbol": "a"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"frames": 5, "children": [
          {"type": "shape", "paths": [], "keys": [{"frame": 3}, {"frame": 2}]}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"frames": 5, "children": [
          {"type": "shape", "paths": [], "keys": [{"frame": 9}]}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "shape", "paths": [{"fill": "#12", "commands": []}]}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "shape", "paths": [{"commands": [["L", 1]]}]}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"labels": {"x": 4}}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"frames": 5, "children": [
          {"type": "shape", "paths": [], "keys": [{"frame": 1e30}]}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"frames": 5, "children": [
          {"type": "shape", "paths": [], "from": 2, "to": 1e30}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "bitmap"}]}}})",
      // Files outside the asset folder are never opened.
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "bitmap", "image": "/etc/passwd"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "bitmap", "image": "menuSplash/../../../dev/zero"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "text", "font": "../fonts/ui.ttf"}]}}})",
      R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"children": [
          {"type": "text", "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}]}}})",
  };
  for (const char* json : broken) {
    // Read whole, or in parts: the symbol "a" first, then the rest.
    rt::ClipLibrary whole = rt::ClipLibrary::fromJson(json, "case");
    // Both ways of reading must reach the same verdict, whether the fault shows at the start or
    // only when the rest is read.
    rt::ClipLibrary parts = rt::ClipLibrary::fromJsonFirst(json, {"a"}, "case");
    while (parts.readMore(1)) {
    }
    for (const rt::ClipLibrary* lib : {&whole, &parts}) {
      // One faulty symbol empties the whole library. Nothing is kept in part.
      EXPECT_TRUE(lib->empty()) << json;
      // A symbol that is not there still gives a clip, with one frame and no children, so callers
      // need no null check.
      auto clip = lib->create("a");
      ASSERT_TRUE(clip);
      EXPECT_EQ(clip->totalFrames(), 1);
      EXPECT_EQ(clip->numChildren(), 0u);
    }
  }
  // A missing file gives an empty library in the same way as a broken one.
  EXPECT_TRUE(rt::ClipLibrary::load("/no/such/dir/clips.json").empty());
  EXPECT_TRUE(rt::ClipLibrary::loadFirst("/no/such/dir/clips.json", {"a"}).empty());
}

TEST(ClipFiles, ReadInPartsTheFirstSymbolsComeAtOnceAndTheRestOnUseOrAFewAtATime) {
  const auto path = (std::filesystem::path(__FILE__).parent_path() / "data" / "testmovie.json").string();
  const rt::ClipLibrary whole = rt::ClipLibrary::load(path);
  rt::ClipLibrary parts = rt::ClipLibrary::loadFirst(path, {"intro"});
  // "intro" nests "mainButton": both are read, nothing else.
  EXPECT_TRUE(parts.isRead("intro"));
  EXPECT_TRUE(parts.isRead("mainButton"));
  EXPECT_FALSE(parts.isRead("gamePlaybtback"));
  // The movie has eight symbols, listed further down, and two of them have been read.
  EXPECT_EQ(parts.unreadSymbols(), 6u);
  EXPECT_TRUE(parts.hasSymbol("banner")) << "unread symbols are known";
  EXPECT_EQ(parts.soundFile("soundButtonUp"), "sounds/buttonUp.ogg");

  // A copy shares what is read: the one a state keeps and the one read on.
  const rt::ClipLibrary copy = parts;
  // Creating from the const copy reads the symbol and the one it nests. `parts` sees both as read,
  // which takes the count from six to four.
  auto nested = copy.create("gamePlaybtback");  // read at its first use, with "icons"
  EXPECT_TRUE(parts.isRead("icons"));
  EXPECT_EQ(parts.unreadSymbols(), 4u);
  EXPECT_EQ(nested->numChildren(), whole.create("gamePlaybtback")->numChildren());

  int calls = 0;
  while (parts.readMore(1)) ++calls;  // one symbol a call at so small a budget
  // Four symbols were left, but the call that reads the last one returns false because nothing
  // remains, so only three are counted.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(parts.unreadSymbols(), 0u);
  for (const char* name :
       {"intro", "mainButton", "gamePlaybtback", "icons", "menuSubBack", "banner", "pushButton", "oneFrame"}) {
    ASSERT_TRUE(parts.isRead(name)) << name;
    // Compares with the library read whole, so that the order of reading cannot change what a
    // symbol contains.
    auto a = parts.create(name), b = whole.create(name);
    EXPECT_EQ(a->totalFrames(), b->totalFrames()) << name;
    EXPECT_EQ(a->numChildren(), b->numChildren()) << name;
  }
}

TEST(ClipFiles, AFaultFoundInALaterPartEmptiesTheLibraryButKeepsWhatWasMade) {
  // The text of "a" ends in an escaped backslash right before its closing quote. A scan that took
  // that quote for an escaped one would run on past the end of the symbol.
  const char* json = R"({"format": "vantrel-clips", "version": 1, "symbols": {
    "a": {"frames": 3, "children": [{"type": "text", "text": "}{\"]\\", "keys": [{"frame": 1}]}]},
    "b\u0062": {"children": [{"type": "sprite"}]}}})";
  // Only "a" is read here. The fault, an unknown child type, lies in "bb" and stays unnoticed
  // until that symbol is read.
  rt::ClipLibrary lib = rt::ClipLibrary::fromJsonFirst(json, {"a"}, "case");
  ASSERT_FALSE(lib.empty()) << "brackets and quotes inside a string are the string's";
  EXPECT_TRUE(lib.hasSymbol("bb")) << "an escaped name is decoded";
  auto made = lib.create("a");
  EXPECT_EQ(made->totalFrames(), 3);
  // False means that there is nothing more to read, after a fault as well as at the end. empty()
  // tells the two apart.
  EXPECT_FALSE(lib.readMore(1 << 20));
  EXPECT_TRUE(lib.empty());
  // A clip made from now on is the empty one-frame kind, while `made` keeps its three frames and
  // its child.
  EXPECT_EQ(lib.create("a")->totalFrames(), 1);
  EXPECT_EQ(made->totalFrames(), 3);
  ASSERT_EQ(made->numChildren(), 1u);

  // Broken structure outside the symbols is found at once.
  for (const char* bad : {R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {}}} trailing)",
                          R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {]}})",
                          R"({"format": "vantrel-clips", "version": 1 "symbols": {}})",
                          R"({"format": "vantrel-clips", "version": 1, "symbols": {"a": {"x": "open}})"}) {
    // No symbol is asked for, so these faults have to show in the first scan alone: text after the
    // end, brackets that do not match, a missing comma and a string left open.
    EXPECT_TRUE(rt::ClipLibrary::fromJsonFirst(bad, {}, "case").empty()) << bad;
  }
}

TEST(ClipFiles, ShippedMenuMovieLoadsWhenPresent) {
  const auto path = core::assetPath("menuSplash.json");
  // The movie is a made asset that may be absent, and then the test is skipped and does not fail.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "lib/menuSplash.json not made yet";
  const rt::ClipLibrary whole = rt::ClipLibrary::load("menuSplash.json");
  EXPECT_FALSE(whole.empty());
  rt::ClipLibrary parts = rt::ClipLibrary::loadFirst("menuSplash.json", {"logoTolm"});
  // Asking for one symbol must leave others unread. Otherwise loading in parts would gain nothing.
  EXPECT_GT(parts.unreadSymbols(), 0u);
  // A budget of 8192 reads the rest over a number of calls. The loop also ends on a fault, which
  // the check after it catches.
  while (parts.readMore(8192)) {
  }
  ASSERT_FALSE(parts.empty());
  for (const char* name : {"logoTolm", "backAni", "howToScreen", "customMouse", "checkBoxSkin"}) {
    EXPECT_EQ(parts.create(name)->totalFrames(), whole.create(name)->totalFrames()) << name;
    EXPECT_EQ(parts.create(name)->numChildren(), whole.create(name)->numChildren()) << name;
  }
}
