/*
 * Plays the logo clip once and then hands over to the title menu. The constructor makes the clips
 * and the backdrop, create() puts them on screen with their listeners, and update() watches for
 * the clip's last frame. Reaching it runs endAnimation(), whose backdrop tween calls transit()
 * when it completes, so the state switch waits for the fade.
 */
#include "startup/promoTolm.h"

#include "core/Log.h"
#include "fw/Game.h"
#include "services/OpenUrl.h"
#include "shell/GameAccess.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "startup/Main.h"

namespace {

// Shared by the listeners below, so endAnimation() can remove each by event type and key.
constexpr const char* kListenerKey = "promoTolm";

tween::Property alphaOf(double& alpha) { return tween::number("alpha", alpha); }

}  // namespace

// The device start-up sets onDevice before it makes this state; set later, the web sizes and
// pointer would be chosen.
promoTolm::promoTolm() : web_(!keys::onDevice.on()) {
  const double w = web_ ? Main::kWebWidth : Main::kDeviceWidth;
  const double h = web_ ? Main::kWebHeight : Main::kDeviceHeight;
  const rt::ClipLibrary& movie = mainGame()->menuSplash;
  _splash = movie.create(kLogoSymbol);
  _backdrop = std::make_shared<fw::TileBlock>(0, 0, w, h);
  if (web_) _fmouse = movie.create(kPointerSymbol);
}

void promoTolm::create() {
  fw::Game& game = fwGame();
  rt::Stage& stage = game.stage();
  // A pointer clip already on the stage under this name would otherwise stay beside the new one.
  if (web_) stage.removeChildByName("_fmouse");

  _backdrop->loadTiles(game.assets().texture("MenuBackdrop.jpg"), 2, 480);
  add(_backdrop);
  _backdrop->alpha = 0;

  _splash->x = _backdrop->width / 2;
  _splash->y = _backdrop->height / 2;
  _splash->alpha = 1;
  clipLayer()->addChildAt(_splash, 0);
  _splash->gotoAndPlay(1);

  if (web_) {
    _fmouse->name = "_fmouse";
    // The clip sits right under the cursor and would otherwise take the mouse events meant for the
    // logo.
    _fmouse->mouseEnabled = false;
    rt::DropShadowFilter shadow;
    shadow.distance = 2;
    _fmouse->filters = {shadow};
    stage.addChild(_fmouse);
    _fmouse->gotoAndStop(1);
  }

  _splash->addEventListener(rt::EventType::Click, kListenerKey, [this](const rt::Event& e) { btnClickHandler(e); });
  if (web_) {
    _splash->addEventListener(rt::EventType::RollOver, kListenerKey,
                              [this](const rt::Event& e) { btnRollOverHandler(e); });
    _splash->addEventListener(rt::EventType::RollOut, kListenerKey,
                              [this](const rt::Event& e) { btnRollOutHandler(e); });
  }

  if (auto sound = keys::soundManager.get()) sound->playTolmBackSound();
}

void promoTolm::btnClickHandler(const rt::Event&) { loadSponsorSite(); }

void promoTolm::btnRollOverHandler(const rt::Event&) {
  rt::GlowFilter glow;
  glow.color = 0xFFFF00;
  glow.alpha = 1;
  _splash->filters = {glow};
  _fmouse->gotoAndStop(2);
}

void promoTolm::btnRollOutHandler(const rt::Event&) {
  _splash->filters.clear();
  _fmouse->gotoAndStop(1);
}

void promoTolm::update(fw::Frame& frame) {
  if (web_ && frame.game) {
    const core::Vec2 at = frame.game->canvasToStage({frame.mouse.x, frame.mouse.y});
    _fmouse->x = at.x;
    _fmouse->y = at.y;
    _fmouse->visible = frame.mouse.over();
  }
  // The stopped clip stays on its last frame, so without the flag endAnimation() would run again
  // every frame.
  if (_splash->currentFrame() == _splash->totalFrames() && !logoAniDone) {
    _splash->stop();
    logoAniDone = true;
    endAnimation();
  }
  State::update(frame);
}

void promoTolm::render(gfx::Renderer& r) {
  draw(r);
  const bool paused = fwGame().paused();
  if (paused) {
    _splash->stop();
    _splash->visible = false;
  } else {
    _splash->visible = true;
  }
  // Resumes after a pause from the frame where the clip stopped; the last-frame test keeps a
  // finished logo from starting over.
  if (_splash->currentFrame() != _splash->totalFrames() && !paused) _splash->play();
}

void promoTolm::endAnimation() {
  // Listeners go before the fade starts, so a click on the fading logo no longer opens the page.
  _splash->removeEventListener(rt::EventType::Click, kListenerKey);
  if (web_) {
    _splash->removeEventListener(rt::EventType::RollOver, kListenerKey);
    _splash->removeEventListener(rt::EventType::RollOut, kListenerKey);
    _fmouse->gotoAndStop(1);
  }
  tween::Manager& tweens = gameTweens();
  tweens.to(tween::Target::of(_splash), {{alphaOf(_splash->alpha), 0.0}}, {.duration = 1});
  tweens.to(tween::Target::of(_backdrop), {{alphaOf(_backdrop->alpha), 1.0}},
            {.duration = 1, .onComplete = [this] { transit(); }});
}

void promoTolm::transit() {
  GameHost* main = mainGame();
  // newMenuState() throws if no menu maker is set, so one must be in place before the fade ends.
  fwGame().switchState(main->newMenuState(nullptr));
}

void promoTolm::loadSponsorSite() {
  GameHost* main = mainGame();
  const std::string page = web_ ? main->config().makerSite : main->config().makerSocialPage;
  // The web edition ignores a failure; the device traces it. The state carries on.
  if (!main->openPage(page) && !web_) core::trace("Error occurred!");
}
