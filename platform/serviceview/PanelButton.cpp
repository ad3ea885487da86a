/*
 * Draws a button as a plate with either a centred label or a cross, and runs a stored action on
 * click. The constructor sets up the parts and paints once; after that, rolling over or out flips
 * hovered_ and repaints the plate, leaving the label alone. ownBounds() and paint() each work out
 * the shape from the look and size, so a change to the shape belongs in both.
 */
#include "serviceview/PanelButton.h"

#include <algorithm>
#include <cmath>

#include "serviceview/Style.h"

namespace serviceview {

std::shared_ptr<PanelButton> PanelButton::make(gfx::TextRenderer& text, const std::string& label, double width,
                                               double height, Look look, std::function<void()> action) {
  return std::make_shared<PanelButton>(text, label, width, height, look, std::move(action));
}

PanelButton::PanelButton(gfx::TextRenderer& text, const std::string& label, double width, double height, Look look,
                         std::function<void()> action)
    : look_(look), width_(width), height_(height), action_(std::move(action)) {
  mouseChildren = false;  // the plate, label and cross are one target
  plate_ = std::make_shared<rt::Shape>();
  addChild(plate_);
  // A Close button ignores the label text and leaves label_ null.
  if (look_ != Look::Close) {
    const core::RGB ink = look_ == Look::Primary ? palette::kCream : palette::kInk;
    label_ = makeLabel(text, label, textStyle(kTextSize, ink));
    label_->x = std::round((width_ - label_->width()) / 2);
    label_->y = std::round((height_ - label_->height()) / 2);
    addChild(label_);
  }
  paint();
  addEventListener(rt::EventType::RollOver, "look", [this](const rt::Event&) {
    hovered_ = true;
    paint();
  });
  addEventListener(rt::EventType::RollOut, "look", [this](const rt::Event&) {
    hovered_ = false;
    paint();
  });
  addEventListener(rt::EventType::Click, "action", [this](const rt::Event&) {
    // Calling an empty std::function would throw, so a button without an action ignores the click.
    if (action_) action_();
  });
}

core::Rect PanelButton::ownBounds() const {
  if (look_ == Look::Close) {
    // Made 30 by 20, a Close button covers 20 by 20 from its top left corner.
    const double d = std::min(width_, height_);
    return {0, 0, d, d};
  }
  return {0, 0, width_, height_};
}

void PanelButton::paint() {
  // Without this each repaint would add another fill on top of the last.
  plate_->clear();
  switch (look_) {
    case Look::Primary:
      plate_->fill(roundedRect(0, 0, width_, height_, height_ / 2),
                   hovered_ ? palette::kPrimaryHover : palette::kPrimary);
      break;
    case Look::Secondary:
      plate_->fill(roundedRect(0, 0, width_, height_, height_ / 2),
                   hovered_ ? palette::kSecondaryHover : palette::kSecondary);
      break;
    case Look::Close: {
      const double d = std::min(width_, height_), r = d / 2;
      gfx::Path disc;
      disc.circle(r, r, r, 48);
      plate_->fill(disc, hovered_ ? 0xE6FFFFFF : 0xB3FFFFFF);
      gfx::Path cross;
      const double arm = d * 0.2;
      cross.moveTo(r - arm, r - arm);
      cross.lineTo(r + arm, r + arm);
      cross.moveTo(r + arm, r - arm);
      cross.lineTo(r - arm, r + arm);
      plate_->stroke(cross, std::max(2.0, d / 12), 0xFF000000 | palette::kInk);
      break;
    }
  }
}

}  // namespace serviceview
