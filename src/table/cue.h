#pragma once
// The cue stick and its shadow. Both turn about a pivot one radius beyond the
// tip, so with the cue's corner at (cue ball x - 412, cue ball y + 6.5) the
// pivot is the cue ball's centre and the tip touches the ball.
#include <memory>

#include "fw/Assets.h"
#include "fw/Sprite.h"

class cue : public fw::Sprite {
 public:
  static constexpr double kWidth = 412, kHeight = 13;
  explicit cue(fw::Assets& assets);
};
using cuePtr = std::shared_ptr<cue>;

// The board copies the cue onto it every unpaused frame (copyFrom).
class cueShadow : public fw::Sprite {
 public:
  cueShadow(fw::Assets& assets, cuePtr _pcue);
  cuePtr _cue;
  // Position + (1, 7), the cue's angle and alpha, thicker further down.
  void copyFrom(const cue& c);
};
using cueShadowPtr = std::shared_ptr<cueShadow>;
