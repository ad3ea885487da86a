/*
 * Keeps a tree of drawable objects and walks it for matrices, pointer hits, events, frame steps
 * and drawing. A container shares ownership of its children, while the link up is a plain pointer
 * that adding, removing and destroying a container keep in step. Drawing and picking go down from
 * parent to child and hand on the matrix product so far; children are drawn first to last and
 * picked last to first, so the pointer finds what lies on top. Listeners and frame work may change
 * the tree in mid-walk, so those walks run on copies.
 */
#include "rt/DisplayObject.h"

#include <algorithm>

#include "core/Log.h"
#include "rt/FilterRenderer.h"
#include "rt/Stage.h"

namespace rt {

namespace {
// An object scaled to nothing covers no point; its matrix has no inverse, and
// the identity Mat2D::inverse() falls back to would put it at the stage origin.
bool flattened(const core::Mat2D& m) { return m.a * m.d - m.b * m.c == 0; }
}  // namespace

DisplayObject::~DisplayObject() = default;

// Walks to the root on each call, so nothing needs updating when a subtree moves; null when the
// root is not a Stage.
Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

// Applied right to left: scale, then rotate, then move. With x = 10, scaleX = 2 and no rotation,
// the own point (3, 0) lands at 16 in the parent.
core::Mat2D DisplayObject::localMatrix() const {
  return core::Mat2D::translation(x, y) * core::Mat2D::rotation(core::degToRad(rotation)) *
         core::Mat2D::scaling(scaleX, scaleY);
}

core::Mat2D DisplayObject::globalMatrix() const {
  core::Mat2D m = localMatrix();
  // Each ancestor multiplies from the left, the root's own matrix included.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

core::Vec2 DisplayObject::globalToLocal(core::Vec2 stagePoint) const {
  return globalMatrix().inverse().apply(stagePoint);
}

core::ColorTransform DisplayObject::ownColor() const {
  core::ColorTransform ct = colorTransform;
  // Multiplier and offset are both scaled, or an alpha offset would keep a faded object visible: 1
  // and 0.2 at alpha 0.5 become 0.5 and 0.1.
  ct.aMul *= float(alpha);
  ct.aOff *= float(alpha);
  return ct;
}

void DisplayObject::addEventListener(EventType type, const std::string& key, Listener fn) {
  for (auto& e : listeners_) {
    if (e.type == type && e.key == key) {
      e.fn = std::move(fn);  // keeps its place in the calling order
      return;
    }
  }
  listeners_.push_back({type, key, std::move(fn)});
}

void DisplayObject::removeEventListener(EventType type, const std::string& key) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.type == type && e.key == key; });
}

bool DisplayObject::hasEventListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void DisplayObject::dispatchEvent(Event e) {
  // Listeners may add or remove listeners, or drop this object from the tree:
  // run a snapshot and keep the object alive meanwhile.
  auto keepAlive = weak_from_this().lock();
  // A listener removed during the round still runs in it, and one added waits for the next event.
  std::vector<Listener> batch;
  for (const auto& entry : listeners_)
    if (entry.type == e.type) batch.push_back(entry.fn);
  // Set only when null, so the target chosen by bubbleEvent survives on every ancestor.
  if (!e.target) e.target = this;
  e.currentTarget = this;
  for (auto& fn : batch) fn(e);
}

void DisplayObject::bubbleEvent(Event e) {
  // The target and every ancestor, innermost first, each kept alive.
  std::vector<DisplayObjectPtr> chain;
  // Kept beside the owning pointers because lock() gives null for an object no shared_ptr owns;
  // such an object still gets the event. The path is fixed before the first listener runs, so
  // moving objects in a listener does not change who hears it.
  std::vector<DisplayObject*> raw;
  for (DisplayObject* o = this; o; o = o->parent_) {
    raw.push_back(o);
    chain.push_back(o->weak_from_this().lock());
  }
  e.target = this;
  for (auto* o : raw) o->dispatchEvent(e);
}

void DisplayObject::render(gfx::Renderer& r, const core::Mat2D& parentMatrix, const core::ColorTransform& parentColor) {
  if (!visible || alpha <= 0) return;
  renderAt(r, parentMatrix * localMatrix(), parentColor * ownColor());
}

