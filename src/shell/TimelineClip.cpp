/*
 * Steps a clip through its frames, with every frame change clamped and passed to showFrame by
 * setFrame.
 */
#include "shell/TimelineClip.h"

#include <algorithm>

// At least one frame, so that the clamp range 1 to total_ is valid.
TimelineClip::TimelineClip(int totalFrames) : total_(std::max(1, totalFrames)) {}

void TimelineClip::setFrame(int frame) {
  frame_ = std::clamp(frame, 1, total_);
  showFrame(frame_);
}

void TimelineClip::gotoAndStop(int frame) {
  playing_ = false;
  setFrame(frame);
}

void TimelineClip::gotoAndPlay(int frame) {
  playing_ = true;
  setFrame(frame);
}

void TimelineClip::enterFrame() {
  if (playing_) {
    if (frame_ < total_) {
      setFrame(frame_ + 1);
    } else {
      playing_ = false;
    }
  }
  // Children keep running even when this clip has stopped.
  DisplayObjectContainer::enterFrame();
}
