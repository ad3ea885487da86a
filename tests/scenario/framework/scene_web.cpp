// The framework's test scene in the web edition's window: 640x390, mouse.
#include "TestScene.h"
#include "fw/Runner.h"

int main(int argc, char** argv) {
  fw::EditionDefaults d;
  d.title = "Vantrel";
  d.windowW = 640;
  d.windowH = 390;
  return fw::runEdition(argc, argv, d, [](fw::Game& game) {
    apps::startTestScene(game, 640, 390, std::make_shared<apps::SceneCounters>());
    game.mouse().show();  // the framework's own arrow in place of the system pointer
  });
}
