/*
 * Drives the overlay tests frame by frame: nothing moves until a test runs frames, so input and
 * state changes are followed by a call that does. The constructor starts the game first, then
 * builds the overlays on its stage and a registry over a temporary folder. Tests make a client,
 * hand it to the overlays to watch, run frames, then look views up by name on the overlay layer,
 * click them or read pixels.
 */
#pragma once
// A headless game with the overlays on its stage, pointer input through the
// game's own input path, and screenshots of whole frames to /tmp.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "fw/Game.h"
#include "rt/Stage.h"
#include "services/LocalPlayerServices.h"
#include "serviceview/Overlays.h"
#include "store/FileBackend.h"
#include "store/Registry.h"

namespace svtest {

namespace fs = std::filesystem;

inline constexpr const char* kGameId = "5e1a7c3f9b2d4068";
inline constexpr const char* kBoardId = "c84f0a2e6d1b7395";

class OverlayTest : public testing::Test {
 protected:
  explicit OverlayTest(int width = 640, int height = 390) {
    fw::GameConfig config;
    config.headless = true;
    config.windowWidth = width;
    config.windowHeight = height;
    game = std::make_unique<fw::Game>(config);
    game->start(width, height, std::make_unique<fw::State>());
    // ScreenshotTest.cpp compares pixels with this same colour to tell game from overlay, so the
    // two must change together.
    game->setBackgroundColor(0xFF3A4A5A);
    overlays = std::make_unique<serviceview::Overlays>(game->stage(), game->renderer(), game->textRenderer());
    registry = std::make_unique<store::Registry>(std::make_shared<store::FileBackend>(folder.path));
  }
  // The overlays were built from the game's stage and renderers, so they go while the game is
  // still alive.
  ~OverlayTest() override { overlays.reset(); }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) game->runFrame();
  }
  // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so 0.7 gives 42 even if
  // the product falls just under.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  // A press and release at a stage point, applied at the next frame.
  void click(double x, double y) {
    game->injectPointer({core::PointerPhase::Move, x, y});
    game->injectPointer({core::PointerPhase::Press, x, y});
    game->injectPointer({core::PointerPhase::Release, x, y});
    frames();
  }
  // The stage point in the middle of a named object of the layer.
  core::Vec2 centreOf(const std::string& name) {
    auto found = overlays->layer()->findDescendant(name);
    EXPECT_TRUE(found) << name << " is not on the layer";
    // A missing object fails the test but still yields a point, one off the stage's top left
    // corner.
    if (!found) return {-1, -1};
    const core::Rect box = rt::transformRect(found->globalMatrix(), found->localBounds());
    return {box.x + box.w / 2, box.y + box.h / 2};
  }
  void clickOn(const std::string& name) {
    const core::Vec2 at = centreOf(name);
    click(at.x, at.y);
  }
  bool onLayer(const std::string& name) { return overlays->layer()->findDescendant(name) != nullptr; }
  // A view counts as showing only while its container has children; an empty one left on the layer
  // does not.
  bool showing(const std::string& view) {
    auto found = overlays->layer()->getChildByName(view);
    return found && std::dynamic_pointer_cast<rt::DisplayObjectContainer>(found)->numChildren() > 0;
  }

  // The next frame as the player sees it, written to /tmp/serviceview-<name>.png.
  gfx::Image shoot(const std::string& name) {
    // The capture has to be asked for before the frame runs, so each shot also moves the game on
    // by one frame.
    game->captureNextFrame();
    frames();
    auto image = game->takeCapture();
    EXPECT_TRUE(image);
    if (!image) return {};
    EXPECT_TRUE(gfx::writePng("/tmp/serviceview-" + name + ".png", *image));
    return *image;
  }

  // Scores come from the fixture's registry, so a test can fill the board through the same store
  // beforehand. The client is returned unconnected.
  std::unique_ptr<services::LocalPlayerServices> playerServices(services::ServicesMode mode,
                                                                double leaderboardSeconds = 5) {
    return std::make_unique<services::LocalPlayerServices>(
        game->mainQueue(), mode, registry->getLocal(services::kLeaderboardStoreName), leaderboardSeconds);
  }
  std::unique_ptr<services::LocalPlayerServices> connected(double leaderboardSeconds = 5) {
    auto players = playerServices(services::ServicesMode::Local, leaderboardSeconds);
    players->connect(kGameId, nullptr);
    frames();
    EXPECT_TRUE(players->isConnected());
    return players;
  }

  // Members are destroyed in reverse order: the registry goes before its folder, and the game
  // last.
  std::unique_ptr<fw::Game> game;
  std::unique_ptr<serviceview::Overlays> overlays;
  TempFolder folder{"vantrel-serviceview"};
  std::unique_ptr<store::Registry> registry;
};

}  // namespace svtest
