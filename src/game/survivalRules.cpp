/*
 * Turns the board's counts into verdicts and lists, keeping no state and leaving the acting to the
 * caller. judgePocketing announces added balls on the same multiples of 10 and 15 that
 * ballsAfterShot uses to add them, so the two must change together.
 */
#include "game/survivalRules.h"

#include <algorithm>

namespace survival {

missVerdict judgeMiss(int chancesLeft) {
  if (chancesLeft <= 0) return {true, missRemark::none};
  if (chancesLeft == 1) return {false, missRemark::lastChance};
  if (chancesLeft <= 3) return {false, missRemark::encouragement};
  return {false, missRemark::none};
}

pocketVerdict judgePocketing(int pocketed, int shots, int combo) {
  pocketVerdict v;
  if (pocketed % 5 == 0) {
    v.notes.push_back(note::bonusChances);
    v.bonusChances = true;
  }
  if (shots % 10 == 0) v.notes.push_back(note::addedBall);
  if (shots % 15 == 0) v.notes.push_back(note::addedBlack);
  if (v.notes.empty()) {
    // Reached when no other note applies: a combo of 2 or 5 gives the on-a-roll note, 0 or 1 gives
    // praise.
    if ((combo + 1) % 3 == 0) {
      v.notes.push_back(note::onARoll);
    } else {
      v.praise = true;
    }
  }
  return v;
}

std::vector<addedBall> ballsAfterShot(int shots, bool pocketed) {
  std::vector<addedBall> balls;
  if (pocketed) balls.push_back(addedBall::coloured);
  if (shots % 10 == 0) balls.push_back(addedBall::coloured);
  if (shots % 15 == 0) balls.push_back(addedBall::black);
  return balls;
}

bool roomForColoured(int ballsOnTable) { return ballsOnTable < kMaxBallsOnTable; }

bool roomForBlack(int ballsOnTable, int blacksOnTable) {
  return ballsOnTable < kMaxBallsOnTable && blacksOnTable < kMaxBlacks;
}

int colouredIdAfter(int drawn, const std::vector<int>& idsOnTable) {
  auto taken = [&](int id) {
    return id == kBlackId || std::find(idsOnTable.begin(), idsOnTable.end(), id) != idsOnTable.end();
  };
  int r = drawn;
  // Fifteen steps visit every id once; with all of them taken the drawn one stays.
  for (int step = 0; step < 15; ++step) {
    // Steps before testing, so the drawn id is tried last: 5 skips the black's 6 and gives 7 if
    // free, and 15 wraps to 1.
    r = r >= 15 ? 1 : r + 1;
    if (!taken(r)) return r;
  }
  return r;
}

int comboAfterDrop(int combo, int shotTaken, int comboShot) {
  // Shot 5 after a pocketing shot 4 continues the run. Shot 1 is excluded because a comboShot of
  // 0, meaning no run, would also differ from it by one.
  return (shotTaken - comboShot == 1 && shotTaken != 1) ? combo + 1 : 0;
}

std::vector<int> achievementsAtDrop(int pocketedBefore) {
  std::vector<int> ids;
  if (pocketedBefore >= 15) ids.push_back(2);
  if (pocketedBefore >= 50) ids.push_back(7);
  return ids;
}

bool beatsRecord(int pocketed, double best) { return pocketed > best; }

}  // namespace survival
