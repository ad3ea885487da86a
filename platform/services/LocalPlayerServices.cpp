/*
 * Acts out a player service on the local machine: requests are logged at once, and their outcomes
 * are queued through deferred_ and logged when delivered. Leaderboards and posts succeed only
 * after the task queued by connect() has run. A leaderboard passes through showLeaderboard(),
 * displayLeaderboard() and endLeaderboard(); board_ holds its request, view_ its panel, and
 * boardGeneration_ lets a queued task tell whether its board is still the current one. Posts all
 * end in endPost().
 */
#include "services/LocalPlayerServices.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/Log.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

namespace services {

using nlohmann::json;

LocalPlayerServices::LocalPlayerServices(core::MainQueue& queue, ServicesMode mode,
                                         std::shared_ptr<store::SharedObject> scores, double leaderboardSeconds)
    : deferred_(queue), mode_(mode), scores_(std::move(scores)), leaderboardSeconds_(leaderboardSeconds) {}

void LocalPlayerServices::record(json entry) { log_.push_back(std::move(entry)); }

// Delivered to whichever handler is installed when the report arrives, so a
// handler replaced in the meantime never hears it.
void LocalPlayerServices::reportError(const std::string& reason) {
  deferred_.post([this, reason] {
    record({{"event", "connectError"}, {"reason", reason}});
    if (errorHandler_) {
      // Called through a copy, because the handler may install another one, which would destroy
      // the function while it is running.
      ErrorHandler handler = errorHandler_;
      handler(reason);
    }
  });
}

void LocalPlayerServices::connect(const std::string& gameId, ErrorHandler onConnectError) {
  record({{"request", "connect"}, {"gameId", gameId}, {"mode", toString(mode_)}});
  // Installed before the checks, so the failures below reach the new handler. A connect() while
  // already connected still replaces it.
  errorHandler_ = std::move(onConnectError);
  if (mode_ == ServicesMode::Offline) {
    reportError("player services are offline");
    return;
  }
  if (!isHexIdentifier(gameId)) {
    reportError("unknown game identifier \"" + gameId + "\"");
    return;
  }
  // Two calls before a drain would otherwise queue two tasks, and listeners would hear one
  // connection twice.
  if (connected_ || connecting_) return;
  connecting_ = true;
  deferred_.post([this] {
    // Both flags are settled before the listeners run, so a listener can ask for a leaderboard or
    // post straight away.
    connecting_ = false;
    connected_ = true;
    record({{"event", "connected"}, {"listeners", connectedListeners_.handlerCount()}});
    connectedListeners_.emit();
  });
}

void LocalPlayerServices::setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }

core::Subscription LocalPlayerServices::addConnectedListener(Listener listener) {
  return connectedListeners_.subscribe(std::move(listener));
}

// The error handler is not told. An open leaderboard stays up, but a post waiting for an answer
// can now only be cancelled.
void LocalPlayerServices::dropConnection() {
  record({{"event", "connectionLost"}});
  connected_ = false;
}

// ---- leaderboard

void LocalPlayerServices::showLeaderboard(LeaderboardRequest request) {
  json entry = {{"request", "leaderboard"},
                {"boardId", request.boardId},
                {"score", request.score ? json(*request.score) : json()},
                {"resolution", request.resolution},
                {"width", request.width},
                {"heigh", request.heigh},
                {"messages",
                 {{"highscore", request.messages.highscore},
                  {"latestscore", request.messages.latestscore},
                  {"gameinvite", request.messages.gameinvite}}}};
  record(std::move(entry));
  // A refused request gets its onError and leaves board_ alone, so a leaderboard already open
  // carries on. Offline mode needs no branch, as connected_ is never set there.
  if (board_) {
    failLeaderboard(request, "a leaderboard is already open");
  } else if (!connected_) {
    failLeaderboard(request, "not connected");
  } else if (!isHexIdentifier(request.boardId)) {
    failLeaderboard(request, "unknown leaderboard \"" + request.boardId + "\"");
  } else {
    // Occupied from here on, before any panel exists, so a second request in the same frame is
    // refused instead of overwriting this one.
    board_ = std::move(request);
    // Marks the tasks that belong to this board. The first board gets 1, its end raises the count
    // to 2 and the next board gets 3, so a timer left over from the first compares 1 with 3 and
    // does nothing.
    const int generation = ++boardGeneration_;
    deferred_.post([this, generation] {
      if (board_ && generation == boardGeneration_) displayLeaderboard();
    });
  }
}

void LocalPlayerServices::failLeaderboard(LeaderboardRequest& request, const std::string& reason) {
  deferred_.post([this, onError = std::move(request.onError), reason] {
    record({{"event", "leaderboardError"}, {"reason", reason}});
    if (onError) onError(reason);
  });
}

