/*
 * Draws the drag line and its two end circles, whose colour and radii lookFor derives from the
 * distance between the hint points. Nothing is drawn while the game is paused.
 */
#include "table/powerHintLine.h"

#include <cmath>

#include "gfx/Renderer.h"
#include "table/tableKeys.h"

void powerHintLine::setVisible(bool flag) {
  visible = flag;
  // On the device only the flag changes; the pointer is left as it is.
  if (table::onDevice()) return;
  if (flag) {
    mouse_.hide();
  } else {
    mouse_.show();
  }
}

powerHintLine::Look powerHintLine::lookFor(double d) {
  core::ARGB color = kGood;
  if (d < 5) {
    color = kWeak;
  } else if (d > 100) {
    color = kFull;
    d = 100;
  }
  // The radii always add up to 20: a 50 pixel drag gives 7.5 and 12.5, and from 100 on they stay 5
  // and 15.
  return {color, 10 - d / 20, 10 + d / 20};
}

void powerHintLine::draw(gfx::Renderer& r) {
  if (table::gamePaused()) return;
  const double d = std::hypot(hintPoint2.x - hintPoint1.x, hintPoint2.y - hintPoint1.y);
  const Look look = lookFor(d);
  gfx::Path line;
  line.moveTo(hintPoint1.x, hintPoint1.y);
  line.lineTo(hintPoint2.x, hintPoint2.y);
  r.strokePath(line, 3, look.color);
  gfx::Path circles;
  circles.circle(hintPoint1.x, hintPoint1.y, look.startRadius);
  circles.circle(hintPoint2.x, hintPoint2.y, look.endRadius);
  r.fillPath(circles, look.color, {}, true);  // even-odd: an overlap stays open
  r.strokePath(circles, 1, look.color);
  fw::Group::draw(r);
}
