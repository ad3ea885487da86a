// The main buttons, the sliding sub-menu with its dim mask and input lock, and
// the play choice.
#include <functional>

#include "core/Log.h"
#include "fw/Game.h"
#include "menu/MenuState.h"
#include "shell/Keys.h"
#include "shell/signMute.h"
#include "shell/socialConnectionStat.h"
#include "shell/soundManager.h"
#include "tween/Manager.h"
#include "ui/achievement.h"
#include "ui/achievementManager.h"
#include "ui/modalDialouge.h"

namespace {

constexpr const char* kKey = "menu";
constexpr core::RGB kGlowColor = 0xFFD800;

// What sets one panel apart on the shared sub-menu: the tint of its surface and the frame of the
// title clip.
struct PanelLook {
  core::RGB tint;
  int titleFrame;
};
// By main button: Play, How to play, Settings, Credits.
constexpr PanelLook kPanels[MenuState::kMainButtons] = {{0x8B3C91, 1}, {0x80913C, 2}, {0x32A1FF, 3}, {0xFF769B, 4}};

rt::GlowFilter glow(double blur) {
  rt::GlowFilter g;
  g.color = kGlowColor;
  g.alpha = 1;
  g.blurX = g.blurY = blur;
  g.strength = 2;
  return g;
}

rt::DropShadowFilter dropShadow() {
  rt::DropShadowFilter s;
  s.distance = 4;
  s.angle = 45;
  s.color = 0x000000;
  s.alpha = 1;
  s.blurX = s.blurY = 4;
  s.strength = 1;
  return s;
}

tween::Property prop(const char* name, double& value) { return tween::number(name, value); }

soundManager* sounds() { return ui::sounds(); }

// Null when there is no such child or it is not a movie clip; callers test the result.
rt::MovieClipPtr childClip(const rt::DisplayObjectContainer& parent, const std::string& name) {
  return parent.getChildAs<rt::MovieClip>(name);
}

}  // namespace

void MenuState::connectMainButtons() {
  for (int i = 1; i <= kMainButtons; ++i) {
    // Captions must not take the mouse, or moving onto one would roll out of the button it labels.
    if (auto caption = mainCaption(i)) caption->mouseEnabled = false;
    auto button = mainButton(i);
    if (!button) continue;
    button->addEventListener(rt::EventType::RollOver, kKey, [this, i](const rt::Event&) { mainButtonOver(i); });
    button->addEventListener(rt::EventType::RollOut, kKey, [this](const rt::Event&) { mainButtonOut(); });
    button->addEventListener(rt::EventType::Click, kKey, [this, i](const rt::Event&) {
      // The lock is tested at click time, so the listeners can stay attached for the menu's whole
      // life.
      if (!mouseLocked) openPanelFor(i, false);
    });
  }
}

void MenuState::mainButtonOver(int index) {
  if (mouseLocked) return;
  if (auto* sound = sounds()) sound->playButtonHoverSound();
  pointerFrame(2);
  // Lights the hovered caption and blurs the others. Assigning whole filter lists replaces the
  // earlier ones, so moving from button to button leaves nothing over.
  for (int i = 1; i <= kMainButtons; ++i) {
    auto caption = mainCaption(i);
    if (!caption) continue;
    if (i == index) {
      caption->filters = {dropShadow(), glow(6)};
    } else {
      caption->filters = {rt::BlurFilter{4, 4}};
    }
  }
}

void MenuState::mainButtonOut() {
  if (mouseLocked) return;
  pointerFrame(1);
  for (int i = 1; i <= kMainButtons; ++i)
    if (auto caption = mainCaption(i)) caption->filters.clear();
}

// `index` is the main button, 1 to 4. `firstRun` marks the opening without a click, where the
// title stands ready at once instead of fading in.
void MenuState::openPanelFor(int index, bool firstRun) {
  tween::Manager& tweens = game_.tweens();
  muteOtherButtons(true);
  tweens.to(tween::Target::of(dialougeMask), {{prop("alpha", dialougeMask->alpha), 1.0}}, {.duration = 0.5});
  if (auto* sound = sounds()) sound->playAction1Sound();
  // Covers the change of panel; the next update releases it through introEndStep().
  setMouseLock(true);
  // Parks whatever the last panel left in place, before the layout call below positions this
  // panel's own items.
  hideSubMenuItems();
  showTextsBesidePanel(false);
  openPanel_ = index;
  core::trace("menu: panel " + std::to_string(index));

  // Each opening slides from 0 to kPanelX, wherever the panel was: at 640 when untouched, or left
  // of 0 after a close.
  _menuSubBack->x = 0;
  _menuSubBack->y = 0;
  tween::Options slide{.duration = 0.5, .ease = tween::Ease::ElasticOut};
  // On the first run the end of the slide releases the lock as well.
  if (firstRun) slide.onComplete = life_.guard([this] { setMouseLock(false); });
  tweens.to(tween::Target::of(_menuSubBack), {{prop("x", _menuSubBack->x), kPanelX}}, slide);

  _subMenuTxt->x = 50;
  _subMenuTxt->y = 70;
  _subMenuTxt->alpha = firstRun ? 1 : 0;

  // `index` counts from 1: the settings, 3, take kPanels[2], tint 0x32A1FF and title frame 3.
  const PanelLook& look = kPanels[index - 1];
  // Only the "backdrop" child is tinted, so the back button on the same clip keeps its colours.
  if (auto surface = _menuSubBack->getChildByName("backdrop"))
    surface->colorTransform = core::ColorTransform::tint(look.tint);
  _subMenuTxt->gotoAndStop(look.titleFrame);
  switch (index) {
    case 1: layoutPlayButtons(); break;
    case 2: layoutHowTo(); break;
    case 3: layoutSettings(); break;
    case 4: layoutCredits(); break;
    default: break;
  }
  // Moves the title from x 50 to 65 while it fades in.
  if (!firstRun)
    tweens.to(tween::Target::of(_subMenuTxt),
              {{prop("alpha", _subMenuTxt->alpha), 1.0}, {prop("x", _subMenuTxt->x), 65.0}},
              {.duration = 0.3, .delay = 0.2, .ease = tween::Ease::ElasticInOut});
}

