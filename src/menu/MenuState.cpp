/*
 * Builds the title menu, runs its intro and hands over to the play state. The constructor only
 * creates clips and canvas objects; create() then loads the stored values into the dictionary and
 * puts those objects into the two layers. From there update() follows the intro clip's frame
 * number: one frame starts the star field, and the last one runs introEndStep(), which raises the
 * achievement row whose title tween leads on to the remaining widgets. `mouseLocked` is the shared
 * gate that the button handlers test, and startGame() is the way out for both the play buttons and
 * the space key.
 */
#include "menu/MenuState.h"

#include "core/Log.h"
#include "core/Paths.h"
#include "fw/Game.h"
#include "game/standardBoards.h"
#include "gfx/ImageIO.h"
#include "menu/MenuStore.h"
#include "menu/StarField.h"
#include "rt/Stage.h"
#include "shell/GameHost.h"
#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/socialConnectionStat.h"
#include "shell/soundManager.h"
#include "shell/transitionEffect.h"
#include "store/Registry.h"
#include "store/SharedObject.h"
#include "table/Drennik.h"
#include "tween/Manager.h"
#include "ui/Tooltip.h"
#include "ui/achievement.h"
#include "ui/achievementManager.h"
#include "ui/modalDialouge.h"

namespace {

constexpr const char* kPointerName = "_fmouse";
constexpr const char* kTooltipName = "_tooltip";
constexpr const char* kTipFont = "fonts/pixel.ttf";
constexpr const char* kBackdropPicture = "MenuBackdrop.jpg";

soundManager* sounds() { return ui::sounds(); }

}  // namespace

MenuState::MenuState(GameHost& host, rt::BitmapDataPtr transitionBmp)
    : host_(host), game_(host.framework()), web_(!ui::onDevice()) {
  // Input stays locked through the intro; introEndStep() is what first releases it.
  setMouseLock(true);
  fw::Game& game = game_;
  canvasW_ = game.canvasWidth();
  canvasH_ = game.canvasHeight();
  if (web_) {
    // A null snapshot is valid here and makes buildClipLayer() skip the wind effect.
    _transitionBmp = std::move(transitionBmp);
  } else {
    // The start-up's fit computation centres it again on every later resize.
    thisScreenScale = keys::deviceScale.get();
    host_.scaleAndCentre();
  }
  so = game.store().getLocal(menuStore::kStoreName);

  const rt::ClipLibrary& movie = host_.menuSplash;
  _splash = movie.create("backAni");
  if (web_) _fmouse = movie.create("customMouse");
  _menuSubBack = movie.create("menuSubBack");
  _subMenuTxt = movie.create("subMenuTxt");
  // Both play buttons are instances of one symbol; buildPlayButtons() tells them apart by name,
  // caption and icon frame.
  _gamePlaybt1back = movie.create("gamePlaybtback");
  _gamePlaybt2back = movie.create("gamePlaybtback");
  _howToScreen = movie.create(web_ ? "howToScreen" : "howToScreenDevice");
  _settingBackVynals = movie.create("settingBackVynals");
  _opttxt1 = movie.create("subMenuTxt");
  _opttxt2 = movie.create("subMenuTxt");
  _craditContents = movie.create(web_ ? "craditContents" : "craditContentsDevice");
  if (!web_) _freeVersionheader = movie.create("freeVersionheader");

  _backdrop = std::make_shared<fw::TileBlock>(0, 0, canvasW_, canvasH_);
  _backdropOveryLay = std::make_shared<fw::TileBlock>(0, 0, canvasW_, canvasH_);
  motionAniGroup = std::make_shared<fw::Group>();
  sf = std::make_shared<StarField>(game);
  achieveMentIconGroup = std::make_shared<fw::Group>();
  // Made now, shown later: a panel or a tapped icon may use them before they are added.
  _modalDialouge = std::make_shared<modalDialouge>(game, &host_);
  dialougeMask = std::make_shared<fw::Sprite>(0, 0);
  // The colour carries its own alpha of 0x66, so at sprite alpha 1 the mask darkens by 102/255 =
  // 0.4. The panels fade the sprite's alpha between 0 and 1, never the colour.
  dialougeMask->makeGraphic(int(canvasW_), int(canvasH_), 0x66000000);
  dialougeMask->alpha = 0;
  if (web_) {
    // Needed this early because create() subscribes to its dispatcher, although loadOTherItems()
    // adds it to the canvas much later.
    _serviceStat = std::make_shared<socialConnectionStat>(game, host_.playerServices.get());
    // Inert until the other widgets load: a connected notice before then shows nothing.
    shareBtn = std::make_shared<fw::Button>(0, 0, nullptr);
    _leaderboardBtn = std::make_shared<fw::Button>(0, 0, nullptr);
    shareBtn->visible = _leaderboardBtn->visible = false;
  }
}

