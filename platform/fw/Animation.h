#pragma once
// A named frame animation: a list of sheet frames shown one after another,
// each for `delay` seconds. The delay may be rewritten at any time (the rolling
// balls set it every frame); an infinite delay holds the current entry.
#include <string>
#include <vector>

namespace fw {

struct Animation {
  std::string name;
  std::vector<int> frames;
  double delay = 0;  // seconds per entry; <= 0 advances one entry per update
  bool loop = true;
};

// The playing side of a sprite's animations, kept apart so it can be tested
// without a picture.
class AnimationPlayer {
 public:
  void add(Animation a);
  Animation* find(const std::string& name);
  // Starts `name` from its first entry, unless it is already running and
  // `force` is false. An unknown name is ignored.
  void play(const std::string& name, bool force = false);
  // Stops where it is; the shown frame stays. The next play() starts over.
  void halt();
  // Advances by `elapsed`; returns the frame to show, or -1 when nothing plays.
  int advance(double elapsed);

  const Animation* current() const { return current_; }
  bool finished() const { return finished_; }
  int entry() const { return entry_; }
  int frame() const;

 private:
  std::vector<Animation> anims_;
  Animation* current_ = nullptr;
  int entry_ = 0;
  double timer_ = 0;
  bool finished_ = false;
};

}  // namespace fw
