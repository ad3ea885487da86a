#pragma once
// The framework's view of the mouse and keyboard: state per frame, with the
// "went down / is down / went up" triple the game polls in update.
#include <set>
#include <string>

namespace fw {

class Mouse {
 public:
  // Position in canvas pixels; on the device it follows the last touch.
  double x = 0, y = 0;
  // False until the pointer first moves over the window: x and y are not
  // where any pointer is yet (a drawn pointer waits rather than sit at 0,0).
  bool arrived() const { return arrived_; }
  // The pointer is over the window: it has arrived and not left since (a
  // drawn pointer hides while the real one is elsewhere).
  bool over() const { return over_; }

  bool pressed() const { return down_; }
  bool justPressed() const { return justPressed_; }
  bool justReleased() const { return justReleased_; }

  // The framework's own pointer (a small arrow drawn on the canvas).
  void show() {
    shown_ = true;
    takenOver_ = true;
  }
  void hide() {
    shown_ = false;
    takenOver_ = true;
  }
  bool shown() const { return shown_; }
  // Once the game shows or hides the framework pointer it manages the pointer
  // itself, and the system cursor is hidden for the rest of the run.
  bool systemCursorHidden() const { return takenOver_; }

  // Fed by the frame loop.
  void beginFrame() { justPressed_ = justReleased_ = false; }
  void moveTo(double px, double py) {
    x = px;
    y = py;
    arrived_ = over_ = true;
  }
  void leave() { over_ = false; }
  void press() {
    down_ = true;
    justPressed_ = true;
  }
  void release() {
    if (!down_ && !justPressed_) return;  // a release without a press (focus came back mid-drag)
    down_ = false;
    justReleased_ = true;
  }

 private:
  bool down_ = false, justPressed_ = false, justReleased_ = false;
  bool shown_ = false, takenOver_ = false;
  bool arrived_ = false, over_ = false;
};

// Keys by name: "P", "SPACE", "ESCAPE", "A".."Z", "0".."9", "LEFT", ...
class Keys {
 public:
  bool pressed(const std::string& k) const { return down_.count(k) > 0; }
  bool justPressed(const std::string& k) const { return justPressed_.count(k) > 0; }
  bool justReleased(const std::string& k) const { return justReleased_.count(k) > 0; }

  void beginFrame() {
    justPressed_.clear();
    justReleased_.clear();
  }
  void press(const std::string& k) {
    if (down_.insert(k).second) justPressed_.insert(k);  // key repeat is not a new press
  }
  void release(const std::string& k) {
    if (down_.erase(k)) justReleased_.insert(k);
  }
  void releaseAll() {
    for (const auto& k : down_) justReleased_.insert(k);
    down_.clear();
  }

 private:
  std::set<std::string> down_, justPressed_, justReleased_;
};

}  // namespace fw
