/*
 * Sets the starting chances and converts the final score to 32 bits.
 */
#include "ui/gameStats.h"

#include <cmath>

#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "ui/uiKit.h"

namespace {

std::int32_t toInt32(double v) {
  if (!std::isfinite(v)) return 0;
  const double wrapped = std::fmod(std::trunc(v), 4294967296.0);
  // fmod keeps the sign, so negatives are lifted first: -1.5 becomes -1, then 4294967295, and
  // casts back to -1.
  const double unsignedValue = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(unsignedValue));
}

}  // namespace

gameStats::gameStats() {
  if (ui::onDevice()) chance = toInt32(keys::survivalInitialChance.get());
}

void gameStats::setFinalScore(double Value) { finalScore = toInt32(Value); }