void MenuState::connectBackButton() {
  auto back = childClip(*_menuSubBack, "BackBtn");
  if (!back) return;
  back->gotoAndStop(1);
  // The listener is stored on the button itself, so it holds a raw pointer; a shared one would
  // form a cycle and keep the button alive for good.
  back->addEventListener(rt::EventType::RollOver, kKey, [this, b = back.get()](const rt::Event&) {
    if (mouseLocked || game_.paused()) return;
    if (web_) showTip("Close");
    if (auto* sound = sounds()) sound->playAction1Sound();
    pointerFrame(2);
    b->gotoAndStop(2);
    if (web_) b->filters = {glow(10)};
  });
  back->addEventListener(rt::EventType::RollOut, kKey, [this, b = back.get()](const rt::Event&) {
    // Comes before the lock test, so a tip already showing goes away even if the lock was set
    // meanwhile.
    if (web_) hideTip();
    if (mouseLocked) return;
    pointerFrame(1);
    b->gotoAndStop(1);
    b->filters.clear();
  });
  back->addEventListener(rt::EventType::Click, kKey, [this, b = back.get()](const rt::Event&) {
    if (mouseLocked) return;
    // On the device the tap leaves its glow until the finger's pointer moves off.
    if (!web_) b->filters = {glow(10)};
    closePanel();
  });
}

// Undoes openPanelFor() step by step: buttons, mask, contents, texts, position. It takes no lock,
// so another panel can be opened right away.
void MenuState::closePanel() {
  tween::Manager& tweens = game_.tweens();
  muteOtherButtons(false);
  tweens.to(tween::Target::of(dialougeMask), {{prop("alpha", dialougeMask->alpha), 0.0}}, {.duration = 0.5});
  if (auto* sound = sounds()) sound->playButtonHoverSound();
  // The contents vanish at once, and just the empty back slides out.
  hideSubMenuItems();
  showTextsBesidePanel(true);
  tweens.to(tween::Target::of(_menuSubBack), {{prop("x", _menuSubBack->x), web_ ? -30.0 : -70.0}},
            {.duration = 0.1, .ease = tween::Ease::QuadIn});
  openPanel_ = 0;
  core::trace("menu: panel 0");
  // Runs whichever panel was open; with no links attached there is nothing to remove.
  if (!web_) setCreditLinks(false);
}

void MenuState::hideSubMenuItems() {
  // The sum of both sides, 640 + 390 = 1030 by default, is past the canvas in either direction.
  // Items are moved and not made invisible, so a layout method only has to set their position
  // again.
  const double away = canvasW_ + canvasH_;
  for (const auto& item : _menuSubItems) {
    item->x = item->y = away;
    item->rotation = 0;
  }
}

void MenuState::showTextsBesidePanel(bool shown) {
  // The panel ends left of them: only their ends would show ("hievements").
  achievementTitleTxt->visible = shown;
  // The device has no status widget, hence the null test.
  if (_serviceStat && _serviceStat->msgText) _serviceStat->msgText->visible = shown;
}

// True mutes and false, the default, gives the buttons back. Every widget is tested for null
// because a first-run panel calls this before loadOTherItems() has made them; that method then
// mutes again.
void MenuState::muteOtherButtons(bool flag) {
  const bool on = !flag;
  if (_leaderboardBtn) _leaderboardBtn->active = on;
  if (shareBtn) shareBtn->active = on;
  if (_modalDialouge && _modalDialouge->_btnClose) _modalDialouge->_btnClose->active = on;
  if (_achievementManager)
    for (const auto& item : _achievementManager->achievements)
      if (item->_button) item->_button->active = on;
  if (_muteSign && _muteSign->_button) _muteSign->_button->active = on;
  if (_quitGameBtn) _quitGameBtn->active = on;
}

