#include "rt/Stage.h"

#include <algorithm>

#include "rt/ContextMenu.h"

namespace rt {

Stage::Stage(int width, int height) : width_(width), height_(height) { name = "stage"; }

void Stage::resize(int w, int h) {
  width_ = w;
  height_ = h;
}

DisplayObject* Stage::targetAt(core::Vec2 p) {
  DisplayObject* hit = hitTest(p);
  return hit ? hit : this;
}

// True when the chain under the pointer is the one hovered already, every
// link of it alive: then nothing rolls out or over.
bool Stage::hoverChainIs(DisplayObject* target) const {
  auto link = hoverChain_.begin();
  for (DisplayObject* o = target; o && o != this; o = o->parent(), ++link)
    if (link == hoverChain_.end() || link->lock().get() != o) return false;
  return link == hoverChain_.end();
}

void Stage::updateHover(DisplayObject* target) {
  // The pointer mostly rests on one chain from frame to frame: no event, no allocation.
  if (hoverChainIs(target)) return;
  // The chain under the pointer, innermost first; the stage itself takes no part.
  std::vector<DisplayObjectPtr> now;
  for (DisplayObject* o = target; o && o != this; o = o->parent()) {
    if (auto sp = o->weak_from_this().lock()) now.push_back(sp);
  }
  std::vector<DisplayObjectPtr> before;
  for (auto& w : hoverChain_)
    if (auto sp = w.lock()) before.push_back(sp);

  auto in = [](const std::vector<DisplayObjectPtr>& v, const DisplayObjectPtr& o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  hoverChain_.clear();
  for (auto& o : now) hoverChain_.push_back(o);
  hovered_ = now.empty() ? std::weak_ptr<DisplayObject>() : now.front();

  Event e{EventType::RollOut};
  e.stageX = pointer_.x;
  e.stageY = pointer_.y;
  e.touch = touch_;
  for (auto& o : before)  // leaving: innermost first
    if (!in(now, o)) o->dispatchEvent(e);
  e.type = EventType::RollOver;
  for (auto it = now.rbegin(); it != now.rend(); ++it)  // entering: outermost first
    if (!in(before, *it)) (*it)->dispatchEvent(e);
}

bool Stage::menuPointer(const core::PointerEvent& pe) {
  const bool primary = pe.touch || pe.button == 1;
  if (pe.phase == core::PointerPhase::Press && !pe.touch && pe.button == 3) {
    if (contextMenu_) contextMenu_->showAt(*this, pointer_, width_, height_);
    return true;
  }
  if (pe.phase == core::PointerPhase::Release && primary && swallowRelease_) {
    swallowRelease_ = false;
    return true;
  }
  if (contextMenu_ && contextMenu_->isOpen() && pe.phase == core::PointerPhase::Press && primary) {
    if (!contextMenu_->contains(hitTest(pointer_))) {
      // A press beside the menu only closes it.
      contextMenu_->hide();
      swallowRelease_ = true;
      updateHover(targetAt(pointer_));
      return true;
    }
  }
  return false;
}

void Stage::handlePointer(const core::PointerEvent& pe) {
  pointer_ = {pe.x, pe.y};
  pointerSeen_ = true;
  touch_ = pe.touch;
  if (menuPointer(pe)) return;
  // Only the primary button presses; the others just move the pointer.
  const bool primary = pe.touch || pe.button == 1;

  DisplayObject* target = targetAt(pointer_);
  updateHover(target);
  target = targetAt(pointer_);  // roll handlers may have changed the tree

  Event e{EventType::MouseMove};
  e.stageX = pe.x;
  e.stageY = pe.y;
  e.touch = pe.touch;
  switch (pe.phase) {
    case core::PointerPhase::Move: target->bubbleEvent(e); break;
    case core::PointerPhase::Press:
      if (!primary) break;
      e.type = EventType::MouseDown;
      pressed_ = target->weak_from_this();
      target->bubbleEvent(e);
      break;
    case core::PointerPhase::Release: {
      if (!primary) break;
      auto pressed = pressed_.lock();
      pressed_.reset();
      auto keep = target->weak_from_this().lock();
      e.type = EventType::MouseUp;
      target->bubbleEvent(e);
      // A click needs press and release on the same object, still on this stage.
      if (pressed && pressed.get() == target && target != this && target->stage() == this) {
        e.type = EventType::Click;
        target->bubbleEvent(e);
      }
      break;
    }
  }
}

void Stage::refreshHover() {
  if (pointerSeen_) updateHover(targetAt(pointer_));
}

void Stage::enterFrame() {
  DisplayObjectContainer::enterFrame();
  refreshHover();
}

void Stage::renderAll(gfx::Renderer& r) { render(r, core::Mat2D{}, core::ColorTransform{}); }

BitmapDataPtr Stage::snapshot(gfx::Renderer& r, core::ARGB fill) {
  BitmapDataPtr shot = BitmapData::create(r, width_, height_, false, fill);
  const gfx::RenderTargetPtr previous = r.target();
  r.setTarget(shot->target());
  renderAll(r);
  r.setTarget(previous);
  return shot;
}

}  // namespace rt
