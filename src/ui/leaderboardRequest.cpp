/*
 * Fills a leaderboard request from the configuration and ties its callbacks to the owner's life.
 */
#include "ui/leaderboardRequest.h"

#include <cctype>

#include "services/Config.h"

namespace ui {

services::LeaderboardRequest leaderboardRequest(const services::Config& config, const LifeToken& life,
                                                std::function<void()> onDisplay, std::function<void()> onClose,
                                                std::function<void()> onError) {
  services::LeaderboardRequest request;
  request.boardId = config.leaderboardId;
  // tolower is undefined for negative values, so each char passes through unsigned char first.
  for (char& c : request.boardId) c = char(std::tolower(static_cast<unsigned char>(c)));
  request.resolution = "640x419";
  request.width = 600;
  request.heigh = 400;
  // The placeholders are plain text here; nothing in this function fills them in.
  request.messages.highscore = "Beat my highscore of ${_gameState.getFinalScore()} in ${game}!";
  request.messages.latestscore = "I just scored ${_gameState.getFinalScore()} in ${game}!";
  request.messages.gameinvite = "Come play ${game}!";
  request.onDisplay = life.guard(std::move(onDisplay));
  request.onClose = life.guard(std::move(onClose));
  // The message is dropped because the caller's callback takes no argument.
  request.onError = [guarded = life.guard(std::move(onError))](const std::string&) { guarded(); };
  return request;
}

}  // namespace ui
