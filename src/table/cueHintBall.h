#pragma once
// The ghost ball: where the cue ball meets the first obstacle on the aim.
// "roll" (frames 0-2 at 30 fps) while aiming, "pause" (frame 0) while a press
// holds the aim; held on its frame during the game-level pause.
#include <memory>

#include "fw/Assets.h"
#include "fw/Sprite.h"

class cueHintBall : public fw::Sprite {
 public:
  explicit cueHintBall(fw::Assets& assets);
  bool playing = true;
  // Shown only while the setting `cuehint` is on.
  void setVisible(bool flag);
  void update(fw::Frame& frame) override;
};
using cueHintBallPtr = std::shared_ptr<cueHintBall>;
