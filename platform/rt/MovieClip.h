#pragma once
// A timeline of frames (numbered from 1) whose children the clip file places
// per frame. A playing clip advances one frame per enterFrame (once per game
// frame) and loops after its last frame; nested clips run on their own.
//
// The timeline only moves a child on frames where its keys say so, and never
// touches a property that code has changed since the timeline last set it:
// code that moves, fades or hides a child keeps it that way.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/ClipData.h"
#include "rt/DisplayObject.h"

namespace rt {

class MovieClip : public DisplayObjectContainer {
 public:
  // An empty one-frame clip (what an unknown symbol gives).
  MovieClip();
  // Made by ClipLibrary::create; `children` are the instances of
  // symbol->children, in order (null where one could not be made).
  MovieClip(std::shared_ptr<const ClipSymbol> symbol, std::vector<DisplayObjectPtr> children);

  const std::string& symbolName() const;
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }
  // The frame of a label, or 0 when the clip has no such label.
  int frameOfLabel(const std::string& label) const;
  // The label on or before the current frame ("" if none).
  std::string currentLabel() const;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // Frames outside 1..totalFrames are clamped; an unknown label is traced and ignored.
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();
  void prevFrame();

  // Runs `fn` each time the playhead enters `frame`, by stepping (also when a
  // playing one-frame clip steps onto itself) or by a goto to another frame.
  // Callbacks registered under the same key for the same frame replace each other.
  void addFrameCallback(int frame, std::function<void()> fn, const std::string& key = "");
  void addFrameCallback(const std::string& label, std::function<void()> fn, const std::string& key = "");
  void removeFrameCallbacks(int frame);

  // The object under the pointer for the clip when it has one: a child with
  // "hitArea" in the file, never drawn (set another in code if needed).
  DisplayObjectPtr hitArea;

  void enterFrame() override;

 protected:
  void renderContent(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
  DisplayObject* pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) override;

 private:
  struct TimelineChild {
    DisplayObjectPtr object;
    ChildPose applied;  // what the timeline last set
    bool appliedOnce = false;
    unsigned codeOwned = 0;  // bits of properties that code has taken over
  };
  void enter(int frame, bool jumped);
  void applyTimeline(bool jumped);
  void apply(TimelineChild& tc, const ChildPose& pose);
  void runCallbacks();
  std::function<void()> currentCallback(int frame, const std::string& key) const;

  std::shared_ptr<const ClipSymbol> symbol_;
  std::vector<TimelineChild> timeline_;
  int frame_ = 1;
  bool playing_ = true;
  int callbackDepth_ = 0;
  struct Callback {
    std::string key;
    std::function<void()> fn;
  };
  std::map<int, std::vector<Callback>> callbacks_;
};
using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
