// Headless pictures of the interface kit: each dialog, panel, strip and
// pop-up of both editions over a small stand-in of the screen it belongs to.
//
//   ui_shots --edition web|device --scene NAME [the editions' options...]
//
// Scenes: yesno, result, survival (device), allachieved (web), details and
// details_locked (device), popup.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fw/Game.h"
#include "fw/Runner.h"
#include "fw/Sprite.h"
#include "fw/State.h"
#include "fw/TileBlock.h"
#include "services/LocalPlayerServices.h"
#include "shell/EventNames.h"
#include "shell/GameAccess.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "startup/Main.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "ui/achievementManager.h"
#include "ui/gameStats.h"
#include "ui/modalDialouge.h"

namespace {

// main() checks both values before a SceneState gets them. create() has no fallback: a name it
// does not know would leave the table with no dialog.
struct Scene {
  std::string edition, name;
};

// The screen a dialog lies over: the table with a few balls during play, the
// menu's backdrop with its achievement row in the title menu.
class SceneState : public fw::State {
 public:
  explicit SceneState(Scene scene) : scene_(std::move(scene)) {}

  void create() override {
    const bool menu = scene_.name == "allachieved" || scene_.name == "details" || scene_.name == "details_locked";
    menu ? addMenuBackdrop() : addTable();
    GameHost* host = mainGame();
    manager_ = std::make_shared<achievementManager>(host->framework(), host);
    add(manager_);
    dialog_ = std::make_shared<modalDialouge>(host->framework(), host);
    add(dialog_);
    // The row is filled from manager_->achievements, so it can only be added once the manager
    // exists. It also has to precede the details scenes, which rely on what it marks as earned.
    if (menu) addAchievementRow();
    keys::gamePaused.endLeft();
    // Passes an achievement reported by the dialog on to the manager. It is registered before any
    // dialog is shown, so an event raised during the showing is not missed.
    listener_.addDispatcher(dialog_->dispatcher, events::achievementAchieved, [this](const DispatchedEvent& e) {
      manager_->setAchieved(e.source->getParam().integer());
    });

    const bool web = scene_.edition == "web";
    // The dialogs need callbacks, but a picture has nowhere to go on a press, so both answers do
    // nothing.
    auto nothing = [] {};
    if (scene_.name == "yesno") {
      dialog_->showYesNoDialouge(nothing, nothing, "Are you sure you want to Quit?", "Quit Game");
    } else if (scene_.name == "result") {
      stats_.setFinalScore(web ? 1460 : 2180);
      for (int i = 0; i < 16; ++i) stats_.addToTotalShots();
      stats_.addToTotalFoulshot();
      stats_.newHighScore();
      dialog_->showEndResultDialouge(nothing, nothing, stats_);
    } else if (scene_.name == "survival") {
      // Set before the dialog is built, so whatever reads the mode during the showing finds 1. The
      // table behind it has been laid by then and keeps its picture.
      keys::boardMode.set(1);
      for (int i = 0; i < 31; ++i) stats_.addToTotalShots();
      for (int i = 0; i < 18; ++i) stats_.addBallPocketed();
      stats_.setGameEndReason("Out of Chances!");
      stats_.newHighScore();
      dialog_->showSurvivalEndResultDialouge(nothing, nothing, stats_);
    } else if (scene_.name == "allachieved") {
      dialog_->showAllAchievedDiaglouge();
    } else if (scene_.name == "details") {
      // Entry 5 is earned in the rows of both editions, so this shows the details of an earned
      // one.
      dialog_->ShowAchievementDetails(manager_->achievements[5]);
    } else if (scene_.name == "details_locked") {
      // Entry 7 is left unearned only by the device's row. The web's row earns 0 to 9, so there
      // the same scene would show an earned one.
      dialog_->ShowAchievementDetails(manager_->achievements[7]);
    } else if (scene_.name == "popup") {
      // The same call the listener above makes, here without an event.
      manager_->setAchieved(4);
    }
  }

 private:
  void addTable() {
    fw::Game& game = mainGame()->framework();
    auto floor = std::make_shared<fw::TileBlock>(0, 0, game.canvasWidth(), game.canvasHeight());
    floor->loadTiles(game.assets().texture("floor.jpg"));
    add(floor);
    auto table = std::make_shared<fw::Sprite>(0, 0, game.assets().texture("board.png"));
    table->loadGraphic(game.assets().texture("board.png"));
    add(table);
    const gfx::TexturePtr balls = game.assets().texture("ballSkin.png");
    // Each row is the frame in the ball sheet, then x and y of the sprite's corner in pixels.
    const double spots[][3] = {{2, 180, 180},  {5, 402, 160},  {8, 436, 204},
                               {11, 470, 180}, {15, 300, 250}, {6, 436, 160}};
    // A ball is three sprites from one sheet, added from the bottom up: the shadow (frame 1), the
    // skin, the shine (frame 0). The shadow is shifted by 3, 4, so the ball at 180, 180 has its
    // shadow at 183, 184.
    for (const auto& s : spots) {
      auto shadow = std::make_shared<fw::Sprite>(s[1] + 3, s[2] + 4);
      shadow->loadGraphic(balls, true, 26, 26);
      shadow->setFrame(1);
      add(shadow);
      auto ball = std::make_shared<fw::Sprite>(s[1], s[2]);
      ball->loadGraphic(balls, true, 26, 26);
      ball->setFrame(int(s[0]));
      add(ball);
      auto shine = std::make_shared<fw::Sprite>(s[1], s[2]);
      shine->loadGraphic(balls, true, 26, 26);
      shine->setFrame(0);
      add(shine);
    }
  }

