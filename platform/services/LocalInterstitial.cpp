/*
 * Takes an interstitial through initialise, load, show and hide, with one flag set by each stage
 * and tested by the next. A call changes its flag at once, but hands the event to report(), which
 * queues it for subscribers. So cardVisible() can already be true while Shown still waits in the
 * queue.
 */
#include "services/LocalInterstitial.h"

#include "core/Log.h"

namespace services {

namespace {
struct ScriptName {
  InterstitialScript script;
  std::string_view name;
};
// Read in both directions, by name and by value, so a script without a row here could not be
// chosen by name and would print as "?".
constexpr ScriptName kScriptNames[] = {
    {InterstitialScript::Success, "success"},
    {InterstitialScript::InitialisationFails, "initialisation-fails"},
    {InterstitialScript::LoadingFails, "loading-fails"},
    {InterstitialScript::ShowingFails, "showing-fails"},
    {InterstitialScript::LeftApplication, "left-application"},
    {InterstitialScript::Silent, "silent"},
};
}  // namespace

std::string_view toString(InterstitialEvent event) {
  switch (event) {
    case InterstitialEvent::Initialised: return "initialised";
    case InterstitialEvent::InitialisationFailed: return "initialisation failed";
    case InterstitialEvent::Loaded: return "loaded";
    case InterstitialEvent::LoadingFailed: return "loading failed";
    case InterstitialEvent::Shown: return "shown";
    case InterstitialEvent::ShowingFailed: return "showing failed";
    case InterstitialEvent::Opened: return "opened";
    case InterstitialEvent::Closed: return "closed";
    case InterstitialEvent::LeftApplication: return "left application";
  }
  return "?";
}

std::optional<InterstitialScript> interstitialScriptNamed(std::string_view name) {
  for (const auto& entry : kScriptNames) {
    if (entry.name == name) return entry.script;
  }
  return std::nullopt;
}

std::string_view toString(InterstitialScript script) {
  for (const auto& entry : kScriptNames) {
    if (entry.script == script) return entry.name;
  }
  return "?";
}

LocalInterstitial::LocalInterstitial(core::MainQueue& queue, InterstitialScript script)
    : deferred_(queue), script_(script) {}

core::Subscription LocalInterstitial::subscribe(InterstitialEvent event, Handler handler) {
  return handlers_[event].subscribe(std::move(handler));
}

// Silent stops here rather than in the callers, so the flags still move: a silent load and show
// put the card up, yet delivered() stays empty.
void LocalInterstitial::report(InterstitialEvent event) {
  if (script_ == InterstitialScript::Silent) return;
  deferred_.post([this, event] {
    delivered_.push_back(event);
    // Looked up at delivery, so a handler subscribed after the call but before the drain still
    // hears the event. Using find() avoids creating a signal for an event nobody subscribed to.
    auto it = handlers_.find(event);
    if (it != handlers_.end()) it->second.emit(event);
  });
}

void LocalInterstitial::initialise() {
  if (script_ == InterstitialScript::InitialisationFails) {
    report(InterstitialEvent::InitialisationFailed);
    return;
  }
  initialised_ = true;
  report(InterstitialEvent::Initialised);
}

void LocalInterstitial::load(const std::string& adUnit) {
  adUnit_ = adUnit;
  // InitialisationFails needs no test of its own, since it leaves initialised_ false. An empty ad
  // unit fails under every script.
  if (!initialised_ || adUnit.empty() || script_ == InterstitialScript::LoadingFails) {
    if (!initialised_) core::trace("interstitial: load before a successful initialise");
    report(InterstitialEvent::LoadingFailed);
    return;
  }
  loaded_ = true;
  report(InterstitialEvent::Loaded);
}

void LocalInterstitial::show() {
  if (!loaded_ || script_ == InterstitialScript::ShowingFails) {
    report(InterstitialEvent::ShowingFailed);
    return;
  }
  loaded_ = false;  // an advert is shown once; the next needs its own load
  visible_ = true;
  report(InterstitialEvent::Shown);
  report(InterstitialEvent::Opened);
  if (script_ == InterstitialScript::LeftApplication) report(InterstitialEvent::LeftApplication);
}

void LocalInterstitial::hide() {
  // Without a card up there is nothing to close, so a repeated hide() reports no second Closed.
  if (!visible_) return;
  visible_ = false;
  report(InterstitialEvent::Closed);
}

}  // namespace services
