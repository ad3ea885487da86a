// The framework's test scene as the device edition shows it: a 640x375
// canvas scaled to fit the window and centred, played by touch.
#include <algorithm>
#include <vector>

#include "TestScene.h"
#include "fw/Runner.h"

namespace {
// Scale the game object to fit and centre it.
void fit(fw::Game& game) {
  const core::Vec2 screen = game.screenResolution();
  double s = screen.x / 640;
  if (screen.y < 375 * s) s = screen.y / 375;
  auto& g = *game.gameObject();
  g.scaleX = g.scaleY = s;
  g.x = (screen.x - 640 * s) / 2;
  g.y = (screen.y - 375 * s) / 2;
}
}  // namespace

int main(int argc, char** argv) {
  fw::EditionDefaults d;
  d.title = "Vantrel";
  d.windowW = 640;
  d.windowH = 375;
  d.fullscreen = true;
  d.mouseIsTouch = true;
  d.resizable = true;
  std::vector<fw::Subscription> fitting;  // for the whole run
  return fw::runEdition(argc, argv, d, [&fitting](fw::Game& game) {
    fitting.push_back(game.onResize([&game] { fit(game); }));
    fitting.push_back(game.onFullscreenChange([&game] { fit(game); }));
    fitting.push_back(game.onActivate([&game] { fit(game); }));
    fit(game);
    apps::startTestScene(game, 640, 375, std::make_shared<apps::SceneCounters>());
    game.mouse().hide();
  });
}
