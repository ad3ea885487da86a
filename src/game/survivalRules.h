#pragma once
// Survival's decisions, apart from the board that acts on them: what a miss
// costs, which note follows a pocketing shot, which balls come after a shot,
// which id a new coloured ball takes, which achievements and records count.
#include <vector>

namespace survival {

inline constexpr int kTurnMillis = 30000;  // every turn, hand-back to SHOOT
inline constexpr int kBlackId = 6;
inline constexpr int kMaxBallsOnTable = 15;  // the cue ball and the blacks included
inline constexpr int kMaxBlacks = 3;
inline constexpr int kBonusChances = 3;

// The feedback line's notes, by their index there.
enum class note { lastChance = 0, bonusChances = 1, addedBall = 2, addedBlack = 3, onARoll = 4 };

// A shot that pocketed nothing, judged with the chances left before it is charged.
enum class missRemark { none, encouragement, lastChance };
struct missVerdict {
  bool outOfChances;  // the game ends; nothing is charged or said
  missRemark remark;
};
missVerdict judgeMiss(int chancesLeft);

// A shot that pocketed: `pocketed` is the count after this shot, `shots` the
// shots taken, `combo` the score panel's combo count.
struct pocketVerdict {
  std::vector<note> notes;  // asked for in this order; the line shows only the first
  bool praise = false;      // a random praise line instead of a note
  bool bonusChances = false;
};
pocketVerdict judgePocketing(int pocketed, int shots, int combo);

// The balls added at the hand-back, in the order they are made.
enum class addedBall { coloured, black };
std::vector<addedBall> ballsAfterShot(int shots, bool pocketed);

bool roomForColoured(int ballsOnTable);
bool roomForBlack(int ballsOnTable, int blacksOnTable);
// The id after `drawn` (1 to 15, wrapping) that is neither the black's nor on the table.
int colouredIdAfter(int drawn, const std::vector<int>& idsOnTable);

// The combo count after a ball other than the cue ball drops.
int comboAfterDrop(int combo, int shotTaken, int comboShot);

// Achievements granted when a coloured ball drops, by the pocketed count
// of the shots evaluated before this one.
std::vector<int> achievementsAtDrop(int pocketedBefore);

// The record is replaced only when beaten.
bool beatsRecord(int pocketed, double best);

}  // namespace survival