MenuState::~MenuState() { unsubscribePosts(); }

void MenuState::create() {
  fw::Game& game = game_;
  rt::Stage& stage = game.stage();
  if (web_) {
    serviceListener_.addDispatcher(_serviceStat->dispatcher, socialConnectionStat::servicesConnected,
                                   [this](const DispatchedEvent&) { showShareBtn(); });
    // The stage belongs to the game and outlives a menu, so anything still there under these names
    // is removed before new ones go in.
    stage.removeChildByName(kPointerName);
    stage.removeChildByName(kTooltipName);
    auto tip = tooltip::createToolTip(game.tweens(), stage, TooltipFont{&game.textRenderer(), kTipFont}, 0.8,
                                      tooltip::ROUND_TIP, false);
    tip->name = kTooltipName;
    keys::menuTooltip.set(tip);
  }
  // Defaults must be written before the copy: with an empty store the dictionary would otherwise
  // miss them, and the panels and score lines read the dictionary.
  menuStore::writeDefaultsIfEmpty(*so, web_);
  menuStore::copyIntoDictionary(*so, web_);
  game.setDebugMode(false);
  // The custom pointer is placed by introEndStep(), so no pointer shows while the intro plays for
  // the first time.
  if (web_) game.mouse().hide();

  _backdrop->loadTiles(game.assets().texture(kBackdropPicture), 2, 480);
  _backdropOveryLay->loadTiles(game.assets().texture(kBackdropPicture), 2, 480);
  {
    std::string error;
    const gfx::Image strip = gfx::decodeImageFile(core::assetPath(kBackdropPicture).string(), error);
    // The result decides in startStarField() whether the two blocks are hidden; when it is false
    // they go on drawing themselves.
    backdropsComposed_ = sf->composeOver(_backdrop, _backdropOveryLay, strip);
  }
  // The order of adding is the order of drawing: the motion group lies between the two backdrops
  // and shows through the upper one once that has faded.
  add(_backdrop);
  add(motionAniGroup);
  add(_backdropOveryLay);

  // The clip layer comes first so that the panel contents land above the sub-menu's back. Hiding
  // comes last because it walks `_menuSubItems`, which buildPanelContents() fills.
  buildClipLayer();
  buildPanelContents();
  hideSubMenuItems();

  // Starts invisible at x 120; renderAchievements() slides it right and fades it in.
  achievementTitleTxt = ui::makeText(game.textRenderer(), 120, web_ ? 290 : 275, web_ ? 350 : 200, "Achievements",
                                     web_ ? 13 : 22, 0xFF8B3C91, web_ ? gfx::Align::Left : gfx::Align::Right);
  achievementTitleTxt->alpha = 0;
  add(achievementTitleTxt);

  // Must exist before the first update or dump, since renderAchievements() and dump() use it
  // without a null test.
  _achievementManager = std::make_shared<achievementManager>(game, &host_);
  if (web_) {
    // Sets the flag silently; the all-achieved notice waits for checkAllAchieved() at the end of
    // loadOTherItems().
    _allAchieved = true;
    for (const auto& item : _achievementManager->achievements) _allAchieved = _allAchieved && item->getAchieved();
  }
  if (auto* sound = sounds()) sound->playMainMenuBackSound();
  if (!web_) keys::gamePaused.endLeft();
  // Headless dumps: whichever menu is showing (a section outlives the state that added it).
  host_.addDumpSection("menu", [g = &game] {
    // Looks up the current state at dump time and captures the game instead of `this`, so a later
    // menu is dumped correctly and another state gives null JSON.
    auto* menu = dynamic_cast<MenuState*>(g->state());
    return menu ? menu->dump() : nlohmann::json();
  });
}

