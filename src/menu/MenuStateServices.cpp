// The web player services in the menu: share the game and the leaderboard,
// shown once the status widget has seen a connection.
#include "menu/MenuState.h"
#include "services/PlayerServices.h"
#include "shell/GameHost.h"
#include "shell/socialConnectionStat.h"
#include "ui/leaderboardRequest.h"

void MenuState::showShareBtn() {
  for (const auto& button : {shareBtn, _leaderboardBtn}) {
    button->visible = true;
    button->active = true;
  }
}

// Shared gate for the buttons that need the service: the tip is hidden either way, then the caller
// gets a connected client or null after the status widget flicks. A non-null result also means the
// other buttons are now muted, so each caller needs an ending that unmutes them.
services::PlayerServices* MenuState::servicesForButton() {
  hideTip();
  services::PlayerServices* client = ui::playerServices(&host_);
  if (!client || !client->isConnected()) {
    _serviceStat->flick();
    return nullptr;
  }
  muteOtherButtons(true);
  return client;
}

// Earlier post subscriptions are dropped first, so one post's outcome cannot run handlers left by
// another. Both subscriptions exist before post() is called, so an outcome raised during that call
// still finds its handler.
void MenuState::postToFeed(services::PlayerServices& client, services::FeedPost post, std::function<void()> posted) {
  unsubscribePosts();
  postSubscriptions_.push_back(client.subscribe(services::PostEvent::Completed, life_.guard(std::move(posted))));
  postSubscriptions_.push_back(client.subscribe(services::PostEvent::Cancelled, life_.guard([this] { onCancel(); })));
  client.post(std::move(post));
}

void MenuState::showLeaderBoard() {
  services::PlayerServices* client = servicesForButton();
  if (!client) return;
  services::LeaderboardRequest request = ui::leaderboardRequest(
      host_.config(), life_, [this] { lbOnDisplay(); }, [this] { lbOnClose(); }, [this] { lbOnError(); });
  client->showLeaderboard(std::move(request));
}

void MenuState::lbOnClose() { muteOtherButtons(false); }

// A failed request ends like a closed board, because the buttons muted by servicesForButton() must
// come back in both cases.
void MenuState::lbOnError() { lbOnClose(); }

void MenuState::doStreamSharePost() {
  services::PlayerServices* client = servicesForButton();
  if (!client) return;
  services::FeedPost post;
  post.title = "Share this game with your friends.";
  post.lock = false;
  post.sandbox = false;
  postToFeed(*client, std::move(post), [this] { onStreamSharePosted(); });
}

// Completed and Cancelled both finish through onCancel().
void MenuState::onStreamSharePosted() { onCancel(); }
