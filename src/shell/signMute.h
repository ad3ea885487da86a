#pragma once
// The small sign that switches all sound off and on: a click flips the
// framework's global mute, and the picture always shows that mute. On the web
// the pointer resting on it shows a tip saying what a click will do.
#include "fw/Button.h"
#include "fw/Group.h"
#include "fw/Sprite.h"

namespace fw {
class Game;
}

class signMute : public fw::Group {
 public:
  explicit signMute(fw::Game& game);

  // Where the owner places the sign (and its hit area with it).
  double x = 0, y = 0;

  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override;

  fw::SpritePtr _sign;
  fw::ButtonPtr _button;

 private:
  void _clickFunction();
  void _overFunction();
  void _outFunction();
  void place();
  fw::Game& game_;
  bool web_;
};
