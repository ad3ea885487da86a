// The shipped menu movie (lib/menuSplash.json) against what the game drives: every
// symbol it creates, the named children it reaches, the frames it goes to, and the
// object a click lands on (the menu picks links and play modes by the target's name).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "GlFixture.h"
#include "TestObjects.h"
#include "core/Paths.h"
#include "gfx/Text.h"
#include "rt/Bitmap.h"
#include "rt/ClipLibrary.h"
#include "rt/Shape.h"
#include "rt/SimpleButton.h"
#include "rt/Stage.h"
#include "rt/TextField.h"

using namespace rttest;

namespace {

const rt::ClipLibrary& movie() {
  static const rt::ClipLibrary lib = rt::ClipLibrary::load("menuSplash.json");
  return lib;
}

enum class Kind { Clip, Button, Text, Shape, Bitmap };

bool isKind(const rt::DisplayObjectPtr& o, Kind k) {
  switch (k) {
    case Kind::Clip: return std::dynamic_pointer_cast<rt::MovieClip>(o) != nullptr;
    case Kind::Button: return std::dynamic_pointer_cast<rt::SimpleButton>(o) != nullptr;
    case Kind::Text: return std::dynamic_pointer_cast<rt::TextField>(o) != nullptr;
    case Kind::Shape: return std::dynamic_pointer_cast<rt::Shape>(o) != nullptr;
    case Kind::Bitmap: return std::dynamic_pointer_cast<rt::Bitmap>(o) != nullptr;
  }
  return false;
}

struct NamedChild {
  const char* name;
  Kind kind;
  int frames = 0;  // for clips: their own timeline length (0 = any)
};

struct SymbolCase {
  const char* symbol;
  int minFrames, maxFrames;        // the timeline length the game relies on
  std::vector<int> framesToCheck;  // where the named children must be reachable (-1 = last)
  std::vector<NamedChild> children;
};

const std::vector<SymbolCase>& symbolCases() {
  static const std::vector<SymbolCase> cases = {
      // The logo: any length; its end starts the cross-fade, so it must be short.
      {"logoTolm", 2, 240, {1, -1}, {}},
      {"customMouse", 2, 2, {1, 2}, {}},
      // The intro reacts at frame 65 and at its last frame; the buttons get their
      // handlers while it is still on frame 1.
      {"backAni",
       66,
       600,
       {1, 65, -1},
       {{"btn1", Kind::Clip},
        {"btn2", Kind::Clip},
        {"btn3", Kind::Clip},
        {"btn4", Kind::Clip},
        {"btnTxtPlay", Kind::Bitmap},
        {"btnTxtHTP", Kind::Bitmap},
        {"btnTxtSettings", Kind::Bitmap},
        {"btnTxtCredits", Kind::Bitmap}}},
      {"menuSubBack", 1, 1, {1}, {{"BackBtn", Kind::Clip, 2}, {"backdrop", Kind::Shape}}},
      {"subMenuTxt", 6, 6, {1, 6}, {}},
      {"gamePlaybtback", 1, 1, {1}, {{"playBtIcons", Kind::Clip, 5}, {"title", Kind::Text}}},
      {"checkBoxSkin", 3, 3, {1, 2, 3}, {}},
      {"howToScreen", 2, 600, {1, -1}, {}},
      {"howToScreenDevice", 2, 600, {1, -1}, {}},
      {"settingBackVynals", 2, 600, {1, -1}, {}},
      {"craditContents", 1, 1, {1}, {}},
      {"craditContentsDevice", 1, 600, {-1}, {{"btn_site", Kind::Button}, {"btn_feedback", Kind::Button}}},
      {"freeVersionheader", 2, 600, {1, -1}, {}},
  };
  return cases;
}

}  // namespace

TEST(MenuSplashMovie, LoadsWithEverySymbolTheGameCreates) {
  ASSERT_FALSE(movie().empty()) << "lib/menuSplash.json did not load";
  for (const auto& c : symbolCases()) EXPECT_TRUE(movie().hasSymbol(c.symbol)) << c.symbol;
}

TEST(MenuSplashMovie, FrameCountsAndNamedChildren) {
  for (const auto& c : symbolCases()) {
    SCOPED_TRACE(c.symbol);
    auto clip = movie().create(c.symbol);
    EXPECT_GE(clip->totalFrames(), c.minFrames);
    EXPECT_LE(clip->totalFrames(), c.maxFrames);
    for (int f : c.framesToCheck) {
      const int frame = f < 0 ? clip->totalFrames() : f;
      clip->gotoAndStop(frame);
      ASSERT_EQ(clip->currentFrame(), frame);
      for (const auto& child : c.children) {
        SCOPED_TRACE(std::string(child.name) + " at frame " + std::to_string(frame));
        auto o = clip->getChildByName(child.name);
        ASSERT_TRUE(o);
        EXPECT_TRUE(isKind(o, child.kind));
        if (child.frames > 0) {
          auto nested = std::dynamic_pointer_cast<rt::MovieClip>(o);
          ASSERT_TRUE(nested);
          EXPECT_EQ(nested->totalFrames(), child.frames);
        }
      }
    }
  }
}