void MenuState::buildPlayButtons() {
  const rt::MovieClipPtr buttons[2] = {_gamePlaybt1back, _gamePlaybt2back};
  static const char* const webCaptions[2] = {"Common Table", "Champions Table"};
  static const char* const deviceCaptions[2] = {"Classic", "Survival"};
  for (int i = 0; i < 2; ++i) {
    const auto& button = buttons[i];
    button->name = "playBtn" + std::to_string(i + 1);
    if (auto title = button->getChildAs<rt::TextField>("title")) {
      title->setText(web_ ? webCaptions[i] : deviceCaptions[i]);
      // On the web the caption appears on hover; the device has no hover, so it always shows.
      title->visible = !web_;
    }
    // The web starts on the idle frames, 1 and 3, and the device on the lit ones, 2 and 4.
    if (auto icons = childClip(*button, "playBtIcons")) icons->gotoAndStop(web_ ? 1 + 2 * i : 2 + 2 * i);
    if (web_) {
      button->addEventListener(rt::EventType::RollOver, kKey, [this, i](const rt::Event&) { playButtonOver(i + 1); });
      button->addEventListener(rt::EventType::RollOut, kKey, [this, i](const rt::Event&) { playButtonOut(i + 1); });
    }
    button->addEventListener(rt::EventType::Click, kKey, [this, i](const rt::Event& e) { playButtonClick(i + 1, e); });
    addToClipLayer(button);
    _menuSubItems.push_back(button);
  }
}

void MenuState::layoutPlayButtons() {
  tween::Manager& tweens = game_.tweens();
  struct Entry {
    const rt::MovieClipPtr& button;
    double x, y, endY, delay;
  };
  // The left button rises from 150 to 120, the right one from 180 to 160 and 0.1 s later.
  for (const Entry& e : {Entry{_gamePlaybt1back, 67, 150, 120, 0.1}, Entry{_gamePlaybt2back, 220, 180, 160, 0.2}}) {
    e.button->x = e.x;
    e.button->y = e.y;
    e.button->alpha = 0;
    std::function<void()> done;
    // The right button finishes last, at 0.2 + 0.7 = 0.9 s, so its end means both are in place.
    if (e.button == _gamePlaybt2back) done = [] { core::trace("menu: play buttons in place"); };
    tweens.to(tween::Target::of(e.button), {{prop("alpha", e.button->alpha), 1.0}, {prop("y", e.button->y), e.endY}},
              {.duration = 0.7, .delay = e.delay, .ease = tween::Ease::ElasticInOut, .onComplete = std::move(done)});
  }
}

void MenuState::playButtonOver(int which) {
  if (mouseLocked) return;
  const auto& button = which == 1 ? _gamePlaybt1back : _gamePlaybt2back;
  if (auto* sound = sounds()) sound->playAction2Sound();
  pointerFrame(2);
  button->filters = {dropShadow()};
  if (auto title = button->getChildByName("title")) title->visible = true;
  auto icons = childClip(*button, "playBtIcons");
  if (which == 1) {
    if (icons) icons->gotoAndStop(2);
  } else if (_allAchieved) {
    if (icons) icons->gotoAndStop(4);
  } else {
    // Frame 5 is the locked look of the second table.
    if (icons) icons->gotoAndStop(5);
    showTip("Unlock all achievements to play this table");
    // Takes back the clickable pointer set above, since a click here starts nothing.
    pointerFrame(1);
  }
}

void MenuState::playButtonOut(int which) {
  if (mouseLocked) return;
  const auto& button = which == 1 ? _gamePlaybt1back : _gamePlaybt2back;
  hideTip();
  pointerFrame(1);
  button->filters.clear();
  if (auto title = button->getChildByName("title")) title->visible = false;
  // Back to the idle frames that buildPlayButtons() chose for the web.
  if (auto icons = childClip(*button, "playBtIcons")) icons->gotoAndStop(which == 1 ? 1 : 3);
}

void MenuState::playButtonClick(int which, const rt::Event& e) {
  if (mouseLocked) return;
  const auto& button = which == 1 ? _gamePlaybt1back : _gamePlaybt2back;
  // Only a click on the icon or the caption counts.
  if (!e.target || e.target == button.get() || !button->contains(e.target)) return;
  // Button 1 starts mode 0 and button 2 mode 1. On the web the second needs every achievement; on
  // the device it is open from the start.
  if (which == 1) {
    startGame(0);
  } else if (!web_ || _allAchieved) {
    startGame(1);
  }
}

void MenuState::flyInHighScores() {
  // Starts at x 697, right of the 640-wide canvas. Flying in to 410 with a width of 200 puts the
  // right-aligned text's edge at 610, level with the device's achievement title.
  classicHiTxt =
      ui::makeText(game_.textRenderer(), 697, 265, 200, "Classic HI: " + std::to_string(keys::highScore.integer()), 12,
                   0xFF555555, gfx::Align::Right);
  survivalHiTxt = ui::makeText(game_.textRenderer(), 697, 245, 200,
                               "Survival HI: " + std::to_string(keys::highScoreSurvival.integer()), 11, 0xFF555555,
                               gfx::Align::Right);
  for (const auto& line : {classicHiTxt, survivalHiTxt}) {
    // Invisible until the title's tween ends and fades the lines in one after the other.
    line->alpha = 0;
    add(line);
  }
}
