// The web player services in the menu: share the game and the leaderboard,
// shown once the status widget has seen a connection.
#include "menu/MenuState.h"
#include "services/PlayerServices.h"
#include "shell/GameHost.h"
#include "shell/socialConnectionStat.h"
#include "ui/leaderboardRequest.h"

// Uses both pointers untested, so it may run only after loadOTherItems has built the buttons,
// which it does on the web alone.
void MenuState::showShareBtn() {
  for (const auto& button : {shareBtn, _leaderboardBtn}) {
    button->visible = true;
    button->active = true;
  }
}

void MenuState::showLeaderBoard() {
  hideTip();
  services::PlayerServices* client = ui::playerServices(&host_);
  // Without a connection the status widget flicks and the method returns before anything is muted,
  // so the menu stays usable.
  if (!client || !client->isConnected()) {
    _serviceStat->flick();
    return;
  }
  muteOtherButtons(true);
  services::LeaderboardRequest request = ui::leaderboardRequest(
      host_.config(), life_, [this] { lbOnDisplay(); }, [this] { lbOnClose(); }, [this] { lbOnError(); });
  client->showLeaderboard(std::move(request));
}

void MenuState::lbOnClose() { muteOtherButtons(false); }

// An error ends like a normal close; otherwise the buttons muted by showLeaderBoard would stay
// muted.
void MenuState::lbOnError() { lbOnClose(); }

void MenuState::doStreamSharePost() {
  hideTip();
  services::PlayerServices* client = ui::playerServices(&host_);
  if (!client || !client->isConnected()) {
    _serviceStat->flick();
    return;
  }
  muteOtherButtons(true);
  unsubscribePosts();
  // Both outcomes are subscribed before the post is sent, so that one reported straight away still
  // finds its handler.
  postSubscriptions_.push_back(
      client->subscribe(services::PostEvent::Completed, life_.guard([this] { onStreamSharePosted(); })));
  postSubscriptions_.push_back(client->subscribe(services::PostEvent::Cancelled, life_.guard([this] { onCancel(); })));
  services::FeedPost post;
  post.title = "Share this game with your friends.";
  post.lock = false;
  post.sandbox = false;
  client->post(std::move(post));
}

// A finished post and a cancelled one need the same clean-up, so both end in onCancel.
void MenuState::onStreamSharePosted() { onCancel(); }
