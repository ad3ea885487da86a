// The shipped menu movie drawn for real, scene by scene as the menu lays it out, into
// PNGs beside the test binary (menusplash-shots/) for a look by eye, each scene with a
// pixel check that its art lands where the menu's layout expects it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "GlFixture.h"
#include "gfx/Text.h"
#include "rt/Bitmap.h"
#include "rt/ClipLibrary.h"
#include "rt/Stage.h"
#include "rt/TextField.h"

using namespace rttest;

namespace {

constexpr int kW = 640, kH = 390;
constexpr core::ARGB kStateBackground = 0xFF783629;

// SetUp runs anew for each test, so each one starts with an empty stage. A test fills the stage
// through add and the helpers built on it, then calls render once for every picture it wants.
class MenuSplashShots : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be looked for
    // here, before the lines below use the renderer.
    if (IsSkipped()) return;
    text = std::make_unique<gfx::TextRenderer>(*renderer);
    lib = rt::ClipLibrary::load("menuSplash.json");
    lib.setRenderers(renderer.get(), text.get());
    ASSERT_FALSE(lib.empty());
    shot = renderer->createTarget(kW, kH);
    stage = std::make_shared<rt::Stage>(kW, kH);
  }

  // The menu backdrop strip stretched over the canvas, as the menu's tile blocks show it.
  void addBackdrop(double alpha = 1) {
    auto b = std::make_shared<rt::Bitmap>();
    b->texture = renderer->loadTexture("MenuBackdrop.jpg");
    // A scale of 640 / 2 = 320 makes a picture two pixels wide span the whole canvas.
    b->scaleX = kW / 2.0;
    // With kH at 390 the factors cancel: 390 / 480 * 480 / 390 = 1, so the strip keeps its own
    // height.
    b->scaleY = kH / 480.0 * (480.0 / 390.0);
    b->alpha = alpha;
    stage->addChild(b);
  }

  rt::MovieClipPtr add(const std::string& symbol, double x, double y, int frame = 1) {
    auto c = lib.create(symbol);
    c->x = x;
    c->y = y;
    // Frame 1 is not a request to stop: a clip added with the default stays just as the library
    // created it. Call gotoAndStop on the returned clip where it must be held on frame 1.
    if (frame > 1) c->gotoAndStop(frame);
    stage->addChild(c);
    return c;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) stage->enterFrame();
  }

  // Draws the stage as it stands into the one shared target. The clear comes first so that a
  // picture holds nothing of the one rendered before it. Creating the folder again on later calls
  // does no harm, and its path is relative to the working directory.
  gfx::Image render(const std::string& name, core::ARGB fill = kStateBackground) {
    renderer->setTarget(shot);
    renderer->clear(fill);
    stage->renderAll(*renderer);
    gfx::Image img = renderer->readPixels(shot);
    std::filesystem::create_directories("menusplash-shots");
    gfx::writePng("menusplash-shots/" + name + ".png", img);
    return img;
  }

  // An open panel as the menu shows it: slid to x 520, tinted, titled.
  void openPanel(core::RGB tint, int titleFrame) {
    auto panel = add("menuSubBack", 520, 0);
    // The tint goes on this one child, so the panel's other children keep their own colours.
    panel->getChildByName("backdrop")->colorTransform = core::ColorTransform::tint(tint);
    add("subMenuTxt", 65, 70, titleFrame);
  }

  // Members are destroyed in reverse order, so the text renderer outlives the library and the
  // stage's text fields, which were handed a raw pointer to it.
  std::unique_ptr<gfx::TextRenderer> text;
  rt::ClipLibrary lib;
  gfx::RenderTargetPtr shot;
  std::shared_ptr<rt::Stage> stage;
};

}  // namespace

TEST_F(MenuSplashShots, LogoFrames) {
  auto logo = add("logoTolm", kW / 2.0, kH / 2.0);
  for (int frame : {12, 34, 60, 120}) {
    logo->gotoAndStop(frame);
    render("logo-" + std::to_string(frame));
  }
  logo->gotoAndStop(logo->totalFrames());
  // The check below compares the point (320, 195 - 34 = 161) with the corner point (5, 5), which
  // stands for the background.
  const gfx::Image img = render("logo-last");
  // The emblem stands at the middle, over the state's background.
  EXPECT_NE(img.pixel(kW / 2, kH / 2 - 34), img.pixel(5, 5));
}

