#include "table/cueHintLine.h"

#include <cmath>

#include "shell/Keys.h"
#include "table/tableKeys.h"

cueHintLine::cueHintLine(std::shared_ptr<fw::Basic>, double) {
  antialiasing = keys::antialiasing.on();
  visible = keys::cuehint.on();
  makeGraphic(int(_width), int(_height), kColor);
  origin = {-table::radius(), _height / 2};
  builtLength_ = _width;
}

void cueHintLine::_setWidth(double _pwidth) { _width = _pwidth - 3 * table::radius(); }

void cueHintLine::setVisible(bool flag) { visible = keys::cuehint.on() && flag; }

void cueHintLine::draw(gfx::Renderer& r) {
  if (!table::gamePaused()) {
    if (_width < 1 || _width > 640) _width = 1;
    builtLength_ = std::floor(_width);
    makeGraphic(int(builtLength_), int(_height), kColor);
    origin = {-table::radius(), _height / 2};
  }
  fw::Sprite::draw(r);
}
