#pragma once
// The one table every board builds: the 24-corner cushion outline, the six
// pockets with their roll-away angles, the rack of fifteen, the cue-ball spot
// and the search that puts a cue ball at the first clear place near it.
// Pixels, y down; the world takes metres (pixels / physScale).
//
// A board builds, in this order: addPockets, its table picture, addCushions,
// addRack (clear-the-table) or its own first balls, `eightBallId` = 6,
// makeCueBallSensor, cueStartPos = kCueSpot / scale, then addCueBall.
#include <box2d/box2d.h>

#include <array>
#include <memory>

#include "table/bodyTag.h"
#include "table/contactRecord.h"

class physicsWorld;

namespace tableLayout {

struct PixelPoint {
  double x, y;
};

inline constexpr std::array<PixelPoint, 24> kCushionOutline = {{
    {4, 79},    {32, 50},   {65, 80},   {283, 80},  {308, 56},  {332, 56},  {356, 80},  {572, 80},
    {603, 50},  {634, 81},  {602, 113}, {602, 305}, {630, 338}, {604, 369}, {568, 335}, {360, 335},
    {335, 359}, {304, 359}, {277, 335}, {70, 335},  {34, 370},  {3, 338},   {36, 304},  {36, 115},
}};

struct PocketPlace {
  int id;
  double x, y;
  double angle;  // degrees: where a pocketed ball rolls away under the table
};

inline constexpr std::array<PocketPlace, 6> kPockets = {{
    {-2, 34, 79, 45},
    {-3, 319, 69, 90},
    {-4, 604, 79, 135},
    {-5, 604, 339, 180},
    {-6, 319, 346, -90},
    {-7, 34, 339, -45},
}};

// Positions passed to the ball (its centre lands at x + r, y + r/2).
struct RackPlace {
  int id;
  double x, y;
};

inline constexpr std::array<RackPlace, 15> kRack = {{
    {1, 438, 209},
    {2, 460, 196},
    {3, 460, 222},
    {4, 483, 183},
    {5, 483, 209},
    {9, 483, 235},
    {7, 506, 168},
    {8, 506, 195},
    {6, 506, 221},
    {10, 506, 247},
    {11, 529, 155},
    {12, 529, 182},
    {13, 529, 209},
    {14, 529, 233},
    {15, 529, 260},
}};

inline constexpr PixelPoint kCueSpot{120, 210};

// The placement search's column: a candidate steps r down while its y is
// below kColumnLower, otherwise it returns to kColumnUpper. Both keep the
// centre of the cue ball inside the cushions (a ball against the top rail
// has its centre at y 93, against the bottom rail at 322).
inline constexpr double kColumnUpper = 93;
inline constexpr double kColumnLower = 309;
inline constexpr int kSearchPasses = 25;

// The cushion segment from corner k to corner k + 1 (the last closes the
// outline), in metres.
std::array<std::pair<b2Vec2, b2Vec2>, 24> cushionSegments(double scale);

// Whether a point (pixels) lies inside the cushion outline, pocket mouths
// included (an even-odd test).
bool insideCushions(double x, double y);

// The static 2r sensor circle used for the search, parked at the origin and asleep.
b2Body* makeCueBallSensor(physicsWorld& world, bodyTag& tag, double scale, double r);

// The search of one cue-ball placement. `spot` (metres) is the board's stored
// spot and moves with the candidate; the sensor is moved along and left at
// the result (park it afterwards). Returns the passes made.
int searchCueSpot(b2Body& sensor, b2Vec2& spot, const ballList& balls, double scale, double r);

// The table through a board's own operations, in the order above.
template <class Board>
void addPockets(Board& board) {
  for (const PocketPlace& p : kPockets) board.addPocket(p.id, p.x, p.y, p.angle);
}

template <class Board>
void addCushions(Board& board, double scale) {
  for (const auto& [from, to] : cushionSegments(scale)) board.addEdge(from, to);
}

template <class Board>
void addRack(Board& board) {
  for (const RackPlace& p : kRack) board.addBall(p.id, p.x, p.y);
}

}  // namespace tableLayout
