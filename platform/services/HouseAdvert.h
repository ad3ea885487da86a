#pragma once
// Our own pre-game advert: an in-house card for a set time. The platform draws
// the card while cardVisible() holds; onStarted and onFinished arrive through
// the main queue, onFinished once the time is up.
#include "core/Clock.h"
#include "services/Advert.h"
#include "services/Deferred.h"

namespace services {

class HouseAdvert final : public AdvertClient {
 public:
  HouseAdvert(core::MainQueue& queue, const core::Clock& clock, double cardSeconds);

  // A second show while the card is up gets no card of its own: its onFinished
  // comes at the next drain, so it still ends exactly once.
  void show(AdvertOptions options) override;

  bool cardVisible() const { return visible_; }
  double remainingSeconds() const;
  const AdvertOptions& shownOptions() const { return shown_; }

 private:
  Deferred deferred_;
  const core::Clock& clock_;
  double cardSeconds_;
  bool visible_ = false;
  double shownAt_ = 0;
  AdvertOptions shown_;
};

}  // namespace services
