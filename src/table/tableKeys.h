#pragma once
// The dictionary entries the table reads, with the game's defaults where a
// key has not been written yet (tests build pieces without a play state).
#include "shell/GlobalVars.h"
#include "table/physicsWorld.h"

class DispatcherObject;
class soundManager;

namespace table {

inline constexpr double kPhysScale = 30;  // pixels per metre
inline constexpr double kRadius = 13;     // ball radius in pixels
inline constexpr int kEightBallId = 6;

physicsWorld* world();
double physScale();
double radius();
bool gamePaused();
bool onDevice();
soundManager* sounds();
DispatcherObject* contactDispatcher();

}  // namespace table