TEST_F(MenuSplashShots, IntroFramesAndPointer) {
  addBackdrop();
  // The clip hangs 220 above the canvas, so a stage row is the clip's own row less 220: the first
  // button's test row, 96 + 14 = 110, is row 330 inside the clip.
  auto intro = add("backAni", 0, -220);
  for (int frame : {10, 30, 50, 66}) {
    intro->gotoAndStop(frame);
    render("intro-" + std::to_string(frame));
  }
  intro->gotoAndStop(intro->totalFrames());
  // The pointers are added after the loop, so they show in intro-last and in none of the numbered
  // intro pictures.
  add("customMouse", 560, 140, 2);  // hover hand over "How to play"
  add("customMouse", 300, 300, 1);
  const gfx::Image img = render("intro-last");
  // Each main button is drawn in the right-hand column at its row.
  for (int y : {96 + 14, 128 + 14, 160 + 14, 192 + 14}) EXPECT_GT(alphaOf(img.pixel(530, y)), 0);
  EXPECT_NE(img.pixel(530, 110), img.pixel(630, 300));
}

TEST_F(MenuSplashShots, DeviceIntroWithBanner) {
  addBackdrop();
  add("backAni", 0, -220, 120);
  add("freeVersionheader", 0, 0, 60);
  const gfx::Image img = render("device-intro-banner");
  // The banner's golden strip covers the sky at the top left.
  const auto p = img.pixel(200, 12);
  EXPECT_GT(redOf(p), blueOf(p) + 80);
  EXPECT_GT(greenOf(p), blueOf(p) + 50);
}

TEST_F(MenuSplashShots, PlayPanel) {
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0x8B3C91, 1);
  auto b1 = add("gamePlaybtback", 67, 120);
  auto b2 = add("gamePlaybtback", 220, 160);
  b1->getChildAs<rt::MovieClip>("playBtIcons")->gotoAndStop(2);
  b1->getChildAs<rt::TextField>("title")->setText("Common Table");
  b2->getChildAs<rt::MovieClip>("playBtIcons")->gotoAndStop(5);
  b2->getChildAs<rt::TextField>("title")->setText("Champions Table");
  add("customMouse", 130, 160, 2);
  const gfx::Image img = render("panel-play");
  // The tinted card shows purple between the buttons.
  const auto p = img.pixel(420, 280);
  // The tint 0x8B3C91 has red 0x8B and blue 0x91 well above green 0x3C. Both checks are needed:
  // the plain fill 0xFF783629 would pass the red one, but its blue 0x29 is below its green 0x36.
  EXPECT_GT(redOf(p), greenOf(p));
  EXPECT_GT(blueOf(p), greenOf(p));
}

TEST_F(MenuSplashShots, DevicePlayPanel) {
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0x8B3C91, 1);
  auto b1 = add("gamePlaybtback", 67, 120);
  auto b2 = add("gamePlaybtback", 220, 160);
  b1->getChildAs<rt::MovieClip>("playBtIcons")->gotoAndStop(2);
  b1->getChildAs<rt::TextField>("title")->setText("Classic");
  b2->getChildAs<rt::MovieClip>("playBtIcons")->gotoAndStop(4);
  b2->getChildAs<rt::TextField>("title")->setText("Survival");
  const gfx::Image img = render("panel-play-device");
  // Classic shows its green table, Survival its blue one.
  const auto classic = img.pixel(140, 150), survival = img.pixel(300, 210);
  EXPECT_GT(greenOf(classic), blueOf(classic) + 30);
  EXPECT_GT(greenOf(classic), redOf(classic) + 30);
  EXPECT_GT(blueOf(survival), greenOf(survival) + 30);
  EXPECT_GT(blueOf(survival), redOf(survival) + 30);
}

TEST_F(MenuSplashShots, HowToPanels) {
  for (const char* symbol : {"howToScreen", "howToScreenDevice"}) {
    stage = std::make_shared<rt::Stage>(kW, kH);
    addBackdrop();
    add("backAni", 0, -220, 120);
    openPanel(0x80913C, 2);
    auto how = add(symbol, 30, 40);
    for (int frame : {20, 70}) {
      how->gotoAndStop(frame);
      render(std::string(symbol) + "-" + std::to_string(frame));
    }
    how->gotoAndStop(how->totalFrames());
    steps(40);  // the demonstrations run on inside the held screen
    const gfx::Image img = render(std::string(symbol) + "-last");
    // The first and third cards show their demonstration table's felt, far
    // greener than the olive card around them.
    for (const auto& [x, y] : {std::pair{100, 175}, std::pair{410, 140}}) {
      const auto p = img.pixel(x, y);
      EXPECT_GT(greenOf(p), 2 * redOf(p)) << symbol << " at " << x << "," << y;
    }
  }
}

