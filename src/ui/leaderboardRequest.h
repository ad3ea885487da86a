#pragma once
// The leaderboard display as the game opens it, from the result panel's
// share-score offer and from the title menu alike: one board, one size, one
// set of share texts.
#include <functional>

#include "services/PlayerServices.h"
#include "ui/uiKit.h"

namespace services {
struct Config;
}

namespace ui {

// The request for the configured board (in lower case, as the provider keys
// it), without a score: the caller that submits one adds it. The callbacks do
// nothing once `life`'s owner is gone.
services::LeaderboardRequest leaderboardRequest(const services::Config& config, const LifeToken& life,
                                                std::function<void()> onDisplay, std::function<void()> onClose,
                                                std::function<void()> onError);

}  // namespace ui
