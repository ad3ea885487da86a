#pragma once
// The web edition's right-click menu, drawn by the runtime: a box of text
// items shown at the pointer. A click on an item closes the menu and runs the
// item's callback between frames (through the main queue); a press anywhere
// else closes it and goes no further. The stage opens it (Stage::setContextMenu).
#include <functional>
#include <string>
#include <vector>

#include "core/MainQueue.h"
#include "gfx/Text.h"
#include "rt/DisplayObject.h"

namespace rt {

class ContextMenu : public DisplayObjectContainer {
 public:
  // Both must outlive the menu; without a text renderer items lay out empty.
  ContextMenu(gfx::TextRenderer* text, core::MainQueue& queue);

  void addItem(const std::string& text, std::function<void()> callback);
  void clearItems();
  size_t itemCount() const { return items_.size(); }

  // Opens with its top-left corner at the point, kept inside a stage of the
  // given size, on top of everything in `parent`.
  void showAt(DisplayObjectContainer& parent, core::Vec2 point, double stageWidth, double stageHeight);
  void hide();
  bool isOpen() const { return parent() != nullptr; }

  double menuWidth() const { return width_; }
  double menuHeight() const { return rowHeight * double(items_.size()) + 2 * kPadding; }

  static constexpr double rowHeight = 22;
  static constexpr double kPadding = 3;
  static constexpr double kMinWidth = 150;
  gfx::TextStyle itemStyle;  // set before adding items

 private:
  void layout();
  struct Item {
    std::string text;
    std::function<void()> callback;
    ContainerPtr row;
  };
  gfx::TextRenderer* text_;
  core::MainQueue* queue_;
  std::vector<Item> items_;
  DisplayObjectPtr background_;
  double width_ = kMinWidth;
};

}  // namespace rt
