#pragma once
// A rounded push button of the service views: a label (or a close cross) on a
// plate that lightens under the pointer. A click (press and release on it)
// runs its action.
#include <functional>
#include <memory>
#include <string>

#include "gfx/Text.h"
#include "rt/DisplayObject.h"
#include "rt/Shape.h"
#include "rt/TextField.h"

namespace serviceview {

class PanelButton : public rt::DisplayObjectContainer {
 public:
  enum class Look { Primary, Secondary, Close };

  // Width and height in the button's own pixels; a Close button is round and
  // uses the smaller of the two as its diameter.
  static std::shared_ptr<PanelButton> make(gfx::TextRenderer& text, const std::string& label, double width,
                                           double height, Look look, std::function<void()> action);

  bool hovered() const { return hovered_; }
  core::Rect ownBounds() const override;

  PanelButton(gfx::TextRenderer& text, const std::string& label, double width, double height, Look look,
              std::function<void()> action);

 private:
  void paint();

  Look look_;
  double width_, height_;
  bool hovered_ = false;
  std::function<void()> action_;
  std::shared_ptr<rt::Shape> plate_;
  std::shared_ptr<rt::TextField> label_;
};

}  // namespace serviceview
