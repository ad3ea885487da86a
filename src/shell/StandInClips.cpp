/*
 * Builds two clips from shapes and text, and poses them by frame number. Each constructor makes
 * the children and then shows frame 1; after that the timeline base calls showFrame, which works
 * out the pose from the frame alone, so jumping to a frame gives the same picture as playing up to
 * it.
 */
#include "shell/StandInClips.h"

#include <algorithm>
#include <cmath>

#include "rt/Shape.h"
#include "rt/TextField.h"

namespace {

double easeOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t);
}

}  // namespace

MakerLogoClip::MakerLogoClip(gfx::TextRenderer& text) : TimelineClip(kFrames) {
  // An almost invisible plate, so that the whole logo takes clicks, not only its ink.
  hitArea_ = std::make_shared<rt::Shape>();
  gfx::Path plate;
  plate.rect(-150, -70, 300, 140);
  hitArea_->fill(plate, 0x01000000);
  addChild(hitArea_);

  ball_ = std::make_shared<rt::Shape>();
  gfx::Path outer, inner;
  outer.circle(0, 0, 30);
  inner.circle(0, 0, 13);
  ball_->fill(outer, 0xFF101010);
  ball_->fill(inner, 0xFFF4F0E0);
  ball_->mouseEnabled = false;
  addChild(ball_);

  name_ = std::make_shared<rt::TextField>(text);
  gfx::TextStyle style;
  style.size = 24;
  style.color = 0xFFE8D8A0;
  name_->setDefaultFormat(style);
  name_->setText("VANTREL GAMES");
  // Centres the name, so the format and text must be set before the width is read.
  name_->x = -name_->width() / 2;
  name_->y = 38;
  addChild(name_);
  // The base constructor cannot reach this override, so the first pose is set here, once the
  // children exist.
  showFrame(1);
}

void MakerLogoClip::showFrame(int frame) {
  // Frames 1-40: the ball rolls in from the left; 30-70: the name fades in.
  const double roll = easeOut((frame - 1) / 39.0);
  // Frame 1 gives x -200 and one full turn back; frame 40 and later give 0 for both.
  ball_->x = -200 * (1 - roll);
  ball_->y = -10;
  ball_->rotation = -360 * (1 - roll);
  ball_->alpha = std::min(1.0, frame / 10.0);
  // The clamp in easeOut keeps the name invisible up to frame 30; frame 50 gives 0.75.
  name_->alpha = easeOut((frame - 30) / 40.0);
}

PointerClip::PointerClip() : TimelineClip(2) {
  arrow_ = std::make_shared<rt::Shape>();
  gfx::Path a;
  a.moveTo(0, 0);
  a.lineTo(0, 16);
  a.lineTo(4, 12);
  a.lineTo(7, 19);
  a.lineTo(10, 18);
  a.lineTo(7, 11);
  a.lineTo(12, 11);
  a.close();
  arrow_->fill(a, 0xFFFFFFFF);
  arrow_->stroke(a, 1, 0xFF000000);
  ring_ = std::make_shared<rt::Shape>();
  gfx::Path r;
  r.circle(0, 0, 7);
  ring_->stroke(r, 2, 0xFFFFD800);
  addChild(ring_);
  addChild(arrow_);
  mouseEnabled = false;
  mouseChildren = false;
  // Clips start out playing, which would move on to the ring frame by itself.
  gotoAndStop(1);
}

void PointerClip::showFrame(int frame) { ring_->visible = frame == 2; }