void LocalPlayerServices::displayLeaderboard() {
  LeaderboardRequest& request = *board_;
  LeaderboardView view;
  view.boardId = request.boardId;
  view.submitted = request.score;
  // The score is saved when the panel appears, not when it was requested, so a refused request
  // stores nothing.
  view.scores = addScore(request.boardId, request.score);
  view.resolution = request.resolution;
  view.width = request.width;
  view.height = request.heigh;
  view_ = std::move(view);
  record({{"event", "leaderboardDisplayed"}, {"scores", view_->scores}});
  const int generation = boardGeneration_;
  // With a time of 0 or less the panel stays until closeLeaderboard() is called.
  if (leaderboardSeconds_ > 0) {
    deferred_.post(
        [this, generation] {
          // An empty view_ means the player has closed the panel and the task from
          // closeLeaderboard() will end the board.
          if (view_ && generation == boardGeneration_) endLeaderboard();
        },
        leaderboardSeconds_);
  }
  if (request.onDisplay) {
    auto onDisplay = request.onDisplay;
    onDisplay();
  }
}

// Only the panel goes at once. board_ stays until the queued task runs, so a new leaderboard asked
// for before then is refused as already open. With view_ empty, a second close does nothing, which
// keeps onClose to one call.
void LocalPlayerServices::closeLeaderboard() {
  if (!view_) return;
  // Closing is the player's act; the game hears of it between frames.
  view_.reset();
  const int generation = boardGeneration_;
  deferred_.post([this, generation] {
    if (board_ && generation == boardGeneration_) endLeaderboard();
  });
}

// Needs board_ to be set, which the queued callers check. onClose is moved out before the reset
// destroys it, and runs last, so it may request another leaderboard and find none open.
void LocalPlayerServices::endLeaderboard() {
  auto onClose = std::move(board_->onClose);
  board_.reset();
  view_.reset();
  ++boardGeneration_;
  record({{"event", "leaderboardClosed"}});
  if (onClose) onClose();
}

// Returns the board's list, with the score merged in if there is one. Saved {90, 70} and a score
// of 80 give {90, 80, 70}; on a full list of ten whose lowest is 20, a 15 sorts into eleventh
// place and is cut. Equal scores are all kept. Without a score the saved order is returned as it
// is and nothing is written.
std::vector<double> LocalPlayerServices::addScore(const std::string& boardId, std::optional<double> score) {
  std::vector<double> scores;
  if (!scores_) return scores;
  const json& saved = scores_->get(boardId);
  if (saved.is_array()) {
    for (const auto& value : saved) {
      if (value.is_number()) scores.push_back(value.get<double>());
    }
  }
  // NaN would break the ordering std::sort relies on, and JSON has no number for infinity.
  if (score && std::isfinite(*score)) {
    scores.push_back(*score);
    std::sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > kLeaderboardLength) scores.resize(kLeaderboardLength);
    scores_->set(boardId, scores);
    if (!scores_->flush()) core::trace("services: the local leaderboard could not be saved");
  }
  return scores;
}

// ---- feed posts

void LocalPlayerServices::post(FeedPost post) {
  record({{"request", "post"},
          {"title", post.title},
          {"message", post.message},
          {"thumbnail", post.thumbnail},
          {"lock", post.lock},
          {"sandbox", post.sandbox}});
  // When this is false the post is cancelled even with confirmation on, without reaching the
  // player. Otherwise confirmation parks the first post in postView_ and its outcome waits for
  // answerPost(); another one arriving meanwhile falls through to endPost(false).
  const bool completes = mode_ == ServicesMode::Local && connected_;
  if (completes && postConfirmation_) {
    if (!postView_) {
      postView_ = std::move(post);
      return;
    }
    core::trace("services: a post is already waiting for the player; this one is cancelled");
  }
  endPost(completes && !postConfirmation_);
}

// The outcome is fixed by the caller, so a connection lost before the drain does not change it.
void LocalPlayerServices::endPost(bool completes) {
  deferred_.post([this, completes] {
    record({{"event", completes ? "postCompleted" : "postCancelled"}});
    (completes ? postCompleted_ : postCancelled_).emit();
  });
}

void LocalPlayerServices::setPostConfirmation(bool on) {
  postConfirmation_ = on;
  if (!on && postView_) answerPost(false);
}

void LocalPlayerServices::answerPost(bool confirmed) {
  if (!postView_) return;
  // Cleared first, so a second answer finds nothing and the post ends once.
  postView_.reset();
  record({{"request", "postAnswer"}, {"confirmed", confirmed}});
  // The connection is tested again because it may have gone while the panel was up: a confirmed
  // post is then cancelled.
  endPost(confirmed && connected_);
}

core::Subscription LocalPlayerServices::subscribe(PostEvent event, Listener handler) {
  return (event == PostEvent::Completed ? postCompleted_ : postCancelled_).subscribe(std::move(handler));
}

// ---- analytics: fire and forget

void LocalPlayerServices::analyticsEvent(const std::string& name, double value) {
  // "sent" only notes whether there was a connection; an event logged without one is not repeated
  // later.
  record({{"request", "analyticsEvent"}, {"name", name}, {"value", value}, {"sent", connected_}});
}

void LocalPlayerServices::reportPlayStart() { record({{"request", "playStart"}, {"sent", connected_}}); }

void LocalPlayerServices::reportPlayEnd() { record({{"request", "playEnd"}, {"sent", connected_}}); }

std::unique_ptr<LocalPlayerServices> makePlayerServices(core::MainQueue& queue, const Config& config,
                                                        store::Registry& stores) {
  return std::make_unique<LocalPlayerServices>(queue, config.servicesMode, stores.getLocal(kLeaderboardStoreName));
}

}  // namespace services
