#pragma once
// The web HUD's combo sign: one small picture that the board shows while a
// combo is possible. It has no behaviour of its own.
#include <memory>

#include "fw/Assets.h"
#include "fw/Group.h"
#include "fw/Sprite.h"

class signCombo : public fw::Group {
 public:
  static constexpr int kFrameSize = 8;
  explicit signCombo(fw::Assets& assets);
  fw::SpritePtr _sign;
};
using signComboPtr = std::shared_ptr<signCombo>;