nlohmann::json MenuState::dump() const {
  nlohmann::json options = nlohmann::json::object();
  // Frame 2 of a box is its checked look.
  for (const auto& box : optionBoxes) options[box->name] = box->currentFrame() == 2;
  nlohmann::json row = nlohmann::json::array();
  for (const auto& item : _achievementManager->achievements)
    row.push_back({{"achieved", item->getAchieved()}, {"shared", item->getShared()}});
  nlohmann::json out = {{"openPanel", openPanel_},
                        {"mouseLocked", mouseLocked},
                        {"introDone", introDone_},
                        {"ready", otherItemsLoaded_},
                        {"introFrame", _splash->currentFrame()},
                        {"starField", starFieldStarted_},
                        {"options", options},
                        {"achievements", row},
                        {"allAchieved", _allAchieved},
                        {"noticeShown", _modalDialouge->_btnClose != nullptr}};
  if (web_) {
    out["servicesButtons"] = shareBtn->visible && _leaderboardBtn->visible;
    out["status"] = _serviceStat->msgText->text;
  } else if (classicHiTxt) {
    // The lines are made by flyInHighScores(), so a dump taken before the intro ends has no
    // "hiLines" entry.
    out["hiLines"] = {classicHiTxt->text, survivalHiTxt->text};
  }
  return out;
}

void MenuState::buildClipLayer() {
  _splash->x = 0;
  _splash->y = -220;
  // Index 0 puts the intro clip at the very bottom; everything added below with addToClipLayer()
  // stacks above it.
  clipLayer()->addChildAt(_splash, 0);
  _splash->gotoAndPlay(1);
  if (!web_) {
    _freeVersionheader->x = _freeVersionheader->y = 0;
    addToClipLayer(_freeVersionheader);
    _freeVersionheader->addEventListener(rt::EventType::Click, "menu",
                                         [this](const rt::Event&) { _getAdFreeClickHandler(); });
  }
  if (web_ && _transitionBmp) {
    fw::Game& game = game_;
    auto effect = std::make_shared<transitionEffect>(_transitionBmp, game.canvasWidth(), game.canvasHeight(),
                                                     game.tweens(), game.random());
    addToClipLayer(effect);
    effect->blowWind();
  }
  // Parked beyond the default 640 by 390 canvas until openPanelFor() brings it in.
  _menuSubBack->x = _menuSubBack->y = 640;
  rt::DropShadowFilter shadow;
  // With no blur and an angle of 0 this is a hard strip 5 units wide along the panel's right edge.
  shadow.distance = 5;
  shadow.angle = 0;
  shadow.color = 0x000000;
  shadow.alpha = 0.2;
  shadow.blurX = shadow.blurY = 0;
  shadow.strength = 1;
  _menuSubBack->filters = {shadow};
  addToClipLayer(_menuSubBack);
  connectMainButtons();
}

void MenuState::addToClipLayer(const rt::DisplayObjectPtr& o) const {
  if (o) clipLayer()->addChild(o);
}

// Counts from 1, so index 2 finds "btn2". The result is null when the clip has no such child, and
// callers test for that.
rt::DisplayObjectPtr MenuState::mainButton(int index) const {
  return _splash->getChildByName("btn" + std::to_string(index));
}

rt::DisplayObjectPtr MenuState::mainCaption(int index) const {
  // `index` must lie in 1..kMainButtons, as it is used unchecked: 3 reads captions[2],
  // "btnTxtSettings".
  static const char* const captions[kMainButtons] = {"btnTxtPlay", "btnTxtHTP", "btnTxtSettings", "btnTxtCredits"};
  return _splash->getChildByName(captions[index - 1]);
}

void MenuState::update(fw::Frame& frame) {
  if (web_ && _fmouse && frame.game) {
    // The mouse is given in canvas coordinates but the pointer clip lives on the stage, hence the
    // conversion.
    const core::Vec2 at = frame.game->canvasToStage({frame.mouse.x, frame.mouse.y});
    _fmouse->x = at.x;
    _fmouse->y = at.y;
    _fmouse->visible = frame.mouse.over();
  }
  // The clip can show the same frame during several updates, so the flag makes this a single
  // start.
  if (_splash->currentFrame() == kStarFieldFrame && !starFieldStarted_) startStarField();
  // These clips play once: without the stop they would loop back to frame 1.
  for (const auto& clip : {_howToScreen, _settingBackVynals})
    if (clip->currentFrame() == clip->totalFrames()) clip->stop();
  if (!web_) {
    for (const auto& clip : {_craditContents, _freeVersionheader})
      if (clip->currentFrame() == clip->totalFrames()) clip->stop();
  }
  // The intro clip rests on its last frame from now on, so this fires again whenever something
  // sets the lock. That is how the lock taken by openPanelFor() ends: the next update runs
  // introEndStep(), which releases it.
  if (_splash->currentFrame() == _splash->totalFrames() && mouseLocked) introEndStep();
  State::update(frame);
  if (web_ && frame.keys.justPressed("SPACE")) {
    // With no mode chosen yet, space starts mode 0; otherwise it repeats the last one. The lock is
    // not consulted, so space also works during the intro.
    if (!keys::boardMode.isSet()) keys::boardMode.set(0);
    startGame(keys::boardMode.integer());
  }
}

