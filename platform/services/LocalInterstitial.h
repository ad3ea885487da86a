#pragma once
// Our own interstitial advert: an in-house card, with a script that decides how
// each stage goes, so tests and headless runs can take every path.
//   success:              initialise -> initialised, load -> loaded,
//                         show -> shown, opened; hide of a shown card -> closed
//   initialisation-fails: initialise -> initialisation failed; load -> loading failed
//   loading-fails:        initialised; load -> loading failed
//   showing-fails:        initialised, loaded; show -> showing failed
//   left-application:     as success, show -> shown, opened, left application
//   silent:               nothing is ever reported
// Every event arrives through the main queue, never inside the call.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/Deferred.h"
#include "services/Interstitial.h"

namespace services {

enum class InterstitialScript { Success, InitialisationFails, LoadingFails, ShowingFails, LeftApplication, Silent };

std::optional<InterstitialScript> interstitialScriptNamed(std::string_view name);
std::string_view toString(InterstitialScript script);

class LocalInterstitial final : public InterstitialClient {
 public:
  LocalInterstitial(core::MainQueue& queue, InterstitialScript script);

  core::Subscription subscribe(InterstitialEvent event, Handler handler) override;

  void initialise() override;
  void load(const std::string& adUnit) override;
  void show() override;
  void hide() override;

  bool cardVisible() const { return visible_; }
  const std::string& adUnit() const { return adUnit_; }
  // Every event in the order it was delivered, heard or not.
  const std::vector<InterstitialEvent>& delivered() const { return delivered_; }

 private:
  void report(InterstitialEvent event);

  Deferred deferred_;
  InterstitialScript script_;
  std::map<InterstitialEvent, core::Signal<InterstitialEvent>> handlers_;
  bool initialised_ = false;
  bool loaded_ = false;
  bool visible_ = false;
  std::string adUnit_;
  std::vector<InterstitialEvent> delivered_;
};

}  // namespace services
