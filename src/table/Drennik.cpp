/*
 * Runs one game as a state: it prepares the shared constants and the physics world, has a board
 * built on them, then advances the world each unpaused frame. On the web the board is built inside
 * create(). On a device create() only starts the advert, and the board follows from loadGame(),
 * reached either by an advert event or by the silence timer in update(). In both cases the
 * constants come first, then the world, then the board, since each relies on the one before.
 */
#include "table/Drennik.h"

#include <algorithm>
#include <chrono>

#include "core/Log.h"
#include "fw/Game.h"
#include "rt/Stage.h"
#include "services/LocalInterstitial.h"
#include "services/PlayerServices.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/transitionEffect.h"
#include "table/tableKeys.h"
#include "tween/Manager.h"

namespace {

constexpr const char* kPointerName = "_fmouse";
constexpr const char* kPointerSymbol = "customMouse";

// A configured sequence name that matches no script falls back to the Success script.
std::unique_ptr<services::InterstitialClient> localAdvert(GameHost& host) {
  const auto script = services::interstitialScriptNamed(host.config().interstitialSequence);
  return std::make_unique<services::LocalInterstitial>(host.framework().mainQueue(),
                                                       script.value_or(services::InterstitialScript::Success));
}

// Called before setupWorld() and the board maker, so that what they build finds this game's values
// in the dictionary.
void publishConstants() {
  keys::gamePaused.endLeft();  // a dialog's Yes left the last game held
  keys::radius.set(table::kRadius);
  keys::physScale.set(table::kPhysScale);
  keys::cueHitPower.set(5);
}

}  // namespace

// The state and the default advert maker both keep a reference to the host, so the host must
// outlive them.
Drennik::Drennik(GameHost& host, rt::BitmapDataPtr _pTransitionBmp, BoardMaker boards, AdvertMaker adverts)
    : _transitionBmp(std::move(_pTransitionBmp)),
      host_(host),
      web_(!table::onDevice()),
      boards_(std::move(boards)),
      adverts_(adverts ? std::move(adverts) : [&host] { return localAdvert(host); }) {
  if (web_) {
    _fmouse = host_.menuSplash.create(kPointerSymbol);
  } else {
    _interstitialAds = adverts_();
  }
}

Drennik::~Drennik() {
  // The advert callbacks capture this, so they are dropped before any member is destroyed. On the
  // web there is no client and nothing to drop.
  if (_interstitialAds) subscribeAdverts(false);
  // The dictionary may keep the world after us: nothing may call back into the board.
  if (_world) _world->SetContactListener(nullptr);
}

void Drennik::create() {
  if (web_) {
    createWeb();
  } else {
    createDevice();
  }
}

// Must run before makeBoard(), which passes _context on, and before the first step(), which uses
// _world unchecked.
void Drennik::setupWorld() {
  _context = makeGameContext(host_.framework(), host_.edition());
  _world = _context->world;
}

std::shared_ptr<fw::Basic> Drennik::makeBoard(boardKind kind) {
  // The maker comes from above (the menu or the start-up): the table knows no boards.
  if (!boards_) {
    core::trace("Drennik: no board maker; the table stays empty");
    return nullptr;
  }
  auto board = boards_(kind, _context);
  if (board) add(board);
  return board;
}

void Drennik::createWeb() {
  fw::Game& game = host_.framework();
  if (host_.playerServices) host_.playerServices->reportPlayStart();
  rt::Stage& stage = game.stage();
  // The logo state leaves its own pointer on the stage under this name; it is taken off, and the
  // dictionary entry cleared, before ours replaces it.
  if (stage.getChildByName(kPointerName)) {
    stage.removeChildByName(kPointerName);
    keys::mouse.clear();
  }
  if (_fmouse) {
    _fmouse->filters.clear();
    _fmouse->name = kPointerName;
    _fmouse->mouseEnabled = false;
    stage.addChild(_fmouse);
    keys::mouse.set(std::static_pointer_cast<rt::MovieClip>(_fmouse));
    _fmouse->gotoAndStop(1);
  }
  publishConstants();
  game.setBackgroundColor(0xFFDDDDDD);
  game.mouse().hide();
  setupWorld();
  _board = makeBoard(boardKind::Default);
  if (_transitionBmp) {
    auto effect = std::make_shared<transitionEffect>(_transitionBmp, game.canvasWidth(), game.canvasHeight(),
                                                     game.tweens(), game.random());
    clipLayer()->addChild(effect);
    effect->blowWind();
  }
}

