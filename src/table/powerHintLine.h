#pragma once
// The web drag gauge: a line from the press point to the pointer with a circle
// at each end, white below 5 pixels, green up to 100, red beyond.
#include <memory>

#include "core/Geometry.h"
#include "fw/Group.h"
#include "fw/Input.h"

class powerHintLine : public fw::Group {
 public:
  static constexpr core::ARGB kWeak = 0xFFFFFFFF, kGood = 0xFF778900, kFull = 0xFFFF0000;

  explicit powerHintLine(fw::Mouse& mouse) : mouse_(mouse) {}

  core::Vec2 hintPoint1, hintPoint2;

  // In the web edition the framework pointer is hidden while the line shows.
  void setVisible(bool flag = true);
  void draw(gfx::Renderer& r) override;

  // The colour and the two circles' radii for a drag of `d` pixels.
  struct Look {
    core::ARGB color;
    double startRadius, endRadius;
  };
  static Look lookFor(double d);

 private:
  fw::Mouse& mouse_;
};
using powerHintLinePtr = std::shared_ptr<powerHintLine>;