void MenuState::startStarField() {
  starFieldStarted_ = true;
  motionAniGroup->add(sf);
  // From here the star field draws both backdrops with its streaks, each row once.
  if (backdropsComposed_) _backdrop->visible = _backdropOveryLay->visible = false;
  game_.tweens().to(tween::Target::of(_backdropOveryLay), {{tween::number("alpha", _backdropOveryLay->alpha), 0.5}},
                    {.duration = 1});
}

// Can run many times, so its steps have to bear repeating: renderAchievements() returns early
// after the first call.
void MenuState::introEndStep() {
  _splash->stop();
  introDone_ = true;
  if (web_) placePointer();
  renderAchievements();
  const nlohmann::json firstRun = so->get(storeKeys::firstRun);
  // Unlocks unless the stored flag is exactly true; a missing or non-boolean value counts as
  // false. On a first run the lock therefore holds until autoOpenHowToMenu() has cleared the flag.
  if (!firstRun.is_boolean() || !firstRun.get<bool>()) setMouseLock(false);
}

void MenuState::placePointer() {
  rt::Stage& stage = game_.stage();
  _fmouse->name = kPointerName;
  stage.addChild(_fmouse);
  keys::mouse.set(_fmouse);
  _fmouse->gotoAndStop(1);
  // The clip sits right under the mouse and would otherwise take the events meant for the buttons
  // below it.
  _fmouse->mouseEnabled = false;
  rt::DropShadowFilter shadow;
  shadow.distance = 2;
  shadow.angle = 45;
  shadow.color = 0x000000;
  shadow.blurX = shadow.blurY = 4;
  _fmouse->filters = {shadow};
}

void MenuState::render(gfx::Renderer& r) {
  draw(r);
  const bool paused = game_.paused();
  std::vector<rt::MovieClipPtr> held = {_splash, _howToScreen, _settingBackVynals};
  if (!web_) held.push_back(_freeVersionheader);
  // A paused game freezes the clips and hides the intro clip, which carries the main buttons.
  if (paused) {
    for (const auto& clip : held) clip->stop();
    _splash->visible = false;
    return;
  }
  _splash->visible = true;
  // Finished clips are left alone, as play() on the last frame would start them over.
  for (const auto& clip : held)
    if (clip->currentFrame() != clip->totalFrames()) clip->play();
}

void MenuState::startGame(int mode) {
  // A second click or key press before the switch takes effect must not request another state.
  if (leaving_) return;
  leaving_ = true;
  // Set before the play state is built. 0 is the left play button (Classic, or Common Table on the
  // web), 1 the right one.
  keys::boardMode.set(mode);
  fw::Game& game = game_;
  if (!web_) {
    game.switchState(std::make_unique<Drennik>(host_, nullptr, standardBoards(host_)));
    return;
  }
  rt::Stage& stage = game.stage();
  // Pointer and tip are stage children and would stay behind after the switch; they go before the
  // snapshot is taken.
  stage.removeChildByName(kPointerName);
  if (auto tip = keys::menuTooltip.get()) tip->removeTip();
  stage.removeChildByName(kTooltipName);
  game.switchState(std::make_unique<Drennik>(host_, transitionEffect::snapshotOfScreen(game), standardBoards(host_)));
}

// Frame 1 is the normal pointer and 2 the one over something clickable. Does nothing on the
// device, which has no pointer clip.
void MenuState::pointerFrame(int frame) const {
  if (web_ && _fmouse) _fmouse->gotoAndStop(frame);
}

void MenuState::showTip(const std::string& words) const {
  if (auto tip = keys::menuTooltip.get()) tip->addTip(words, 0, 0xFFFFFF, 8);
}

void MenuState::hideTip() const {
  if (auto tip = keys::menuTooltip.get()) tip->removeTip();
}

bool MenuState::openLink(const std::string& url) const {
  if (host_.openPage(url)) return true;
  core::trace("Error occurred!");
  return false;
}