void Drennik::createDevice() {
  fw::Game& game = host_.framework();
  publishConstants();
  game.setBackgroundColor(0xFF000000);
  setupWorld();
  hintText = std::make_shared<fw::Text>(game.textRenderer(), 0, game.canvasHeight() / 2.0 - 12,
                                        double(game.canvasWidth()), "... Loading ...");
  hintText->setFormat("", 20, 0xFFFFFFFF, gfx::Align::Center);
  add(hintText);
  // Fades out and back, half a second each way, until loadGame() kills the tween.
  hintTextTween = game.tweens().to(tween::Target::of(hintText), {{tween::number("alpha", hintText->alpha), 0.0}},
                                   {.duration = 0.5, .repeat = -1, .yoyo = true});
  // Subscribing comes before initialise() and load(), so an event raised during either call is
  // still heard.
  subscribeAdverts(true);
  advertSilence_ = 0;
  _interstitialAds->initialise();
  _interstitialAds->load(host_.config().adUnitId);
}

void Drennik::subscribeAdverts(bool on) {
  if (on) {
    for (services::InterstitialEvent event : services::kInterstitialEvents) {
      advertSubscriptions_.push_back(
          _interstitialAds->subscribe(event, [this](services::InterstitialEvent e) { onAdvertEvent(e); }));
    }
  } else {
    advertSubscriptions_.clear();
  }
}

// Initialised only restarts the wait and Loaded shows the card. Every other event hides the card
// and builds the board, so the game starts however the advert ends.
void Drennik::onAdvertEvent(services::InterstitialEvent event) {
  using services::InterstitialEvent;
  advertSilence_ = 0;  // it spoke: the wait starts again
  if (event == InterstitialEvent::Initialised) return;
  if (event == InterstitialEvent::Loaded) {
    _interstitialAds->show();
    return;
  }
  _interstitialAds->hide();
  loadGame();
}

void Drennik::loadGame() {
  // Both the timeout and a later advert event can lead here; the flag keeps a second board from
  // being added.
  if (gameLoaded) return;
  gameLoaded = true;
  advertSilence_ = -1;
  _board = makeBoard(keys::boardMode.on() ? boardKind::Survival : boardKind::Classic);
  hintTextTween.kill();
  subscribeAdverts(false);
}

void Drennik::step(double elapsed) {
  const auto start = std::chrono::steady_clock::now();
  _world->step(float(elapsed), kVelocityIterations, kPositionIterations);
  lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++steps_;
}

void Drennik::update(fw::Frame& frame) {
  // Negative means no wait. At 60 frames a second about 300 silent frames add up to the 5 s limit,
  // and any advert event sets the count back to 0.
  if (advertSilence_ >= 0) {
    advertSilence_ += frame.elapsed;
    if (advertSilence_ >= kAdvertPatienceSeconds) {
      // As when loading failed: the player is never left on "Loading" for ever.
      core::trace("play: the advert service said nothing for " + std::to_string(int(kAdvertPatienceSeconds)) +
                  " s; the board is built without it");
      _interstitialAds->hide();
      loadGame();
    }
  }
  // Runs before the pause test, so the pointer keeps following the mouse while the game is held.
  if (web_ && _fmouse && frame.game) {
    const core::Vec2 at = frame.game->canvasToStage({frame.mouse.x, frame.mouse.y});
    _fmouse->x = at.x;
    _fmouse->y = at.y;
    if (!frame.mouse.over()) _fmouse->visible = false;
  }
  if (table::gamePaused()) {
    fw::State::update(frame);
    return;
  }
  // A 0.05 s frame still advances the world by only 1/60 s, so a slow frame slows the game instead
  // of lengthening the step. Stepping before State::update() lets the balls read this frame's
  // positions.
  step(std::min(frame.elapsed, kLongestStep));
  fw::State::update(frame);
  if (web_ && _fmouse) {
    const double x = frame.mouse.x, y = frame.mouse.y;
    // Inside the board area the clip is hidden: with the default corners, a mouse at (320, 200)
    // hides it and one at (320, 20) shows it.
    _fmouse->visible = frame.mouse.over() && !(x > boardClickArea1.x && x < boardClickArea2.x &&
                                               y > boardClickArea1.y && y < boardClickArea2.y);
  }
}
