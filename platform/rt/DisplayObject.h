#pragma once
// The display tree that lies above the framework's canvas: the game object
// (holding the canvas and the clip layer), the pointer clip and the tooltip.
// Objects are shared: the tree, the game code and tweens may all hold them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "gfx/Renderer.h"
#include "rt/Filters.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
class FilterRenderer;

enum class EventType { RollOver, RollOut, Click, MouseDown, MouseMove, MouseUp };

struct Event {
  EventType type;
  class DisplayObject* target = nullptr;         // deepest object hit
  class DisplayObject* currentTarget = nullptr;  // the object whose listener runs
  double stageX = 0, stageY = 0;
  bool touch = false;  // the pointer event came from a finger
};
using Listener = std::function<void(const Event&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();

  std::string name;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;  // rotation in degrees
  double alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;  // false: transparent to the pointer (children too)
  core::ColorTransform colorTransform;
  std::vector<Filter> filters;  // applied in order; filters.clear() removes them all

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;

  core::Mat2D localMatrix() const;
  core::Mat2D globalMatrix() const;  // to stage pixels
  core::Vec2 globalToLocal(core::Vec2 stagePoint) const;

  // Bounds in own coordinates; empty for an object that draws nothing.
  virtual core::Rect localBounds() const { return {}; }
  // Pointer hit in own coordinates (children are tested by the container).
  virtual bool hitTestLocal(core::Vec2 p) const { return localBounds().contains(p.x, p.y); }
  // Whether the object or any visible descendant covers a stage point, as
  // the pointer would see it but whatever this object's own mouseEnabled.
  bool hitTestPoint(core::Vec2 stagePoint);

  // Listeners are keyed: adding one again under the same key replaces it.
  void addEventListener(EventType type, const std::string& key, Listener fn);
  void removeEventListener(EventType type, const std::string& key);
  bool hasEventListener(EventType type) const;
  void dispatchEvent(Event e);
  // Dispatches on this object and then on each ancestor up to the root, with
  // this object as the target (how press, release and click travel).
  void bubbleEvent(Event e);

  // Advances one frame (clips step their timelines); containers recurse.
  virtual void enterFrame() {}

  // Draws the object with its parent's transform and colour already applied.
  virtual void render(gfx::Renderer& r, const core::Mat2D& parentMatrix, const core::ColorTransform& parentColor);
  // Draws the object (filters and children included) at exactly this matrix and
  // colour, ignoring its own position, alpha and visibility: how an object is
  // stamped into a bitmap.
  void renderAt(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct);

 protected:
  // Own drawing only, at the object's full matrix and colour.
  virtual void draw(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {}
  // Own drawing plus children, at the full matrix and colour (no filters).
  virtual void renderContent(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) { draw(r, m, ct); }
  // The deepest object of this subtree under a stage point, or null.
  virtual DisplayObject* pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix);
  // pick on another object (for subclasses testing objects outside the tree).
  static DisplayObject* pickIn(DisplayObject& o, core::Vec2 stagePoint, const core::Mat2D& parentMatrix) {
    return o.pick(stagePoint, parentMatrix);
  }
  // colorTransform with alpha folded in.
  core::ColorTransform ownColor() const;

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent_ = nullptr;
  struct Entry {
    EventType type;
    std::string key;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  std::shared_ptr<FilterRenderer> filterRenderer_;  // offscreen targets, made on first use
};
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
 public:
  ~DisplayObjectContainer() override;
  void addChild(const DisplayObjectPtr& child);                  // at the top (moves it there if present)
  void addChildAt(const DisplayObjectPtr& child, size_t index);  // 0 = lowest
  void removeChild(const DisplayObjectPtr& child);
  void removeChildByName(const std::string& n);
  DisplayObjectPtr getChildByName(const std::string& n) const;
  // Nested lookups: "menuSubBack.BackBtn" walks names level by level;
  // findDescendant searches the whole subtree, nearest levels first.
  DisplayObjectPtr getChildByPath(const std::string& dottedPath) const;
  DisplayObjectPtr findDescendant(const std::string& n) const;
  template <class T>
  std::shared_ptr<T> getChildAs(const std::string& n) const {
    return std::dynamic_pointer_cast<T>(getChildByName(n));
  }
  bool contains(const DisplayObject* d) const;  // self or descendant
  const std::vector<DisplayObjectPtr>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }

  bool mouseChildren = true;  // false: children are not hit separately
  // Children are drawn and hit only inside this rectangle of the container's
  // own coordinates (empty: anywhere).
  core::Rect clipRect;

  core::Rect localBounds() const override;  // own drawing and visible children
  // Own drawing only (containers with graphics of their own override it).
  virtual core::Rect ownBounds() const { return {}; }
  bool hitTestLocal(core::Vec2 p) const override { return ownBounds().contains(p.x, p.y); }
  // Deepest visible, pointer-enabled object under the point (stage pixels), or null.
  DisplayObject* hitTest(core::Vec2 stagePoint);
  void enterFrame() override;
  void render(gfx::Renderer& r, const core::Mat2D& parentMatrix, const core::ColorTransform& parentColor) override;

 protected:
  void renderContent(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) override;
  DisplayObject* pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) override;

 private:
  std::vector<DisplayObjectPtr> children_;
  // enterFrame's snapshot, kept so that stepping a frame allocates nothing.
  std::vector<DisplayObjectPtr> stepping_;
  bool inStep_ = false;
};
using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// The bounding box of a rectangle mapped through a matrix.
core::Rect transformRect(const core::Mat2D& m, const core::Rect& r);

}  // namespace rt