void DisplayObject::renderAt(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  if (filters.empty()) {
    renderContent(r, m, ct);
    return;
  }
  // The filters need the covered area on the target to size their offscreen work, so a filtered
  // object with empty bounds draws nothing.
  const core::Rect bounds = transformRect(m, localBounds());
  if (bounds.empty()) return;
  if (!filterRenderer_) filterRenderer_ = std::make_shared<FilterRenderer>();
  filterRenderer_->render(r, filters, bounds, [&](const core::Mat2D& toTarget) { renderContent(r, toTarget * m, ct); });
}

// pick rejects an object with mouseEnabled off, so the flag is raised for the test and put back
// after. Descendants keep their own flags.
bool DisplayObject::hitTestPoint(core::Vec2 stagePoint) {
  const bool was = mouseEnabled;
  mouseEnabled = true;
  const bool hit = pick(stagePoint, parent_ ? parent_->globalMatrix() : core::Mat2D{}) != nullptr;
  mouseEnabled = was;
  return hit;
}

DisplayObject* DisplayObject::pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) {
  if (!visible || !mouseEnabled) return nullptr;
  const core::Mat2D m = parentMatrix * localMatrix();
  if (flattened(m)) return nullptr;
  return hitTestLocal(m.inverse().apply(stagePoint)) ? this : nullptr;
}

// ---------------------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children held elsewhere outlive the container and would be left pointing at a dead parent.
  for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(const DisplayObjectPtr& child) { addChildAt(child, children_.size()); }

void DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, size_t index) {
  if (!child) return;
  // A child that contains this container is one of its ancestors. Adding it would close a ring:
  // walks up the parents would not end and the shared pointers would keep each other alive.
  if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                              static_cast<DisplayObjectContainer*>(child.get())->contains(this))) {
    core::trace("rt: refusing to add a display object inside itself");
    return;
  }
  DisplayObjectPtr keep = child;  // the old parent may hold the last reference
  // Taken out before the index is applied, so the index counts the list without the child: moving
  // A to 2 in A, B, C gives B, C, A. The erase relies on parent_ being set exactly while the child
  // is in children_.
  if (keep->parent_ == this) {
    auto it = std::find(children_.begin(), children_.end(), keep);
    children_.erase(it);
  } else if (keep->parent_) {
    keep->parent_->removeChild(keep);
  }
  // Any index past the end means the top; addChild relies on this when it moves a child already
  // here.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), keep);
  keep->parent_ = this;
}

void DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
  if (!child || child->parent_ != this) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void DisplayObjectContainer::removeChildByName(const std::string& n) {
  if (auto c = getChildByName(n)) removeChild(c);
}

