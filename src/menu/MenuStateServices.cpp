// The web player services in the menu: share the game and the leaderboard,
// shown once the status widget has seen a connection.
#include <cctype>

#include "menu/MenuState.h"
#include "services/PlayerServices.h"
#include "shell/GameAccess.h"
#include "shell/GameHost.h"
#include "shell/socialConnectionStat.h"

void MenuState::showShareBtn() {
  for (const auto& button : {shareBtn, _leaderboardBtn}) {
    button->visible = true;
    button->active = true;
  }
}

void MenuState::showLeaderBoard() {
  hideTip();
  services::PlayerServices* client = ui::playerServices();
  if (!client || !client->isConnected()) {
    _serviceStat->flick();
    return;
  }
  muteOtherButtons(true);
  services::LeaderboardRequest request;
  std::string board = mainGame()->config().leaderboardId;
  for (char& c : board) c = char(std::tolower(static_cast<unsigned char>(c)));
  request.boardId = board;
  request.resolution = "640x419";
  request.width = 600;
  request.heigh = 400;
  request.messages.highscore = "Beat my highscore of ${_gameState.getFinalScore()} in ${game}!";
  request.messages.latestscore = "I just scored ${_gameState.getFinalScore()} in ${game}!";
  request.messages.gameinvite = "Come play ${game}!";
  request.onDisplay = life_.guard([this] { lbOnDisplay(); });
  request.onClose = life_.guard([this] { lbOnClose(); });
  request.onError = [guarded = life_.guard([this] { lbOnError(); })](const std::string&) { guarded(); };
  client->showLeaderboard(std::move(request));
}

void MenuState::lbOnClose() { muteOtherButtons(false); }

void MenuState::lbOnError() { lbOnClose(); }

void MenuState::doStreamSharePost() {
  hideTip();
  services::PlayerServices* client = ui::playerServices();
  if (!client || !client->isConnected()) {
    _serviceStat->flick();
    return;
  }
  muteOtherButtons(true);
  unsubscribePosts();
  postSubscriptions_.push_back(client->subscribe(services::PostEvent::Completed, life_.guard([this] { onStreamSharePosted(); })));
  postSubscriptions_.push_back(client->subscribe(services::PostEvent::Cancelled, life_.guard([this] { onCancel(); })));
  services::FeedPost post;
  post.title = "Share this game with your friends.";
  post.lock = false;
  post.sandbox = false;
  client->post(std::move(post));
}

void MenuState::onStreamSharePosted() { onCancel(); }
