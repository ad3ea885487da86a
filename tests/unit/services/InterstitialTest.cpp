/*
 * Runs scripted interstitials against a listener that reacts as the game does, and compares what
 * the listener heard with what the client delivered. Events arrive through the main queue, so
 * nothing is heard until Frames drains it. The two lists differ where the listener has dropped its
 * subscriptions while the client's sequence goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Frames.h"
#include "services/LocalInterstitial.h"

using services::InterstitialEvent;
using services::InterstitialScript;
using services::LocalInterstitial;
using E = InterstitialEvent;

namespace {

// Handles the events as the device play state does: show on loaded, nothing on
// initialised, and on anything else hide, build the board once and stop listening.
struct PlayStateLike {
  LocalInterstitial& client;
  std::vector<core::Subscription> subscriptions;
  std::vector<E> heard;
  int boardsBuilt = 0;

  explicit PlayStateLike(LocalInterstitial& c) : client(c) {
    for (E event : services::kInterstitialEvents) {
      // The handler holds this, so the object must not be moved or copied while its subscriptions
      // live.
      subscriptions.push_back(client.subscribe(event, [this](E e) { handle(e); }));
    }
    client.initialise();
    // Loading is requested without waiting for Initialised, so a failed initialisation is still
    // followed by a LoadingFailed event.
    client.load("vantrel-device-interstitial");
  }
  void handle(E e) {
    heard.push_back(e);
    if (e == E::Initialised) return;
    if (e == E::Loaded) {
      client.show();
      return;
    }
    client.hide();
    ++boardsBuilt;
    // This keeps the count at one, since a further event would build another board. With Success,
    // Shown ends the listening, and Opened and Closed are delivered to nobody. It comes last
    // because it ends the very subscription being served.
    subscriptions.clear();
  }
};

// Here heard is what reached the listener before it stopped, and delivered is the client's own
// full record.
struct Case {
  InterstitialScript script;
  std::vector<E> heard;
  std::vector<E> delivered;
  int boards;
};

}  // namespace

TEST(LocalInterstitial, EachScriptTakesItsPathAndBuildsTheBoardOnce) {
  const std::vector<Case> cases = {
      {InterstitialScript::Success,
       {E::Initialised, E::Loaded, E::Shown},
       {E::Initialised, E::Loaded, E::Shown, E::Opened, E::Closed},
       1},
      {InterstitialScript::InitialisationFails,
       {E::InitialisationFailed},
       {E::InitialisationFailed, E::LoadingFailed},
       1},
      {InterstitialScript::LoadingFails, {E::Initialised, E::LoadingFailed}, {E::Initialised, E::LoadingFailed}, 1},
      {InterstitialScript::ShowingFails,
       {E::Initialised, E::Loaded, E::ShowingFailed},
       {E::Initialised, E::Loaded, E::ShowingFailed},
       1},
      {InterstitialScript::LeftApplication,
       {E::Initialised, E::Loaded, E::Shown},
       {E::Initialised, E::Loaded, E::Shown, E::Opened, E::LeftApplication, E::Closed},
       1},
      {InterstitialScript::Silent, {}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(services::toString(c.script)));
    Frames frames;
    LocalInterstitial client(frames.queue, c.script);
    PlayStateLike state(client);
    EXPECT_TRUE(state.heard.empty()) << "nothing may arrive inside the calls";
    // Half a second is about thirty drains, enough for the longest sequence to finish.
    frames.run(0.5);
    EXPECT_EQ(state.heard, c.heard);
    EXPECT_EQ(client.delivered(), c.delivered);
    EXPECT_EQ(state.boardsBuilt, c.boards);
    EXPECT_FALSE(client.cardVisible());
    EXPECT_EQ(client.adUnit(), "vantrel-device-interstitial");
  }
}

TEST(LocalInterstitial, LoadWithoutInitialiseAndShowWithoutLoadFail) {
  Frames frames;
  LocalInterstitial client(frames.queue, InterstitialScript::Success);
  std::vector<E> heard;
  std::vector<core::Subscription> subscriptions;
  for (E event : services::kInterstitialEvents)
    subscriptions.push_back(client.subscribe(event, [&](E e) { heard.push_back(e); }));
  // Show comes first on purpose: both failures arrive in one drain, in the order of the calls.
  client.show();
  client.load("unit");
  frames.step();
  EXPECT_EQ(heard, (std::vector<E>{E::ShowingFailed, E::LoadingFailed}));
}

TEST(LocalInterstitial, ScriptNamesRoundTripAndUnknownNamesAreRefused) {
  for (auto script :
       {InterstitialScript::Success, InterstitialScript::InitialisationFails, InterstitialScript::LoadingFails,
        InterstitialScript::ShowingFails, InterstitialScript::LeftApplication, InterstitialScript::Silent}) {
    EXPECT_EQ(services::interstitialScriptNamed(services::toString(script)), script);
  }
  // The match is exact, so a capital letter gives no script at all instead of a near match.
  EXPECT_FALSE(services::interstitialScriptNamed("Success").has_value());
  EXPECT_FALSE(services::interstitialScriptNamed("").has_value());
}
