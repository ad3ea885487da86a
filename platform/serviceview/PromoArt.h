#pragma once
// Our studio's own promotion, filling a card of any size: a felt-green
// backdrop with slowly drifting soft lights, a few pool balls and the
// headline. Both in-house advert cards are built on it. Only the lights move.
// Nothing is drawn into a render target: the headline's shadow is a picture
// made on the CPU, so the card's first frame binds no target of its own.
#include <memory>
#include <vector>

#include "rt/Bitmap.h"
#include "rt/DisplayObject.h"
#include "serviceview/Kit.h"

namespace serviceview {

inline constexpr const char* kPromoHeadline = "Vantrel \xE2\x80\x94 a pool game";  // with an em dash

class PromoArt : public rt::DisplayObjectContainer {
 public:
  // `scale` enlarges the text and balls (whole numbers keep the pixel font crisp).
  PromoArt(Kit& kit, double width, double height, double scale);

  // Moves the soft lights to where they are `frame` frames in.
  void animate(long frame);
  // Where the headline block ends, for what goes under it.
  double headlineBottom() const { return headlineBottom_; }

 private:
  struct Light {
    std::shared_ptr<rt::Bitmap> picture;
    double homeX, homeY, radius, reachX, reachY, speed, phase;
  };

  double headlineBottom_ = 0;
  std::vector<Light> lights_;
};

}  // namespace serviceview
