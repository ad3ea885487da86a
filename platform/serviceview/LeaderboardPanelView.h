#pragma once
// The local leaderboard: a centred panel listing the board's ten best scores,
// the player's own score marked, with a Close button that closes the board
// through the stand-in. Up while the stand-in has a leaderboard on screen.
#include <optional>

#include "services/LocalPlayerServices.h"
#include "serviceview/ServiceView.h"

namespace serviceview {

class LeaderboardPanelView final : public ServiceView {
 public:
  LeaderboardPanelView(Kit& kit, services::LocalPlayerServices& players);

  // The row of the player's score in the list (0 = best), if it is in it.
  std::optional<std::size_t> markedRow() const { return marked_; }

 protected:
  bool wanted() const override;
  void build(double stageW, double stageH, bool fresh) override;
  void tick() override;
  void forgetClient() override { players_ = nullptr; }

 private:
  services::LocalPlayerServices* players_;
  services::LeaderboardView built_;
  std::optional<std::size_t> marked_;
};

// Which row holds the submitted score: the first one equal to it.
std::optional<std::size_t> rowOfScore(const std::vector<double>& scores, std::optional<double> submitted);

}  // namespace serviceview