TEST(MenuSplashMovie, EveryFrameOfTheFrameDrivenClipsShowsItsOwnPicture) {
  // Panel titles 1-4 and column captions 5-6, icon frames 1-5, check box 1-3, pointer 1-2:
  // each frame shows exactly one picture and no two frames share one.
  for (const char* symbol : {"subMenuTxt", "playBtIcons", "checkBoxSkin", "customMouse", "backButton"}) {
    SCOPED_TRACE(symbol);
    auto clip = movie().create(symbol);
    std::set<const rt::DisplayObject*> seen;
    for (int f = 1; f <= clip->totalFrames(); ++f) {
      clip->gotoAndStop(f);
      int shown = 0;
      for (const auto& child : clip->children()) {
        if (!std::dynamic_pointer_cast<rt::Bitmap>(child) || !child->visible) continue;
        ++shown;
        EXPECT_TRUE(seen.insert(child.get()).second) << "frame " << f;
      }
      EXPECT_EQ(shown, 1) << "frame " << f;
    }
  }
}

TEST(MenuSplashMovie, CaptionsArePointerTransparentAndButtonsAreNot) {
  auto intro = movie().create("backAni");
  for (const char* caption : {"btnTxtPlay", "btnTxtHTP", "btnTxtSettings", "btnTxtCredits"})
    EXPECT_FALSE(intro->getChildByName(caption)->mouseEnabled) << caption;
  for (const char* button : {"btn1", "btn2", "btn3", "btn4"}) EXPECT_TRUE(intro->getChildByName(button)->mouseEnabled);
}

TEST(MenuSplashMovie, SoundSymbolsNameFilesThatExist) {
  for (const char* name :
       {"soundBallStrick1", "soundBallStrick2", "soundBallStrick3", "soundBallStrick4", "soundBallStrick5",
        "soundCueStrick1", "soundCueStrick2", "soundCueStrick3", "soundCueStrick4", "soundCueStrick5",
        "soundBallBoardEdge", "soundMainMenuBackground", "soundgameBackground", "soundGameBackgrounMusic",
        "soundButtonUp", "soundButtonUp2", "soundButtonUp3", "soundLogoJingle"}) {
    const std::string file = movie().soundFile(name);
    ASSERT_FALSE(file.empty()) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(core::assetPath(file))) << name << " -> " << file;
  }
}

namespace {

struct ClickCase {
  const char* what;
  const char* symbol;
  double x, y;         // where the menu places the clip
  int frame;           // 0 = last
  double px, py;       // stage point clicked
  const char* target;  // name of the object the click lands on ("" = the placed clip itself)
};

}  // namespace

