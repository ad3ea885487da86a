#include "startup/Main.h"

#include <cmath>
#include <stdexcept>

#include "core/Log.h"
#include "fw/Game.h"
#include "rt/ContextMenu.h"
#include "rt/MovieClip.h"
#include "rt/Stage.h"
#include "rt/TextField.h"
#include "services/OpenUrl.h"
#include "shell/DeviceFit.h"
#include "shell/GameKey.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/SoundOutput.h"
#include "shell/customPause.h"
#include "shell/soundManager.h"
#include "startup/promoTolm.h"
#include "ui/Tooltip.h"

Main::Main(fw::Game& game, Edition edition, services::Config config)
    : game_(game), edition_(edition), config_(std::move(config)) {}

namespace {

// Of the menu movie, about this much of the file is read a frame once the
// logo is shown (the whole file takes a dozen frames).
constexpr std::size_t kMovieBytesPerFrame = 8 * 1024;

void readMoviePart(core::MainQueue* queue, const std::weak_ptr<Main>& weak) {
  auto main = weak.lock();
  if (main && main->menuSplash.readMore(kMovieBytesPerFrame))
    queue->post([queue, weak] { readMoviePart(queue, weak); });
}

}  // namespace

std::shared_ptr<Main> Main::create(fw::Game& game, Edition edition, services::Config config) {
  std::shared_ptr<Main> main(new Main(game, edition, std::move(config)));
  // The logo needs only its own symbols: the rest of the movie is read after
  // the first frame (the first drain posts to the next one), or at first use.
  main->menuSplash = rt::ClipLibrary::loadFirst("menuSplash.json", {promoTolm::kLogoSymbol, promoTolm::kPointerSymbol});
  main->menuSplash.setRenderers(&game.renderer(), &game.textRenderer());
  // Through the assets: a menu shown larger draws the movie's finer pictures.
  main->menuSplash.setPictureSource(
      [&assets = game.assets()](const std::string& image) { return assets.texture(image); });
  core::MainQueue* queue = &game.mainQueue();
  std::weak_ptr<Main> weak = main;
  queue->post([queue, weak] { queue->post([queue, weak] { readMoviePart(queue, weak); }); });
  if (edition == Edition::Web) {
    main->startWeb();
  } else {
    main->startDevice();
  }
  return main;
}

namespace {

std::shared_ptr<soundManager> makeSoundManager(fw::Game& game) {
  fw::Game* g = &game;
  auto sounds = std::make_shared<soundManager>(soundOutputOf(game.sound()), [g] { return double(g->canvasWidth()); });
  // Not before the first frame: the first drain posts the decoding to the
  // next one, so it runs once the logo is on screen.
  core::MainQueue* queue = &game.mainQueue();
  std::weak_ptr<soundManager> weak = sounds;
  queue->post([queue, weak] {
    queue->post([weak] {
      if (auto s = weak.lock()) s->preloadImpacts();
    });
  });
  return sounds;
}

}  // namespace

void Main::startWeb() {
  game_.setBackgroundColor(kBackgroundColor);
  keys::game.set(shared_from_this());
  keys::scilentPause.set(false);
  keys::soundManager.set(makeSoundManager(game_));
  game_.start(kWebWidth, kWebHeight, std::make_unique<promoTolm>(), 1);
  // The states draw their own pointer clip: the system cursor stays off the canvas.
  game_.mouse().hide();
  pause = std::make_shared<customPause>(game_.textRenderer(), kWebWidth, kWebHeight);
  game_.setPauseScreen(pause);
  // Both items open the maker's site; a failure to open it is not reported.
  auto openSite = [this, site = config_.makerSite] { openPage(site); };
  contextMenu = std::make_shared<rt::ContextMenu>(&game_.textRenderer(), game_.mainQueue());
  contextMenu->addItem(config_.contextMenuNotice, openSite);
  contextMenu->addItem(config_.contextMenuAddress, openSite);
  game_.stage().setContextMenu(contextMenu);
}

