// How to play, the credits, the late widgets, and the device's ways out: the
// credits links, the header banner and the quit button.
#include "core/Log.h"
#include "fw/Game.h"
#include "menu/MenuState.h"
#include "shell/GameHost.h"
#include "shell/StoreKeys.h"
#include "shell/signMute.h"
#include "shell/socialConnectionStat.h"
#include "shell/soundManager.h"
#include "shell/storeSave.h"
#include "store/SharedObject.h"
#include "tween/Manager.h"
#include "ui/gameUIElements.h"
#include "ui/modalDialouge.h"

namespace {

constexpr const char* kLinkKey = "menuLinks";

soundManager* sounds() { return ui::sounds(); }

}  // namespace

// Adds the contents of all four panels once, above the sub-menu's back. Each clip must also go
// into `_menuSubItems`, or hideSubMenuItems() would leave it on screen when another panel opens.
void MenuState::buildPanelContents() {
  buildPlayButtons();
  addToClipLayer(_subMenuTxt);
  _menuSubItems.push_back(_subMenuTxt);
  connectBackButton();
  _howToScreen->gotoAndStop(1);
  addToClipLayer(_howToScreen);
  _menuSubItems.push_back(_howToScreen);
  buildSettings();
  addToClipLayer(_craditContents);
  _menuSubItems.push_back(_craditContents);
}

void MenuState::layoutHowTo() {
  _howToScreen->x = 30;
  _howToScreen->y = 40;
  _howToScreen->alpha = 1;
  // render() lets this clip play on even while it is parked, so each opening restarts it from
  // frame 1.
  _howToScreen->gotoAndPlay(1);
}

void MenuState::layoutCredits() {
  _craditContents->x = 66;
  _craditContents->y = 150;
  _craditContents->alpha = 0;
  // The delay equals the 0.5 s slide of the panel, so the credits fade in once it has arrived.
  game_.tweens().to(tween::Target::of(_craditContents), {{tween::number("alpha", _craditContents->alpha), 1.0}},
                    {.duration = 1, .delay = 0.5});
  // The links are live only while the credits are open; closePanel() detaches them.
  if (!web_) setCreditLinks(true);
}

void MenuState::setCreditLinks(bool on) {
  for (const char* name : {"btn_site", "btn_feedback"}) {
    auto button = _craditContents->getChildByName(name);
    if (!button) continue;
    // One key per button: attaching again replaces, so one tap opens one page.
    if (on) {
      button->addEventListener(rt::EventType::Click, kLinkKey, [this](const rt::Event& e) { craditClickHandler(e); });
    } else {
      button->removeEventListener(rt::EventType::Click, kLinkKey);
    }
  }
}

void MenuState::craditClickHandler(const rt::Event& e) {
  const services::Config& config = host_.config();
  // `currentTarget` is the button that holds the listener, so the name is right even when the tap
  // lands on one of its children.
  const std::string& name = e.currentTarget->name;
  if (name == "btn_site") openLink(config.makerSocialPage);
  if (name == "btn_feedback") openLink(config.deviceStorePage);
}

void MenuState::_getAdFreeClickHandler() { openLink(host_.config().adFreeStorePage); }

// Quits at once, without asking.
void MenuState::showQuitGameConfirmDialouge() { game_.quit(); }

void MenuState::autoOpenHowToMenu() {
  const nlohmann::json firstRun = so->get(storeKeys::firstRun);
  // Only a stored true opens the panel; a missing or non-boolean flag goes straight on to the
  // widgets.
  if (firstRun.is_boolean() && firstRun.get<bool>()) {
    // Cleared before the panel shows: it opens by itself once per store.
    so->set(storeKeys::firstRun, false);
    saveOrRetryLater(*so);
    openPanelFor(2, true);
  }
  // Runs on both paths, and after the panel has opened, so that loadOTherItems() can see
  // `openPanel_`.
  loadOTherItems();
}

void MenuState::loadOTherItems() {
  if (otherItemsLoaded_) return;
  otherItemsLoaded_ = true;
  _muteSign = std::make_shared<signMute>(game_);
  if (web_) {
    _muteSign->x = 585;
    _muteSign->y = 66;
    add(_muteSign);
    auto over = [this](const char* tip) {
      // The handler keeps the bare `tip` pointer, which is fine for the string literals passed
      // below; a temporary string's characters would be gone by the time of the hover.
      return [this, tip] {
        if (auto* sound = sounds()) sound->playButtonHoverSound();
        pointerFrame(2);
        showTip(tip);
      };
    };
    auto out = [this] {
      pointerFrame(1);
      hideTip();
    };
    // Replaces the invisible placeholder from the constructor, which was never added to the
    // canvas.
    shareBtn = gameUIElements::createShareThisButton(
        game_.assets(), [this] { doStreamSharePost(); }, over("Share this game with your friends."), out);
    shareBtn->x = 513;
    shareBtn->y = 230;
    _leaderboardBtn = gameUIElements::createLeaderBoardButton(
        game_.assets(), [this] { showLeaderBoard(); }, over("Shows Leaderboard."), out);
    _leaderboardBtn->x = 413;
    _leaderboardBtn->y = 230;
    for (const auto& button : {shareBtn, _leaderboardBtn}) {
      // Stays hidden until the services report a connection.
      button->visible = false;
      button->active = false;
      add(button);
    }
  } else {
    _muteSign->x = 540;
    _muteSign->y = 20;
    add(_muteSign);
    _quitGameBtn = gameUIElements::createQuitGameButton(game_.assets(), [this] { showQuitGameConfirmDialouge(); });
    _quitGameBtn->x = 577;
    _quitGameBtn->y = 20;
    add(_quitGameBtn);
  }
  add(_modalDialouge);
  // Comes after the other canvas widgets so that it darkens them too, the dialog layer included.
  add(dialougeMask);
  // A panel that opened by itself has muted the buttons that exist only now.
  if (openPanel_ != 0) muteOtherButtons(true);
  if (web_) {
    _serviceStat->x = 582;
    _serviceStat->y = 230;
    // Added after the mask and so drawn undimmed, which is why showTextsBesidePanel() hides its
    // text.
    add(_serviceStat);
    // Asked again only now, when a connected notice finds the real share and leaderboard buttons.
    _serviceStat->recheckStat();
    checkAllAchieved();
  }
  core::trace("menu: ready");
}
