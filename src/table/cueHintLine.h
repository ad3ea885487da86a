#pragma once
// The aiming line from the cue ball's edge to the ghost ball's near edge: a
// solid 2-pixel bar whose pivot lies one radius before its left end.
#include <memory>

#include "fw/Sprite.h"
#include "gfx/Renderer.h"

class cueHintLine : public fw::Sprite {
 public:
  static constexpr core::ARGB kColor = 0xFFE9FF6D;
  // Both arguments are accepted and not used (the boards pass the cue ball and 640).
  cueHintLine(std::shared_ptr<fw::Basic> _pFromObj = nullptr, double _pLength = 0);

  double _width = 2, _height = 2;
  std::shared_ptr<fw::Basic> _fromObj;

  // `_pwidth` is the hint distance from the cue ball's centre to the first obstacle.
  void _setWidth(double _pwidth);
  void setFromObject(std::shared_ptr<fw::Basic> _pFromObj) { _fromObj = std::move(_pFromObj); }
  void setVisible(bool flag);
  void draw(gfx::Renderer& r) override;

  // The length of the bar last built (what was drawn).
  double drawnLength() const { return builtLength_; }

 private:
  // With antialiasing the bar is a texture with a clear one-pixel border, so
  // smooth filtering softens its edges at any angle like the cue's.
  void drawSmooth(gfx::Renderer& r);
  double builtLength_ = 0;
  gfx::TexturePtr smoothBar_;
  double smoothBarLength_ = 0;
};
using cueHintLinePtr = std::shared_ptr<cueHintLine>;
