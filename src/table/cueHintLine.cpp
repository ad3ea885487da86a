/*
 * Draws the aiming bar at the length last stored by _setWidth(). The length is checked and the bar
 * rebuilt in draw(), so a pause keeps the last bar on screen even if a new length arrives.
 */
#include "table/cueHintLine.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "shell/Keys.h"
#include "table/tableKeys.h"

cueHintLine::cueHintLine(std::shared_ptr<fw::Basic>, double) {
  antialiasing = keys::antialiasing.on();
  visible = keys::cuehint.on();
  makeGraphic(int(_width), int(_height), kColor);
  origin = {-table::radius(), _height / 2};
  builtLength_ = _width;
}

// One radius clears the cue ball and two clear the ghost ball: with radius 12, a distance of 100
// leaves a bar of 64.
void cueHintLine::_setWidth(double _pwidth) { _width = _pwidth - 3 * table::radius(); }

void cueHintLine::setVisible(bool flag) { visible = keys::cuehint.on() && flag; }

void cueHintLine::draw(gfx::Renderer& r) {
  if (!table::gamePaused()) {
    // An obstacle nearer than three radii gives a negative length; it becomes 1, so the graphic
    // never has an empty size.
    if (_width < 1 || _width > 640) _width = 1;
    builtLength_ = std::floor(_width);
    makeGraphic(int(builtLength_), int(_height), kColor);
    origin = {-table::radius(), _height / 2};
  }
  if (antialiasing) {
    drawSmooth(r);
  } else {
    fw::Sprite::draw(r);
  }
}

void cueHintLine::drawSmooth(gfx::Renderer& r) {
  if (alpha <= 0 || builtLength_ < 1) return;
  const int w = int(builtLength_) + 2, h = int(_height) + 2;
  // The texture is made again only when the whole-pixel length changes.
  if (!smoothBar_ || smoothBarLength_ != builtLength_) {
    gfx::Image bar{w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4, 0)};
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) {
        std::uint8_t* p = &bar.rgba[(std::size_t(y) * w + x) * 4];
        p[0] = (kColor >> 16) & 0xFF;
        p[1] = (kColor >> 8) & 0xFF;
        p[2] = kColor & 0xFF;
        p[3] = (kColor >> 24) & 0xFF;
      }
    smoothBar_ = r.createTexture(bar, true);
    smoothBarLength_ = builtLength_;
  }
  if (!smoothBar_) {
    fw::Sprite::draw(r);  // no texture: the hard-edged bar
    return;
  }
  // Shifting by one pixel cancels the clear border, so the bar lies where the plain sprite would.
  r.drawImage(*smoothBar_, {0, 0, double(w), double(h)}, matrix() * core::Mat2D::translation(-1, -1), colorTransform(),
              blend, true);
}
