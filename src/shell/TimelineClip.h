#pragma once
// A display clip with a numbered timeline (frames from 1) that advances one
// frame per game frame while playing: what the logo state needs of an embedded
// movie clip. The stand-in clips below draw their frames in code until the
// menu movie's clips can be loaded.
#include <functional>

#include "rt/DisplayObject.h"

class TimelineClip : public rt::DisplayObjectContainer {
 public:
  explicit TimelineClip(int totalFrames);

  int currentFrame() const { return frame_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);

  // Moves on one frame while playing (a clip stops by itself on its last frame).
  void enterFrame() override;

 protected:
  // Shows the given frame; called on every frame change.
  virtual void showFrame(int frame) {}

 private:
  void setFrame(int frame);
  int total_;
  int frame_ = 1;
  bool playing_ = true;
};