// With duplicate names the lowest child wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& n) const {
  for (const auto& c : children_)
    if (c->name == n) return c;
  return nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildByPath(const std::string& dottedPath) const {
  const DisplayObjectContainer* at = this;
  DisplayObjectPtr found;
  size_t start = 0;
  // For "menuSubBack.BackBtn" the first dot is at 11, so the first round finds "menuSubBack" and
  // the next searches it from 12. A name before a dot that belongs to something other than a
  // container ends the loop with null.
  while (at) {
    const size_t dot = dottedPath.find('.', start);
    found = at->getChildByName(dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (!found || dot == std::string::npos) return found;
    at = dynamic_cast<const DisplayObjectContainer*>(found.get());
    start = dot + 1;
  }
  return nullptr;
}

// Breadth first: a whole level is tested before the next, so a near match beats a deeper one. The
// container itself is not tested.
DisplayObjectPtr DisplayObjectContainer::findDescendant(const std::string& n) const {
  std::vector<const DisplayObjectContainer*> level{this};
  while (!level.empty()) {
    std::vector<const DisplayObjectContainer*> next;
    for (const auto* c : level) {
      for (const auto& child : c->children_) {
        if (child->name == n) return child;
        if (auto* sub = dynamic_cast<const DisplayObjectContainer*>(child.get())) next.push_back(sub);
      }
    }
    level.swap(next);
  }
  return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* d) const {
  for (; d; d = d->parent()) {
    if (d == this) return true;
  }
  return false;
}

namespace {
core::Rect unite(const core::Rect& a, const core::Rect& b) {
  // An empty rectangle must not count as a point, or its origin at 0, 0 would stretch a box at 50,
  // 50 back to the corner.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

core::Rect transformRect(const core::Mat2D& m, const core::Rect& r) {
  if (r.empty()) return {};
  const core::Vec2 pts[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                             m.apply({r.x + r.w, r.y + r.h})};
  // All four corners are needed because rotation can make any of them the outermost: a unit square
  // turned by 45 degrees gives a box about 1.41 wide.
  double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const auto& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

core::Rect DisplayObjectContainer::localBounds() const {
  core::Rect b = ownBounds();
  for (const auto& c : children_) {
    // Only the visible flag leaves a child out; one at alpha 0 still counts, and clipRect does not
    // narrow the result.
    if (!c->visible) continue;
    b = unite(b, transformRect(c->localMatrix(), c->localBounds()));
  }
  return b;
}

DisplayObject* DisplayObjectContainer::hitTest(core::Vec2 stagePoint) {
  const core::Mat2D parentM = parent() ? parent()->globalMatrix() : core::Mat2D{};
  return pick(stagePoint, parentM);
}

DisplayObject* DisplayObjectContainer::pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) {
  if (!visible || !mouseEnabled) return nullptr;
  const core::Mat2D m = parentMatrix * localMatrix();
  if (flattened(m)) return nullptr;  // nor can anything inside it be hit
  if (!clipRect.empty()) {
    const core::Vec2 local = m.inverse().apply(stagePoint);
    if (!clipRect.contains(local.x, local.y)) return nullptr;
  }
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    // With mouseChildren off the children still give the container its hit area, but the hit is
    // reported as the container.
    if (DisplayObject* hit = (*it)->pick(stagePoint, m)) return mouseChildren ? hit : this;
  }
  return hitTestLocal(m.inverse().apply(stagePoint)) ? this : nullptr;
}

void DisplayObjectContainer::enterFrame() {
  // Frame work may add or remove children: step a snapshot. A step of this
  // container from inside its own step takes a copy of its own.
  if (inStep_) {
    const auto snapshot = children_;
    for (const auto& c : snapshot) c->enterFrame();
    return;
  }
  // The snapshot is ours: a child's frame work may drop the last hold on us.
  const auto keepAlive = weak_from_this().lock();
  // Clears the snapshot and flag even if a child's step throws. Declared after keepAlive, it is
  // destroyed first, so the container still exists when the destructor touches it.
  struct Step {
    DisplayObjectContainer& c;
    explicit Step(DisplayObjectContainer& container) : c(container) { c.inStep_ = true; }
    ~Step() {
      c.stepping_.clear();  // keeps the capacity, lets the children go
      c.inStep_ = false;
    }
  } step(*this);
  // A child removed by an earlier sibling's step still gets its step this frame; one added waits
  // for the next.
  stepping_.assign(children_.begin(), children_.end());
  for (const auto& c : stepping_) c->enterFrame();
}

void DisplayObjectContainer::render(gfx::Renderer& r, const core::Mat2D& parentMatrix,
                                    const core::ColorTransform& parentColor) {
  DisplayObject::render(r, parentMatrix, parentColor);
}

void DisplayObjectContainer::renderContent(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  const core::Rect outer = r.clip();
  if (!clipRect.empty()) {
    // The clip is the bounding box on the target, so a rotated clipRect cuts to its upright box.
    const core::Rect inner = transformRect(m, clipRect);
    const core::Rect both = outer.empty() ? inner : core::intersect(outer, inner);
    // An empty clip means no clipping, so setting this one would show everything instead of
    // nothing.
    if (both.empty()) return;
    r.setClip(both);
  }
  draw(r, m, ct);
  const auto snapshot = children_;
  for (const auto& c : snapshot) c->render(r, m, ct);
  if (!clipRect.empty()) r.setClip(outer);
}

}  // namespace rt
