/*
 * Draws the leaderboard panel from a copy of the board and asks the client to close the board when
 * its button is pressed. build() copies the client's board into built_ and derives marked_ from
 * it, and the rows are laid out from those two. On each frame while showing, tick() compares the
 * live board with the copy and rebuilds on a difference. The button removes nothing itself: the
 * panel comes down on a later frame, once wanted() turns false.
 */
#include "serviceview/LeaderboardPanelView.h"

#include <algorithm>
#include <cmath>

#include "rt/Shape.h"
#include "rt/TextField.h"
#include "serviceview/ModalPanel.h"
#include "serviceview/PanelButton.h"
#include "serviceview/Style.h"

namespace serviceview {

namespace {
constexpr double kPanelW = 300, kPanelH = 344;
constexpr double kPad = 20;
constexpr double kRowsTop = 68, kRowH = 20;

// boardId counts as well, so moving to another board with equal scores still rebuilds.
bool sameBoard(const services::LeaderboardView& a, const services::LeaderboardView& b) {
  return a.boardId == b.boardId && a.submitted == b.submitted && a.scores == b.scores;
}
}  // namespace

// Matches by exact equality, so a tie marks the best-placed row: with scores 90, 70, 70 and a
// submitted 70 the result is row 1. No submitted score, or one that is not in the list, gives no
// row.
std::optional<std::size_t> rowOfScore(const std::vector<double>& scores, std::optional<double> submitted) {
  if (!submitted) return std::nullopt;
  auto it = std::find(scores.begin(), scores.end(), *submitted);
  if (it == scores.end()) return std::nullopt;
  return std::size_t(it - scores.begin());
}

LeaderboardPanelView::LeaderboardPanelView(Kit& kit, services::LocalPlayerServices& players)
    : ServiceView(kit), players_(&players) {
  name = "leaderboardPanel";
}

bool LeaderboardPanelView::wanted() const { return players_->leaderboardOnScreen().has_value(); }

// A board shown straight after another gets its own rows.
void LeaderboardPanelView::tick() {
  // Reading the optional unchecked relies on enterFrame() having just seen wanted() return true.
  if (!sameBoard(*players_->leaderboardOnScreen(), built_)) rebuildNow();
}

void LeaderboardPanelView::build(double stageW, double stageH, bool) {
  built_ = *players_->leaderboardOnScreen();
  marked_ = rowOfScore(built_.scores, built_.submitted);
  const double s = contentScale(stageW, stageH, 640, 390);
  auto panel = addModalPanel(kit(), *this, stageW, stageH, kPanelW, kPanelH, s);

  auto title = makeLabel(text(), "Leaderboard", textStyle(kHeadingSize, palette::kInk));
  title->x = kPad - 2;
  title->y = 10;
  panel->addChild(title);
  auto caption = makeLabel(text(), "Ten best", textStyle(kTextSize, palette::kInkSoft));
  caption->x = kPanelW - kPad + 2 - caption->width();
  caption->y = title->y + title->height() - caption->height() - 2;
  panel->addChild(caption);

  auto rows = std::make_shared<rt::Shape>();
  gfx::Path rule;
  rule.rect(kPad, kRowsTop - 7, kPanelW - 2 * kPad, 1);
  rows->fill(rule, palette::kPanelRule);
  panel->addChild(rows);

  if (built_.scores.empty()) {
    auto none = makeLabel(text(), "No scores yet", textStyle(kTextSize, palette::kInkSoft));
    none->x = std::round((kPanelW - none->width()) / 2);
    none->y = kRowsTop + 4 * kRowH;
    panel->addChild(none);
  }
  const std::size_t count = std::min(built_.scores.size(), services::kLeaderboardLength);
  for (std::size_t i = 0; i < count; ++i) {
    const double y = kRowsTop + double(i) * kRowH;
    const bool mine = marked_ && *marked_ == i;
    // The shape went into the panel before the row labels, so fills made here still lie behind the
    // text. The player's row takes the mark instead of the odd-row tint.
    if (mine) {
      rows->fill(roundedRect(kPad - 6, y, kPanelW - 2 * kPad + 12, kRowH, 6), palette::kMarkedRow);
    } else if (i % 2 == 1) {
      rows->fill(roundedRect(kPad - 6, y, kPanelW - 2 * kPad + 12, kRowH, 6), palette::kRowTint);
    }
    auto rank =
        makeLabel(text(), std::to_string(i + 1) + ".", textStyle(kTextSize, mine ? palette::kInk : palette::kInkSoft));
    // Right-aligned at x = 44, so the dots of "1." and "10." line up.
    rank->x = kPad + 24 - rank->width();
    rank->y = y + std::round((kRowH - rank->height()) / 2);
    panel->addChild(rank);
    if (mine) {
      auto you = makeLabel(text(), "You", textStyle(kTextSize, 0x9A6A00));
      you->x = kPad + 36;
      you->y = rank->y;
      panel->addChild(you);
    }
    auto score = makeLabel(text(), formatScore(built_.scores[i]), textStyle(kTextSize, palette::kInk));
    score->x = kPanelW - kPad + 2 - score->width();
    score->y = rank->y;
    panel->addChild(score);
  }

  // A submitted score that did not make the list is still told.
  const double footY = kRowsTop + services::kLeaderboardLength * kRowH + 4;
  // Applies to an empty list too. With ten rows footY is 68 + 200 + 4 = 272, above the button at
  // 344 - 30 - 14 = 300.
  if (built_.submitted && !marked_) {
    auto yours =
        makeLabel(text(), "Your score: " + formatScore(*built_.submitted), textStyle(kTextSize, palette::kInkSoft));
    yours->x = std::round((kPanelW - yours->width()) / 2);
    yours->y = footY;
    panel->addChild(yours);
  }

  const double bw = 120, bh = 30;
  auto close = PanelButton::make(text(), "Close", bw, bh, PanelButton::Look::Primary, [this] {
    // players_ is null once the view is detached, so a late press does nothing.
    if (players_) players_->closeLeaderboard();
  });
  close->name = "closeButton";
  close->x = std::round((kPanelW - bw) / 2);
  close->y = kPanelH - bh - 14;
  panel->addChild(close);
}

}  // namespace serviceview
