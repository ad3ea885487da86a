#pragma once
// The root of the display tree, in window pixels. It turns raw pointer input
// into press/move/release events on itself and roll-over, roll-out and click
// events on the objects under the pointer.
#include "core/Input.h"
#include "rt/BitmapData.h"
#include "rt/DisplayObject.h"

namespace rt {

class ContextMenu;

class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  void resize(int w, int h);

  // Press/move/release listeners on the stage see every pointer event
  // (EventType::MouseDown / MouseMove / MouseUp with stage coordinates).
  void handlePointer(const core::PointerEvent& e);
  core::Vec2 pointer() const { return pointer_; }

  // Draws the whole tree into the renderer's current target.
  void renderAll(gfx::Renderer& r);

  // The whole display drawn 1:1 into a new opaque stage-size bitmap over
  // `fill`. Only draws: no frame step, no game update or render runs (the
  // canvas view shows the last finished canvas).
  BitmapDataPtr snapshot(gfx::Renderer& r, core::ARGB fill = 0xFFFF0000);

  // Steps the tree, then re-checks what lies under a pointer that stood still
  // while objects moved, appeared or went (roll-over/roll-out follow).
  void enterFrame() override;
  void refreshHover();

  // The menu a right press opens at the pointer (web edition); null = none.
  void setContextMenu(std::shared_ptr<ContextMenu> menu) { contextMenu_ = std::move(menu); }
  const std::shared_ptr<ContextMenu>& contextMenu() const { return contextMenu_; }

 private:
  void updateHover(DisplayObject* target);
  bool hoverChainIs(DisplayObject* target) const;
  DisplayObject* targetAt(core::Vec2 p);
  bool menuPointer(const core::PointerEvent& e);
  std::shared_ptr<ContextMenu> contextMenu_;
  bool swallowRelease_ = false;
  bool pointerSeen_ = false;
  bool touch_ = false;
  std::vector<std::weak_ptr<DisplayObject>> hoverChain_;  // innermost first
 private:
  int width_, height_;
  core::Vec2 pointer_;
  std::weak_ptr<DisplayObject> hovered_;
  std::weak_ptr<DisplayObject> pressed_;
};

}  // namespace rt