  void addMenuBackdrop() {
    fw::Game& game = mainGame()->framework();
    auto backdrop = std::make_shared<fw::TileBlock>(0, 0, game.canvasWidth(), game.canvasHeight());
    backdrop->loadTiles(game.assets().texture("MenuBackdrop.jpg"), 2, 480);
    add(backdrop);
  }

  // The menu's row of icons: earned ones bright, the others locked and dimmed.
  void addAchievementRow() {
    const bool web = scene_.edition == "web";
    const std::vector<int> earned = web ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} : std::vector<int>{1, 3, 5};
    // Marked on the items themselves rather than through the manager's setAchieved(), which the
    // popup scene uses to raise its pop-up.
    for (int id : earned) manager_->achievements[id]->setAchieved();
    const double side = web ? 32 : 50, gap = web ? 8 : 6;
    // Centres ten icons with nine gaps. On a canvas 640 wide the web's row takes 10 * 32 + 9 * 8 =
    // 392 and starts at 124; the device's takes 554 and starts at 43.
    const double left = (mainGame()->framework().canvasWidth() - (10 * side + 9 * gap)) / 2;
    for (const auto& item : manager_->achievements) {
      item->dispayIcon();
      // The place follows from the item's id, not its turn in the loop. On the web id 9 lands at
      // 124 + 9 * 40 = 484 and ends at 516, as far from the right edge as id 0 is from the left.
      item->icon->x = left + item->getID() * (side + gap);
      item->icon->y = web ? 300 : 230;
      if (!item->getAchieved()) {
        item->lock();
        item->icon->alpha = 0.5;
      }
      add(item);
    }
  }

  Scene scene_;
  gameStats stats_;
  std::shared_ptr<achievementManager> manager_;
  std::shared_ptr<modalDialouge> dialog_;
  ListenerObject listener_;
};

// Takes the two scene options out of args and leaves the rest, in order, for fw::runEdition(). An
// option given twice keeps its last value.
Scene takeSceneOptions(std::vector<char*>& args) {
  Scene scene{"web", "yesno"};
  // An option needs a value after it, so the loop stops before the last argument; a lone --scene
  // at the end stays in args.
  for (size_t i = 1; i + 1 < args.size();) {
    const std::string opt = args[i];
    if (opt == "--edition" || opt == "--scene") {
      (opt == "--edition" ? scene.edition : scene.name) = args[i + 1];
      // The index stays put after the erase, because the next argument has moved into its place.
      // Stepping on would skip it.
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
    } else {
      ++i;
    }
  }
  return scene;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  const Scene scene = takeSceneOptions(args);
  if (scene.edition != "web" && scene.edition != "device") {
    std::fprintf(stderr, "ui_shots: --edition must be web or device, not \"%s\"\n", scene.edition.c_str());
    return 2;
  }
  const std::set<std::string> scenes{"yesno",   "result",         "survival", "allachieved",
                                     "details", "details_locked", "popup"};
  // Only the name is checked, not whether the scene belongs to the chosen edition.
  if (!scenes.count(scene.name)) {
    std::fprintf(stderr, "ui_shots: unknown --scene \"%s\"\n", scene.name.c_str());
    return 2;
  }
  // The scenes' own store, never the player's, nor one a killed run left behind.
  const TempFolder store("vantrel-ui-shots");
  if (!store.made()) {
    std::fprintf(stderr, "ui_shots: cannot make a folder for the scenes' store\n");
    return 1;
  }
  const std::filesystem::path& storeDir = store.path;

  const bool web = scene.edition == "web";
  fw::EditionDefaults d;
  d.title = "Vantrel interface kit";
  d.windowW = 640;
  d.windowH = web ? Main::kWebHeight : Main::kDeviceHeight;
  d.mouseIsTouch = !web;
  // Declared outside the callback so that it can be released after the run. It shares its name
  // with the namespace, but before :: only namespaces and types are looked up, so services::Config
  // still resolves.
  std::shared_ptr<services::LocalPlayerServices> services;
  const int status = fw::runEdition(int(args.size()), args.data(), d, [&](fw::Game& game) {
    // Has to come before the first getLocal(), or the scene would open the store in its usual
    // folder.
    game.store().useFolder(storeDir);
    // Written before Main and the scene are created, so that they find the value in place.
    game.store().getLocal(storeKeys::storeName)->set("personalBestCount", 2);
    services::Config config = services::Config::load();
    auto main = Main::create(game, web ? Edition::Web : Edition::Device, config);
    if (web) {
      services = std::make_shared<services::LocalPlayerServices>(
          game.mainQueue(), services::ServicesMode::Local, game.store().getLocal(services::kLeaderboardStoreName));
      services->connect(config.gameId, [](const std::string&) {});
      // Set before the switch to the scene, so the services are there when its dialogs are built.
      // On the device none are given.
      main->playerServices = services;
    }
    game.switchState(std::make_unique<SceneState>(scene));
    game.setDumpProvider([] { return nlohmann::json{{"vars", GlobalVars::vars.dumpPlain()}}; });
  });
  // The variables and the services are let go while the store's folder still exists, since store
  // is destroyed only when main() returns.
  GlobalVars::vars.clear();
  services.reset();
  return status;
}