TEST_F(MenuSplashShots, SettingsPanel) {
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0x32A1FF, 3);
  add("settingBackVynals", 270, -80, 20);
  render("panel-settings-20");
  stage = std::make_shared<rt::Stage>(kW, kH);
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0x32A1FF, 3);
  add("settingBackVynals", 270, -80, 90);
  add("subMenuTxt", 65, 110, 5);
  add("subMenuTxt", 360, 110, 6);
  const char* left[] = {"Vibration", "Anti-Aliasing", "Feedback pop Texts", "Aim Hint Line", "Use cue to aim"};
  const char* right[] = {"Reverse Sterio", "Environmental", nullptr, nullptr, "Show Intro Help"};
  gfx::TextStyle style;
  style.font = "fonts/sans.ttf";
  style.size = 11;
  style.color = 0x000000;
  for (int row = 0; row < 5; ++row) {
    const double y = 140 + 25 * row;
    auto put = [&](const char* title, double boxX, int frame) {
      if (!title) return;
      add("checkBoxSkin", boxX, y, frame);
      auto t = std::make_shared<rt::TextField>(text.get());
      t->setDefaultFormat(style);
      t->setText(title);
      t->x = boxX + 25;
      t->y = y;
      stage->addChild(t);
    };
    put(left[row], 85 + 15 * row, row == 4 ? 1 : 2);
    put(right[row], 375, row == 0 ? 1 : 2);
  }
  const gfx::Image img = render("panel-settings");
  // A ticked box (frame 2) shows its green tick on the blue card, an empty one (frame 1) none.
  auto tickPixels = [&](int boxX, int y) {
    int n = 0;
    for (int py = y; py < y + 19; ++py)
      for (int px = boxX; px < boxX + 19; ++px) {
        const auto p = img.pixel(px, py);
        n += greenOf(p) > redOf(p) + 40 && greenOf(p) > blueOf(p) + 40;
      }
    return n;
  };
  EXPECT_GT(tickPixels(85, 140), 20) << "Vibration, ticked";
  EXPECT_GT(tickPixels(375, 165), 20) << "Environmental, ticked";
  EXPECT_EQ(tickPixels(85 + 15 * 4, 240), 0) << "Use cue to aim, empty";
  EXPECT_EQ(tickPixels(375, 140), 0) << "Reverse Sterio, empty";
}

TEST_F(MenuSplashShots, CreditsPanels) {
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0xFF769B, 4);
  add("craditContents", 66, 150);
  render("panel-credits");
  stage = std::make_shared<rt::Stage>(kW, kH);
  addBackdrop();
  add("backAni", 0, -220, 120);
  openPanel(0xFF769B, 4);
  auto dev = add("craditContentsDevice", 66, 150);
  dev->gotoAndStop(dev->totalFrames());
  const gfx::Image img = render("panel-credits-device");
  // The device's last frame holds the green "Rate" button on the pink card.
  const auto p = img.pixel(240, 293);
  EXPECT_GT(greenOf(p), redOf(p) + 30);
  EXPECT_GT(greenOf(p), blueOf(p) + 30);
}

TEST_F(MenuSplashShots, SmallPieces) {
  for (int f = 1; f <= 3; ++f) add("checkBoxSkin", 20 + 30 * f, 20, f);
  for (int f = 1; f <= 2; ++f) add("customMouse", 160 + 40 * f, 20, f);
  for (int f = 1; f <= 2; ++f) {
    auto b = lib.create("backButton");
    b->gotoAndStop(f);
    b->x = 300 + 40 * f;
    b->y = 30;
    stage->addChild(b);
  }
  for (int f = 1; f <= 5; ++f) {
    auto icons = add("playBtIcons", 10 + 125 * (f - 1), 70, f);
    icons->scaleX = icons->scaleY = 0.8;
  }
  for (int f = 1; f <= 6; ++f) add("subMenuTxt", 10 + 105 * (f - 1), 160, f);
  const gfx::Image img = render("pieces", 0xFF3A6EA5);
  // The table icons keep their frames apart: green felt on 1 and 2, blue on 3 and 4.
  for (int f = 1; f <= 4; ++f) {
    const auto p = img.pixel(60 + 125 * (f - 1), 115);
    if (f <= 2) {
      EXPECT_GT(greenOf(p), blueOf(p) + 30) << "icon frame " << f;
    } else {
      EXPECT_GT(blueOf(p), greenOf(p) + 30) << "icon frame " << f;
    }
  }
}
