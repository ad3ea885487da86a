#pragma once
// The web edition's player services: connection, leaderboard, posts to the
// player's feed and analytics. The game relies on: an error handler it can
// replace (reports reach only the last one installed), connected listeners,
// post outcomes heard for as long as the handle they were given lives, a
// live-connection flag it tests before each request, exactly one of close or
// error per leaderboard, and exactly one of completed or cancelled per post.
// Every callback arrives between frames, never inside the call.
#include <functional>
#include <optional>
#include <string>

#include "core/Signal.h"

namespace services {

struct LeaderboardMessages {
  // Templates with "${...}" placeholders, passed as the game wrote them.
  std::string highscore;
  std::string latestscore;
  std::string gameinvite;
};

struct LeaderboardRequest {
  std::string boardId;          // 16 lower-case hexadecimal digits
  std::optional<double> score;  // the result panel submits one, the menu none
  std::string resolution;       // "640x419"
  int width = 0;
  int heigh = 0;  // the game's options record names the height "heigh"
  LeaderboardMessages messages;
  std::function<void()> onDisplay;
  std::function<void()> onClose;
  std::function<void(const std::string& reason)> onError;
};

struct FeedPost {
  std::string title;
  std::string message;
  std::string thumbnail;  // an address, or empty for none
  bool lock = false;
  bool sandbox = false;
};

enum class PostEvent { Completed, Cancelled };

class PlayerServices {
 public:
  using ErrorHandler = std::function<void(const std::string& reason)>;
  using Listener = std::function<void()>;
  virtual ~PlayerServices() = default;

  // Installs `onConnectError` as the error handler and starts connecting.
  virtual void connect(const std::string& gameId, ErrorHandler onConnectError) = 0;
  // Replaces the error handler.
  virtual void setErrorHandler(ErrorHandler handler) = 0;
  // Listeners hear each connection made after they were added, while their
  // handle lives (core/Signal.h has the rules).
  [[nodiscard]] virtual core::Subscription addConnectedListener(Listener listener) = 0;
  virtual bool isConnected() const = 0;

  virtual void showLeaderboard(LeaderboardRequest request) = 0;

  virtual void post(FeedPost post) = 0;
  [[nodiscard]] virtual core::Subscription subscribe(PostEvent event, Listener handler) = 0;

  virtual void analyticsEvent(const std::string& name, double value) = 0;
  virtual void reportPlayStart() = 0;
  virtual void reportPlayEnd() = 0;
};

}  // namespace services
