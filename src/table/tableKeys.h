#pragma once
// The dictionary entries the table reads, with the game's defaults where a
// key has not been written yet (tests build pieces without a play state).
#include "shell/Keys.h"

namespace table {

inline constexpr double kPhysScale = 30;                              // pixels per metre
inline constexpr double kRadius = 13;                                 // ball radius in pixels
inline constexpr int kEightBallId = int(keys::eightBallId.fallback);  // the black

double physScale();
double radius();
bool gamePaused();
bool onDevice();

}  // namespace table
