/*
 * Starts the web and device editions on the shared framework. Each run function fills in the
 * window defaults and hands the framework a start function. The web start puts a preloader on the
 * stage and gives it the menu maker, while the device start creates the game object directly. Both
 * register a state dump.
 */
#include "startup/Editions.h"

#include <memory>

#include "core/TypeName.h"
#include "fw/Game.h"
#include "fw/Runner.h"
#include "menu/MenuState.h"
#include "services/Config.h"
#include "shell/GameKey.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "startup/Main.h"
#include "startup/Preloader.h"

namespace {

std::unique_ptr<fw::State> makeMenu(GameHost& host, rt::BitmapDataPtr snapshot) {
  return std::make_unique<MenuState>(host, std::move(snapshot));
}

// The state, the dictionary's plain values and the named sections.
void registerDump(fw::Game& game, std::shared_ptr<Preloader> preloader) {
  fw::Game* g = &game;
  // The provider shares ownership of the preloader, so its advert state stays readable for as long
  // as the provider is kept.
  game.setDumpProvider([g, preloader] {
    nlohmann::json out;
    Main* main = keys::game.as<Main>().get();
    // Until a game object is in the dictionary, the dump falls back to the plain values alone.
    out = main ? main->dump() : nlohmann::json{{"vars", GlobalVars::vars.dumpPlain()}};
    out["state"] = g->state() ? core::typeName(*g->state()) : "";
    if (preloader) out["advertShowing"] = preloader->advertShowing();
    return out;
  });
}

// The status comes from the finished framework call, so the dictionary is cleared after the run
// and not during it. Emscripten builds just pass the status through.
int finish(int status) {
#ifndef __EMSCRIPTEN__
  // The framework is gone: let go of what the dictionary still holds of it.
  GlobalVars::vars.clear();
#endif
  return status;
}

}  // namespace

void startWebEdition(fw::Game& game) {
  auto preloader = std::make_shared<Preloader>(game, services::Config::load(), makeMenu);
  preloader->name = "Preloader";
  game.stage().addChild(preloader);
  registerDump(game, preloader);
}

void startDeviceEdition(fw::Game& game) {
  Main::create(game, Edition::Device, services::Config::load())->menuStateMaker = makeMenu;
  registerDump(game, nullptr);
}

int runWebEdition(int argc, char** argv) {
  fw::EditionDefaults d;
  d.title = "Vantrel";
  d.windowW = Main::kWebWidth;
  d.windowH = Main::kWebHeight;
  return finish(fw::runEdition(argc, argv, d, startWebEdition));
}

int runDeviceEdition(int argc, char** argv) {
  fw::EditionDefaults d;
  d.title = "Vantrel";
  d.windowW = Main::kDeviceWidth;
  d.windowH = Main::kDeviceHeight;
  d.fullscreen = true;
  d.mouseIsTouch = true;
  d.resizable = true;  // a window (--window) may be turned like a phone by dragging its edge
  return finish(fw::runEdition(argc, argv, d, startDeviceEdition));
}
