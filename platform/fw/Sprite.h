#pragma once
// A picture on the canvas: a whole texture, one frame of a sheet, or a solid
// rectangle; moved, turned about its origin, scaled, faded, tinted and blended.
#include <string>

#include "core/Geometry.h"
#include "fw/Animation.h"
#include "fw/Basic.h"
#include "gfx/Renderer.h"

namespace fw {

class Sprite : public Basic {
 public:
  Sprite() = default;
  Sprite(double x, double y, gfx::TexturePtr texture = nullptr);

  double x = 0, y = 0;
  double width = 0, height = 0;  // the frame's size; set by loadGraphic/makeGraphic
  core::Vec2 origin;             // pivot for angle and scale, in frame pixels (may lie outside)
  double angle = 0;              // degrees, clockwise on screen
  core::Vec2 scale{1, 1};
  double alpha = 1;
  gfx::Blend blend = gfx::Blend::Normal;
  bool antialiasing = false;      // smooth filtering when scaled or turned
  core::Vec2 velocity;            // px/s, applied by update()
  core::ARGB color = 0xFFFFFFFF;  // channel multiplier (the alpha byte is ignored; use `alpha`)

  // Uses `texture`; when `animated`, cuts it into frameW x frameH frames in
  // reading order (frameW 0 = the picture's height, square frames; frameH 0 =
  // the picture's height). The origin moves to the frame's centre.
  Sprite& loadGraphic(gfx::TexturePtr texture, bool animated = false, int frameW = 0, int frameH = 0);
  // A solid w x h rectangle of one colour instead of a picture.
  Sprite& makeGraphic(int w, int h, core::ARGB fill);

  int frameCount() const { return frames_; }
  int frame() const { return frame_; }
  void setFrame(int f);  // clamped to the sheet
  const gfx::TexturePtr& texture() const { return texture_; }
  core::ARGB fillColor() const { return fill_; }

  void addAnimation(const std::string& name, std::vector<int> frames, double fps = 0, bool loop = true);
  void play(const std::string& name, bool force = false);
  void halt() { anims_.halt(); }
  Animation* getAnimationByName(const std::string& name) { return anims_.find(name); }
  const Animation* currentAnimation() const { return anims_.current(); }
  bool finished() const { return anims_.finished(); }

  // Shown and hidden on alternate frames for `seconds`, then shown.
  void flicker(double seconds);
  bool flickering() const { return flickerLeft_ > 0; }

  // Canvas-space transform of the frame's pixel space.
  core::Mat2D matrix() const;
  bool overlapsPoint(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }

  void update(Frame& frame) override;
  void draw(gfx::Renderer& r) override;

 protected:
  core::Rect frameRect() const;
  core::ColorTransform colorTransform() const;

 private:
  gfx::TexturePtr texture_;
  core::ARGB fill_ = 0;
  bool solid_ = false;
  int frameW_ = 0, frameH_ = 0, columns_ = 1, frames_ = 0, frame_ = 0;
  AnimationPlayer anims_;
  double flickerLeft_ = 0;
  bool flickerShown_ = true;
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace fw
