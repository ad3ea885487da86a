#pragma once
// Our own player services, in one of two modes (Config::servicesMode):
//   offline: connecting reports an error; leaderboards report an error and posts
//            are cancelled. The default.
//   local:   connecting succeeds; the leaderboard is a list of best scores kept
//            in the store "vantrelLeaderboard" and shown as a panel until the
//            player closes it (or it closes by itself); posts complete.
// Every request and every delivered outcome is logged, for tests and dumps.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/Config.h"
#include "services/Deferred.h"
#include "services/PlayerServices.h"

namespace store {
class Registry;
class SharedObject;
}  // namespace store

namespace services {

inline constexpr const char* kLeaderboardStoreName = "vantrelLeaderboard";
inline constexpr std::size_t kLeaderboardLength = 10;

// What the platform draws while a leaderboard is up.
struct LeaderboardView {
  std::string boardId;
  std::optional<double> submitted;
  std::vector<double> scores;  // best first
  std::string resolution;
  int width = 0;
  int height = 0;
};

class LocalPlayerServices final : public PlayerServices {
 public:
  // `scores` keeps the local leaderboards (one list per board id).
  LocalPlayerServices(core::MainQueue& queue, ServicesMode mode, std::shared_ptr<store::SharedObject> scores,
                      double leaderboardSeconds = 5);

  void connect(const std::string& gameId, ErrorHandler onConnectError) override;
  void setErrorHandler(ErrorHandler handler) override;
  core::Subscription addConnectedListener(Listener listener) override;
  bool isConnected() const override { return connected_; }

  void showLeaderboard(LeaderboardRequest request) override;

  void post(FeedPost post) override;
  core::Subscription subscribe(PostEvent event, Listener handler) override;

  void analyticsEvent(const std::string& name, double value) override;
  void reportPlayStart() override;
  void reportPlayEnd() override;

  // The player closes the leaderboard panel.
  void closeLeaderboard();
  // The connection goes away (tests of a connection lost after connecting).
  void dropConnection();

  // With confirmation on, a local post waits for the player's answer on a
  // panel (postOnScreen) instead of completing by itself; answerPost(true)
  // completes it, answerPost(false) cancels it. Turning it off cancels a post
  // still waiting, so no post is left without an outcome.
  void setPostConfirmation(bool on);
  const std::optional<FeedPost>& postOnScreen() const { return postView_; }
  void answerPost(bool confirmed);

  const std::optional<LeaderboardView>& leaderboardOnScreen() const { return view_; }
  // Handlers still subscribed (tests: a discarded menu leaves none behind).
  std::size_t connectedListenerCount() const { return connectedListeners_.handlerCount(); }
  std::size_t postHandlerCount() const { return postCompleted_.handlerCount() + postCancelled_.handlerCount(); }
  ServicesMode mode() const { return mode_; }
  // A JSON list of {"request": ...} and {"event": ...} records, oldest first.
  const nlohmann::json& log() const { return log_; }

 private:
  void record(nlohmann::json entry);
  void reportError(const std::string& reason);
  void failLeaderboard(LeaderboardRequest& request, const std::string& reason);
  void displayLeaderboard();
  void endLeaderboard();
  void endPost(bool completes);
  std::vector<double> addScore(const std::string& boardId, std::optional<double> score);

  Deferred deferred_;
  ServicesMode mode_;
  std::shared_ptr<store::SharedObject> scores_;
  double leaderboardSeconds_;

  bool connected_ = false;
  bool connecting_ = false;
  ErrorHandler errorHandler_;
  core::Signal<> connectedListeners_;
  core::Signal<> postCompleted_;
  core::Signal<> postCancelled_;

  // The leaderboard asked for and not yet ended; its callbacks are used once.
  std::optional<LeaderboardRequest> board_;
  std::optional<LeaderboardView> view_;
  int boardGeneration_ = 0;

  bool postConfirmation_ = false;
  std::optional<FeedPost> postView_;  // the post waiting for the player's answer

  nlohmann::json log_ = nlohmann::json::array();
};

// The player services the configuration asks for, keeping scores in the
// store "vantrelLeaderboard" of `stores`.
std::unique_ptr<LocalPlayerServices> makePlayerServices(core::MainQueue& queue, const Config& config,
                                                        store::Registry& stores);

}  // namespace services
