#pragma once
// The web edition's pre-game advert. The game shows it once at start-up and
// creates everything else only in onFinished, so a client must call onFinished
// exactly once per show, whether the advert played or failed.
#include <functional>
#include <string>

namespace services {

struct AdvertOptions {
  std::string gameId;
  std::string resolution;  // "640x390"
  std::function<void()> onStarted;
  std::function<void()> onFinished;
};

class AdvertClient {
 public:
  virtual ~AdvertClient() = default;
  virtual void show(AdvertOptions options) = 0;
};

}  // namespace services
