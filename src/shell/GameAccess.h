#pragma once
// The game object and what it owns, reached through the dictionary's `game`.
#include "core/Random.h"

core::Random& gameRandom();
