/*
 * Rolls the ghost ball and holds it during a pause. `playing` remembers whether the roll was
 * stopped, so update() restarts it once afterwards instead of forcing it back to the start every
 * frame.
 */
#include "table/cueHintBall.h"

#include <cmath>

#include "shell/Keys.h"
#include "table/tableKeys.h"

cueHintBall::cueHintBall(fw::Assets& assets) {
  const int size = int(std::lround(2 * table::radius()));
  loadGraphic(assets.texture("cueHintBall2.png"), true, size, size);
  width = height = size;
  addAnimation("roll", {0, 1, 2}, 30, true);
  addAnimation("pause", {0}, 1, true);
  play("roll");
  antialiasing = keys::antialiasing.on();
  visible = keys::cuehint.on();
}

void cueHintBall::setVisible(bool flag) { visible = keys::cuehint.on() && flag; }

void cueHintBall::update(fw::Frame& frame) {
  if (table::gamePaused()) {
    halt();
    playing = false;
  } else if (!playing) {
    play("roll", true);
    playing = true;
  }
  fw::Sprite::update(frame);
}
