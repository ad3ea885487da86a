/*
 * Passes a buzz to the service only if one is held, it reports support and the setting is on;
 * otherwise the request is dropped.
 */
#include "shell/zvibrate.h"

#include "shell/GlobalVars.h"
#include "shell/Keys.h"

zvibrate::zvibrate() : vibe(std::make_unique<services::DeviceVibration>()) {}

zvibrate::zvibrate(std::unique_ptr<services::Vibration> service) : vibe(std::move(service)) {}

void zvibrate::vibrate(int val) {
  if (!vibe || !vibe->supported() || !keys::vibrate.on()) return;
  vibe->vibrate(val);
}