TEST(MenuSplashMovie, ClicksLandOnTheObjectsTheGameListensTo) {
  const ClickCase cases[] = {
      {"Play button", "backAni", 0, -220, 0, 580, 110, "btn1"},
      {"How to play button", "backAni", 0, -220, 0, 580, 142, "btn2"},
      {"Settings button", "backAni", 0, -220, 0, 580, 174, "btn3"},
      {"Credits button, on its caption", "backAni", 0, -220, 0, 590, 206, "btn4"},
      {"back button", "menuSubBack", 520, 0, 1, 520 - 36, 46, "BackBtn"},
      {"play button icon", "gamePlaybtback", 67, 120, 1, 67 + 10, 120 + 10, "playBtIcons"},
      {"play button caption", "gamePlaybtback", 67, 120, 1, 67 + 72, 120 + 96, "title"},
      {"site link", "craditContentsDevice", 66, 150, 0, 66 + 75, 150 + 128 + 15, "btn_site"},
      {"store link", "craditContentsDevice", 66, 150, 0, 66 + 170 + 75, 150 + 128 + 15, "btn_feedback"},
      {"banner during the intro", "freeVersionheader", 0, 0, 1, 200, 12, ""},
      {"banner at rest", "freeVersionheader", 0, 0, 0, 20, 30, ""},
      {"logo", "logoTolm", 320, 195, 1, 320, 195, ""},
      {"check box", "checkBoxSkin", 85, 140, 2, 94, 149, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto stage = std::make_shared<rt::Stage>(640, 390);
    auto clip = movie().create(c.symbol);
    clip->name = "placed";
    clip->x = c.x;
    clip->y = c.y;
    clip->gotoAndStop(c.frame == 0 ? clip->totalFrames() : c.frame);
    stage->addChild(clip);
    std::string landed = "(nothing)";
    clip->addEventListener(rt::EventType::Click, "t", [&](const rt::Event& e) { landed = e.target->name; });
    stage->handlePointer(pointer(core::PointerPhase::Press, c.px, c.py));
    stage->handlePointer(pointer(core::PointerPhase::Release, c.px, c.py));
    EXPECT_EQ(landed, *c.target ? c.target : "placed");
  }
}

TEST(MenuSplashMovie, ClosedPanelLeavesTheCanvas) {
  // Closed, the panel stands at x -30 (device -70); nothing of it may reach x 0. Its
  // shape children hold all of its pointer area, so the shapes' bounds are the test.
  auto panel = movie().create("menuSubBack");
  panel->x = -30;
  auto stage = std::make_shared<rt::Stage>(640, 390);
  stage->addChild(panel);
  for (double y = 0; y < 390; y += 5) EXPECT_FALSE(panel->hitTestPoint({0.5, y})) << y;
  panel->x = 520;  // open: its card covers the contents area and stops short of the main buttons
  EXPECT_TRUE(panel->hitTestPoint({30, 40}));
  EXPECT_TRUE(panel->hitTestPoint({470, 300}));
  EXPECT_FALSE(panel->hitTestPoint({521, 110}));
}

// Where the art lands, with pictures loaded (needs GL for the textures' sizes).
class MenuSplashLayout : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    text = std::make_unique<gfx::TextRenderer>(*renderer);
    lib = rt::ClipLibrary::load("menuSplash.json");
    lib.setRenderers(renderer.get(), text.get());
    stage = std::make_shared<rt::Stage>(640, 390);
  }

  core::Rect boundsOnStage(const rt::DisplayObjectPtr& o) {
    const core::Rect r = o->localBounds();
    const core::Mat2D m = o->globalMatrix();
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto [px, py] : {std::pair{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
      const double sx = m.a * px + m.c * py + m.tx, sy = m.b * px + m.d * py + m.ty;
      x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  rt::MovieClipPtr place(const std::string& symbol, double x, double y, int frame = 0) {
    auto c = lib.create(symbol);
    c->x = x;
    c->y = y;
    c->gotoAndStop(frame == 0 ? c->totalFrames() : frame);
    stage->addChild(c);
    return c;
  }

  std::unique_ptr<gfx::TextRenderer> text;
  rt::ClipLibrary lib;
  std::shared_ptr<rt::Stage> stage;
};

namespace {
bool overlaps(const core::Rect& a, const core::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

TEST_F(MenuSplashLayout, MainButtonsSitInTheRightColumnClearOfTheMenuWidgets) {
  auto intro = place("backAni", 0, -220);
  const core::Rect keepClear[] = {
      {585, 66, 19, 19},    // web mute sign
      {413, 230, 190, 21},  // web services line
      {540, 20, 73, 36},    // device mute and quit
      {0, 275, 640, 90},    // achievement row and its title
      {400, 245, 240, 35},  // device best-score lines
  };
  const char* pairs[][2] = {
      {"btn1", "btnTxtPlay"}, {"btn2", "btnTxtHTP"}, {"btn3", "btnTxtSettings"}, {"btn4", "btnTxtCredits"}};
  for (auto [button, caption] : pairs) {
    SCOPED_TRACE(button);
    const core::Rect b = boundsOnStage(intro->getChildByName(button));
    const core::Rect t = boundsOnStage(intro->getChildByName(caption));
    EXPECT_GE(b.x, 515);
    EXPECT_LE(b.x + b.w, 640);
    for (const auto& zone : keepClear) EXPECT_FALSE(overlaps(b, zone));
    // The caption lies over its button.
    EXPECT_GE(t.x, b.x);
    EXPECT_LE(t.x + t.w, b.x + b.w + 1);
    EXPECT_GE(t.y, b.y - 1);
    EXPECT_LE(t.y + t.h, b.y + b.h + 1);
  }
}

TEST_F(MenuSplashLayout, PanelContentsFitTheirRoom) {
  struct Case {
    const char* symbol;
    double x, y;
    core::Rect room;  // stage area the contents must stay inside
  };
  const Case cases[] = {
      {"howToScreen", 30, 40, {30, 40, 480, 260}},      {"howToScreenDevice", 30, 40, {30, 40, 480, 260}},
      {"craditContents", 66, 150, {30, 100, 480, 240}}, {"craditContentsDevice", 66, 150, {30, 100, 480, 240}},
      {"gamePlaybtback", 67, 120, {30, 40, 183, 300}},  // stays left of the second button at x 220
      {"freeVersionheader", 0, 0, {0, -20, 540, 80}},   // clear of the device mute and quit icons
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto clip = place(c.symbol, c.x, c.y);
    const core::Rect r = boundsOnStage(clip);
    EXPECT_FALSE(r.empty());
    EXPECT_GE(r.x, c.room.x - 0.5);
    EXPECT_GE(r.y, c.room.y - 0.5);
    EXPECT_LE(r.x + r.w, c.room.x + c.room.w + 0.5);
    EXPECT_LE(r.y + r.h, c.room.y + c.room.h + 0.5);
  }
}
