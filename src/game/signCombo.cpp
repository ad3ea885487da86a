#include "game/signCombo.h"

#include "shell/Keys.h"

signCombo::signCombo(fw::Assets& assets) {
  _sign = std::make_shared<fw::Sprite>();
  add(_sign);
  _sign->antialiasing = keys::antialiasing.get();
  // Cut into frames so that only the first one shows, whatever the picture's size.
  _sign->loadGraphic(assets.texture("comboSign.png"), false, kFrameSize, kFrameSize);
}