void Main::startDevice() {
  // The stage shows window pixels 1:1 at the top-left corner (exact fit is
  // ours to do, through the game object's scale).
  game_.setFullscreen(true);
  keys::originalWidth.set(kDeviceWidth);
  keys::originalHeight.set(kDeviceHeight);
  game_.setBackgroundColor(kBackgroundColor);
  keys::game.set(shared_from_this());
  keys::scilentPause.set(false);
  keys::cueShotForce.set(0);
  keys::soundManager.set(makeSoundManager(game_));
  keys::onDevice.set(true);
  auto refit = [this] { handleResize(); };
  fullscreenFit_ = game_.onFullscreenChange(refit);
  resizeFit_ = game_.onResize(refit);
  activateFit_ = game_.onActivate(refit);
  handleResize();
  game_.start(kDeviceWidth, kDeviceHeight, std::make_unique<promoTolm>(), 1);
  pause = std::make_shared<customPause>(game_.textRenderer(), kDeviceWidth, kDeviceHeight);
  game_.setPauseScreen(pause);
  if (keys::onDevice.on()) game_.mouse().hide();
}

void Main::handleResize() {
  const core::Vec2 screen = game_.screenResolution();
  keys::screenResolutionX.set(screen.x);
  keys::screenResolutionY.set(screen.y);
  const double scale = deviceFitScale(screen.x, screen.y, keys::originalWidth.get(), keys::originalHeight.get());
  deviceScale = scale;
  keys::deviceScale.set(scale);
  // Centred too: every screen, the logo's and the menu's included, fits the
  // new size from its first frame (the boards centre again on top of this).
  scaleAndCentre();
}

void Main::scaleAndCentre() {
  const double scale = keys::deviceScale.get();
  auto& object = *game_.gameObject();
  object.scaleX = object.scaleY = scale;
  const core::Vec2 at = centredPosition(keys::screenResolutionX.get(), keys::screenResolutionY.get(), scale);
  object.x = at.x;
  object.y = at.y;
}

std::unique_ptr<fw::State> Main::newMenuState(rt::BitmapDataPtr snapshot) {
  // Both editions set the maker when they make the game object; a missing one is a wiring fault.
  if (!menuStateMaker) throw std::logic_error("Main: no title menu maker was set");
  return menuStateMaker(*this, std::move(snapshot));
}

bool Main::openPage(const std::string& url) {
  // Only the addresses of the configuration: nothing else can make the game open a page.
  if (!config_.isConfiguredPage(url)) {
    core::trace("openPage: refused an address that is not configured: " + url);
    return false;
  }
  ++pagesOpened;
  return urlLauncher ? services::openUrl(url, urlLauncher) : services::openUrl(url);
}

void Main::addDumpSection(const std::string& name, std::function<nlohmann::json()> fn) {
  dumpSections_[name] = std::move(fn);
}

nlohmann::json Main::dump() const {
  nlohmann::json out;
  out["vars"] = GlobalVars::vars.dumpPlain();
  const auto& object = *game_.gameObject();
  nlohmann::json stageChildren = nlohmann::json::array();
  for (const auto& c : game_.stage().children()) stageChildren.push_back(c->name);
  // To a millionth of a pixel, so that a check can name 19.2 for (960 - 640 x 1.44) / 2.
  auto fine = [](double v) { return std::round(v * 1e6) / 1e6; };
  out["shell"] = {{"gameObject",
                   {{"x", fine(object.x)},
                    {"y", fine(object.y)},
                    {"scaleX", fine(object.scaleX)},
                    {"scaleY", fine(object.scaleY)}}},
                  {"stageChildren", stageChildren},
                  {"pagesOpened", pagesOpened},
                  {"mute", game_.sound().muted()},
                  {"pauseScreenPaused", pause ? pause->paused : false}};
  if (auto pointer = keys::mouse.get()) out["shell"]["pointerShown"] = pointer->visible;
  if (auto tip = keys::menuTooltip.as<tooltip>())
    out["shell"]["tooltip"] = {
        {"showing", tip->_tipShowing}, {"text", tip->text()->text()}, {"x", tip->x}, {"y", tip->y}};
  for (const auto& [name, fn] : dumpSections_) out[name] = fn();
  return out;
}
