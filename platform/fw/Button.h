#pragma once
// A clickable picture with a normal and a hover look.
//
// Rules (see docs/framework.md):
// - A click fires on the release of a press that began on the button, when
//   the pointer is still over it at the release.
// - over fires once when the pointer comes onto the button, out once when it
//   leaves.
// - The button reacts only when it is live: it exists, is active and was drawn
//   since its last update. So a button inside a hidden, killed or inactive
//   group, or a hidden button, takes no pointer input; it keeps its hover state
//   and catches up (over/out) once it is live again.
// - "Since its last update" counts a display frame's steps as one: a long
//   frame that runs several steps before its draw keeps a drawn button live
//   in all of them, unless it is hidden meanwhile.
// - While the framework's global pause is on, only pause-proof buttons react.
#include <functional>

#include "fw/Sprite.h"

namespace fw {

class Button : public Basic {
 public:
  using Callback = std::function<void()>;
  Button(double x, double y, SpritePtr normal, SpritePtr hover = nullptr, Callback onClick = nullptr);

  double x = 0, y = 0;
  SpritePtr normal, hover;
  Callback onClick, onOver, onOut;
  bool pauseProof = false;

  double width() const { return normal ? normal->width : 0; }
  double height() const { return normal ? normal->height : 0; }
  bool overlapsPoint(double px, double py) const { return px >= x && py >= y && px < x + width() && py < y + height(); }
  bool hovered() const { return over_; }

  void update(Frame& frame) override;
  void draw(gfx::Renderer& r) override;

  // The pointer handling alone; the frame loop calls it on pause-proof buttons
  // while the global pause is on (then `update` is not called).
  void handlePointer(const Frame& frame);

 private:
  unsigned drawn_ = 0, drawnSeen_ = 0;
  bool shown_ = false, over_ = false, armed_ = false;
};
using ButtonPtr = std::shared_ptr<Button>;

}  // namespace fw
