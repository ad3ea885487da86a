#pragma once
// Short buzzes for the device boards, when the device can vibrate and the
// player's Vibration setting (`vibrate`) is on, checked at every request.
#include <memory>

#include "services/Vibration.h"

class zvibrate {
 public:
  zvibrate();
  explicit zvibrate(std::unique_ptr<services::Vibration> service);

  void vibrate_short() { vibrate(50); }
  void vibrate(int val);

  std::unique_ptr<services::Vibration> vibe;
};
