/*
 * Reads the table's settings afresh at each call, with defaults for a scale or radius that is not
 * positive.
 */
#include "table/tableKeys.h"

#include "shell/Keys.h"

namespace table {

double physScale() {
  const double v = keys::physScale.get();
  return v > 0 ? v : kPhysScale;
}

double radius() {
  const double v = keys::radius.get();
  return v > 0 ? v : kRadius;
}

bool gamePaused() { return keys::gamePaused.on(); }
bool onDevice() { return keys::onDevice.on(); }

}  // namespace table
