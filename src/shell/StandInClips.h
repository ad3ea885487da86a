#pragma once
// Clips drawn in code, standing in for the clips of the menu movie until it
// exists: the maker's logo animation and the web custom pointer.
#include <memory>

#include "gfx/Text.h"
#include "shell/TimelineClip.h"

namespace rt {
class Shape;
class TextField;
}  // namespace rt

// The maker's logo: a ball rolls in and the name fades in under it, then it
// holds. Drawn about its own centre, about 300 x 140 pixels.
class MakerLogoClip : public TimelineClip {
 public:
  static constexpr int kFrames = 120;
  explicit MakerLogoClip(gfx::TextRenderer& text);

 protected:
  void showFrame(int frame) override;

 private:
  std::shared_ptr<rt::Shape> hitArea_, ball_;
  std::shared_ptr<rt::TextField> name_;
};

// The custom pointer: frame 1 the arrow, frame 2 the arrow with a hover ring.
// Its tip is its origin.
class PointerClip : public TimelineClip {
 public:
  PointerClip();

 protected:
  void showFrame(int frame) override;

 private:
  std::shared_ptr<rt::Shape> arrow_, ring_;
};
