#pragma once
// A headless (or windowed) run of one edition straight into a game on the
// real boards, with the bot of shotBot.h at the cue. Options of its own, taken
// out before the framework sees the rest:
//   --board-mode N   the dictionary's `boardMode` (web table / device game)
//   --bot PLAN       shotBot.h's win, black, empty, wait, miss or scratch, or
//                    lookAheadBot.h's clean, miss-final, empty-final or survive
//                    (none: only the script plays)
//   --bot-wait N     frames the "wait" plan lets pass before each later shot
//   --bot-shots N    the bot plays at most N shots, then leaves the table alone
//   --best N         a stored best score, in the store and the dictionary
//   --on KEY, --off KEY   a setting (defaults: cuehint, hints, antialiasing on)
//   --fresh-tutorial  the device tutorial not yet seen (default: all seen)
//   --set KEY JSON    a dictionary value and the store's, as the menu would have copied it
//   --store KEY JSON  a record in the store only, one the menu does not copy (personalBestCount)
// The store is a fresh folder of this run, removed at the end; each dump shows
// its file as read afresh under "game.stored".
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "fw/Game.h"
#include "fw/Runner.h"
#include "game/boardFrame.h"
#include "game/standardBoards.h"
#include "lookAheadBot.h"
#include "services/Config.h"
#include "shell/GameAccess.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shotBot.h"
#include "startup/Main.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "table/Drennik.h"

namespace gametest {

// The settings and records the menu copies, by the name an option gives.
inline const keys::Key& menuKeyNamed(const std::string& name) {
  static const keys::Key* const known[] = {&keys::boardMode,          &keys::effects,      &keys::vibrate,
                                           &keys::antialiasing,       &keys::hints,        &keys::cuehint,
                                           &keys::inputTouchCue,      &keys::debugMode,    &keys::highScore,
                                           &keys::highScoreSurvival,  &keys::achievements, &keys::sterioReverse,
                                           &keys::environmentalSound, &keys::showHowTo,    &keys::survivalInitialChance,
                                           &keys::survivalUnlocaked};
  for (const keys::Key* key : known) {
    if (name == key->name) return *key;
  }
  throw std::invalid_argument("no setting or record is called " + name);
}

struct RunOptions {
  double boardMode = 0;
  std::optional<double> best;
  std::vector<std::pair<std::string, bool>> settings{{"cuehint", true}, {"hints", true}, {"antialiasing", true}};
  std::optional<Plan> plan;
  bool freshTutorial = false;
  std::vector<std::pair<std::string, nlohmann::json>> stored;
  std::vector<std::pair<std::string, nlohmann::json>> storeOnly;
};

// A run's store seeded before the game starts: a seed that cannot be saved
// would make the run test something else.
inline void seeded(store::SharedObject& so) {
  if (!so.flush()) throw std::runtime_error("the run's store could not be seeded");
}

// Takes this runner's own options out of argv; returns the framework's.
inline std::vector<char*> takeOwnOptions(int argc, char** argv, RunOptions& o) {
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--board-mode" && hasValue) {
      o.boardMode = std::stod(argv[++i]);
    } else if (a == "--best" && hasValue) {
      o.best = std::stod(argv[++i]);
    } else if ((a == "--on" || a == "--off") && hasValue) {
      o.settings.push_back({argv[++i], a == "--on"});
    } else if (a == "--set" && i + 2 < argc) {
      o.stored.push_back({argv[i + 1], nlohmann::json::parse(argv[i + 2])});
      i += 2;
    } else if (a == "--store" && i + 2 < argc) {
      o.storeOnly.push_back({argv[i + 1], nlohmann::json::parse(argv[i + 2])});
      i += 2;
    } else if (a == "--fresh-tutorial") {
      o.freshTutorial = true;
    } else if (a == "--bot" && hasValue) {
      if (!o.plan) o.plan = Plan{};
      o.plan->kind = argv[++i];
    } else if (a == "--bot-shots" && hasValue) {
      if (!o.plan) o.plan = Plan{};
      o.plan->maxShots = std::stoi(argv[++i]);
    } else if (a == "--bot-wait" && hasValue) {
      if (!o.plan) o.plan = Plan{};
      o.plan->waitFrames = std::stoi(argv[++i]);
    } else {
      rest.push_back(argv[i]);
    }
  }
  return rest;
}

inline int runGame(int argc, char** argv, Edition edition) {
  RunOptions options;
  std::vector<char*> args = takeOwnOptions(argc, argv, options);
  fw::EditionDefaults d;
  d.title = "Vantrel game";
  d.windowW = Main::kWebWidth;
  d.windowH = edition == Edition::Web ? Main::kWebHeight : Main::kDeviceHeight;
  d.mouseIsTouch = edition == Edition::Device;
  // A name of its own, not one a killed run may have left its store under.
  const TempFolder store("vantrel-game");
  if (!store.made()) {
    std::fprintf(stderr, "game: cannot make a folder for the run's store\n");
    return 1;
  }
  const std::filesystem::path storeDir = store.path;
  std::unique_ptr<shotBot> bot;
  std::unique_ptr<lookAheadBot> looker;
  const int status = fw::runEdition(int(args.size()), args.data(), d, [&](fw::Game& game) {
    game.store().useFolder(storeDir);
    auto main = Main::create(game, edition, services::Config{});
    keys::boardMode.set(options.boardMode);
    for (const auto& [key, on] : options.settings) menuKeyNamed(key).assign(on);
    if (!options.freshTutorial) keys::showHowTo.set(nlohmann::json::array({1, 1, 1}));
    // The menu sets it at every entry.
    if (edition == Edition::Device) keys::survivalInitialChance.set(5);
    for (const auto& [key, value] : options.stored) {
      auto so = game.store().getLocal(storeKeys::storeName);
      so->set(key, value);
      seeded(*so);
      menuKeyNamed(key).assign(Value(value));
    }
    for (const auto& [key, value] : options.storeOnly) {
      auto so = game.store().getLocal(storeKeys::storeName);
      so->set(key, value);
      if (!so->flush()) throw std::runtime_error("the run's store could not be seeded");
    }
    if (options.best) {
      auto so = game.store().getLocal(storeKeys::storeName);
      so->set(keys::highScore.name, *options.best);
      seeded(*so);
      keys::highScore.set(*options.best);
    }
    // "stored": the store's file read afresh, as the next start of the game would read it.
    game.setDumpProvider([storeDir] {
      nlohmann::json out = mainGame() ? mainGame()->dump() : nlohmann::json::object();
      store::Registry fresh(std::make_shared<store::FileBackend>(storeDir));
      out["stored"] = fresh.getLocal(storeKeys::storeName)->data();
      return out;
    });
    game.switchState(std::make_unique<Drennik>(*main, nullptr, standardBoards(*main)));
    if (options.plan) {
      fw::Game* g = &game;
      auto board = [g]() -> boardFrame* {
        auto* state = dynamic_cast<Drennik*>(g->state());
        return state ? dynamic_cast<boardFrame*>(state->_board.get()) : nullptr;
      };
      if (lookAheadBot::plays(options.plan->kind)) {
        looker = std::make_unique<lookAheadBot>(game, board, *options.plan);
        looker->start();
      } else {
        bot = std::make_unique<shotBot>(game, board, *options.plan);
        bot->start();
      }
    }
  });
  GlobalVars::vars.clear();
  return status;
}

}  // namespace gametest
