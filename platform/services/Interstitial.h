#pragma once
// The device edition's interstitial advert, shown while a game is set up. The
// game subscribes one handler to all nine events and builds its board on the
// first one that ends the advert's part, so a client must report every outcome.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/Signal.h"

namespace services {

enum class InterstitialEvent {
  Initialised,
  InitialisationFailed,
  Loaded,
  LoadingFailed,
  Shown,
  ShowingFailed,
  Opened,
  Closed,
  LeftApplication,
};

inline constexpr std::array<InterstitialEvent, 9> kInterstitialEvents = {
    InterstitialEvent::Initialised,    InterstitialEvent::InitialisationFailed,
    InterstitialEvent::Loaded,         InterstitialEvent::LoadingFailed,
    InterstitialEvent::Shown,          InterstitialEvent::ShowingFailed,
    InterstitialEvent::Opened,         InterstitialEvent::Closed,
    InterstitialEvent::LeftApplication};

std::string_view toString(InterstitialEvent event);

class InterstitialClient {
 public:
  using Handler = std::function<void(InterstitialEvent)>;
  virtual ~InterstitialClient() = default;

  // The handler hears `event` while its handle lives (core/Signal.h).
  [[nodiscard]] virtual core::Subscription subscribe(InterstitialEvent event, Handler handler) = 0;

  virtual void initialise() = 0;
  virtual void load(const std::string& adUnit) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
};

}  // namespace services
