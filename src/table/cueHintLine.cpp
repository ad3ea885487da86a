#include "table/cueHintLine.h"

#include <cmath>

#include "table/tableKeys.h"

cueHintLine::cueHintLine(std::shared_ptr<fw::Basic>, double) {
  antialiasing = table::setting("antialiasing");
  visible = table::setting("cuehint");
  makeGraphic(int(_width), int(_height), kColor);
  origin = {-table::radius(), _height / 2};
  builtLength_ = _width;
}

void cueHintLine::_setWidth(double _pwidth) { _width = _pwidth - 3 * table::radius(); }

void cueHintLine::setVisible(bool flag) { visible = table::setting("cuehint") && flag; }

void cueHintLine::draw(gfx::Renderer& r) {
  if (!table::gamePaused()) {
    if (_width < 1 || _width > 640) _width = 1;
    builtLength_ = std::floor(_width);
    makeGraphic(int(builtLength_), int(_height), kColor);
    origin = {-table::radius(), _height / 2};
  }
  fw::Sprite::draw(r);
}
