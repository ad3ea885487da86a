/*
 * Plays a clip's timeline: moves the playhead, places or removes the children for the new frame,
 * then runs the callbacks registered for it. Gotos and enterFrame both go through enter(), which
 * sets frame_ first so that the later steps see the new frame. timeline_ runs parallel to
 * symbol_->children, index for index, with null objects where there is no child. Each entry
 * remembers the pose last set, which is how a property changed by code is recognised and left
 * alone.
 */
#include "rt/MovieClip.h"

#include <algorithm>

#include "core/Log.h"

namespace rt {

namespace {
// One bit per property, combined in codeOwned: x and alpha taken over by code give 1 | 32 = 33.
enum Prop : unsigned { PX = 1, PY = 2, PSX = 4, PSY = 8, PROT = 16, PALPHA = 32, PVIS = 64 };
constexpr int kMaxCallbackDepth = 8;
const std::string kNoSymbol;
}  // namespace

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const ClipSymbol> symbol, std::vector<DisplayObjectPtr> children)
    : symbol_(std::move(symbol)) {
  if (!symbol_) return;
  timeline_.resize(symbol_->children.size());
  for (size_t i = 0; i < timeline_.size() && i < children.size(); ++i) {
    timeline_[i].object = children[i];
    if (!children[i]) continue;
    const ClipChild& entry = symbol_->children[i];
    children[i]->name = entry.name;
    children[i]->mouseEnabled = entry.mouseEnabled;
    // If several entries are marked as hit area, the last one wins.
    if (entry.hitArea) hitArea = children[i];
  }
  // frame_ is 1 from the start, so enter(1) would see no move; the first frame has to be applied
  // directly. No callbacks run for it.
  applyTimeline(true);
}

const std::string& MovieClip::symbolName() const { return symbol_ ? symbol_->name : kNoSymbol; }
int MovieClip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

int MovieClip::frameOfLabel(const std::string& label) const {
  if (!symbol_) return 0;
  auto it = symbol_->labels.find(label);
  return it == symbol_->labels.end() ? 0 : it->second;
}

std::string MovieClip::currentLabel() const {
  std::string best;
  int bestFrame = 0;
  // Keeps the label with the highest frame not past the playhead: with labels on 1, 10 and 20 and
  // frame_ at 12, the one on 10 wins.
  if (symbol_)
    for (const auto& [label, f] : symbol_->labels)
      if (f <= frame_ && f > bestFrame) best = label, bestFrame = f;
  return best;
}

void MovieClip::gotoAndStop(int frame) {
  // Set before enter(), so that a callback on the target frame can still call play() and have the
  // last word.
  playing_ = false;
  enter(std::clamp(frame, 1, totalFrames()), true);
}

void MovieClip::gotoAndPlay(int frame) {
  playing_ = true;
  enter(std::clamp(frame, 1, totalFrames()), true);
}

void MovieClip::gotoAndStop(const std::string& label) {
  if (const int f = frameOfLabel(label))
    gotoAndStop(f);
  else
    core::trace("rt: clip '" + symbolName() + "' has no frame label '" + label + "'");
}

void MovieClip::gotoAndPlay(const std::string& label) {
  if (const int f = frameOfLabel(label))
    gotoAndPlay(f);
  else
    core::trace("rt: clip '" + symbolName() + "' has no frame label '" + label + "'");
}

// On the last frame the clamp gives the same frame again, so the clip stops there without
// wrapping, unlike enterFrame.
void MovieClip::nextFrame() { gotoAndStop(frame_ + 1); }
void MovieClip::prevFrame() { gotoAndStop(frame_ - 1); }

void MovieClip::addFrameCallback(int frame, std::function<void()> fn, const std::string& key) {
  auto& list = callbacks_[frame];
  for (auto& c : list) {
    // A replaced callback keeps its place in the running order. The default key is empty, so two
    // callbacks added to a frame without a key share one slot.
    if (c.key == key) {
      c.fn = std::move(fn);
      return;
    }
  }
  list.push_back({key, std::move(fn)});
}

void MovieClip::addFrameCallback(const std::string& label, std::function<void()> fn, const std::string& key) {
  if (const int f = frameOfLabel(label))
    addFrameCallback(f, std::move(fn), key);
  else
    core::trace("rt: clip '" + symbolName() + "' has no frame label '" + label + "' for a callback");
}

void MovieClip::removeFrameCallbacks(int frame) { callbacks_.erase(frame); }

void MovieClip::enter(int frame, bool jumped) {
  const bool moved = frame != frame_;
  frame_ = frame;
  if (moved) applyTimeline(jumped);
  // A goto onto the frame the clip is on runs nothing again.
  if (moved || !jumped) runCallbacks();
}

void MovieClip::runCallbacks() {
  auto it = callbacks_.find(frame_);
  if (it == callbacks_.end()) return;
  // A callback that jumps comes back here through enter(), one level deeper. Eight levels may run;
  // the ninth is refused, with the playhead already moved and the children placed, only its
  // callbacks left out.
  if (callbackDepth_ >= kMaxCallbackDepth) {
    core::trace("rt: clip '" + symbolName() + "': frame callbacks keep jumping; stopped at frame " +
                std::to_string(frame_));
    return;
  }
  // A callback may drop the last reference to this clip, while frame_ and callbackDepth_ are still
  // used after it returns.
  auto keep = weak_from_this().lock();
  // Callbacks may add, replace or remove callbacks: run those registered on
  // arrival, each only while it is still registered.
  std::vector<std::string> keys;
  for (const auto& c : it->second) keys.push_back(c.key);
  ++callbackDepth_;
  const int at = frame_;
  for (const auto& key : keys) {
    // Looked up afresh by frame and key, because an earlier callback may have changed or erased
    // the list that `it` points into.
    auto fn = currentCallback(at, key);
    if (!fn) continue;  // removed by an earlier callback
    fn();
    if (frame_ != at) break;  // a callback jumped: the rest belong to a frame we left
  }
  --callbackDepth_;
}

std::function<void()> MovieClip::currentCallback(int frame, const std::string& key) const {
  auto it = callbacks_.find(frame);
  if (it == callbacks_.end()) return {};
  for (const auto& c : it->second)
    if (c.key == key) return c.fn;  // a copy: the callback may replace itself
  return {};
}

void MovieClip::enterFrame() {
  if (playing_) {
    // A one-frame clip steps from 1 to 1, which is why enter() runs callbacks for a step that does
    // not move.
    const int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    enter(next, false);
  }
  // Called for a stopped clip too, and after the step, so it starts from the children of the new
  // frame.
  DisplayObjectContainer::enterFrame();
}

void MovieClip::apply(TimelineChild& tc, const ChildPose& pose) {
  DisplayObject& o = *tc.object;
  if (tc.appliedOnce) {
    // Whatever differs from what the timeline set was set by code: it stays code's.
    const ChildPose& a = tc.applied;
    // Exact comparison works because `applied` holds values read back from the object. If the
    // timeline set x to 10 and code moved it to 15, PX is set and a later pose with x = 12 is
    // ignored. The bits are not cleared again, and code that sets the very value the timeline set
    // goes unnoticed.
    if (o.x != a.x) tc.codeOwned |= PX;
    if (o.y != a.y) tc.codeOwned |= PY;
    if (o.scaleX != a.scaleX) tc.codeOwned |= PSX;
    if (o.scaleY != a.scaleY) tc.codeOwned |= PSY;
    if (o.rotation != a.rotation) tc.codeOwned |= PROT;
    if (o.alpha != a.alpha) tc.codeOwned |= PALPHA;
    if (o.visible != a.visible) tc.codeOwned |= PVIS;
  }
  const unsigned own = tc.codeOwned;
  if (!(own & PX)) o.x = pose.x;
  if (!(own & PY)) o.y = pose.y;
  if (!(own & PSX)) o.scaleX = pose.scaleX;
  if (!(own & PSY)) o.scaleY = pose.scaleY;
  if (!(own & PROT)) o.rotation = pose.rotation;
  if (!(own & PALPHA)) o.alpha = pose.alpha;
  if (!(own & PVIS)) o.visible = pose.visible;
  tc.applied = {o.x, o.y, o.scaleX, o.scaleY, o.rotation, o.alpha, o.visible};
  tc.appliedOnce = true;
}

void MovieClip::applyTimeline(bool jumped) {
  if (!symbol_) return;
  DisplayObject* previousPresent = nullptr;  // keeps timeline order among code-added children
  for (size_t i = 0; i < timeline_.size(); ++i) {
    TimelineChild& tc = timeline_[i];
    if (!tc.object) continue;
    const ClipChild& entry = symbol_->children[i];
    const auto pose = poseAt(entry, frame_, totalFrames());
    // A child that code removed or moved to another parent counts as absent, so the next applied
    // frame with a pose for it adds it back.
    const bool present = tc.object->parent() == this;
    if (!pose) {
      if (present) removeChild(tc.object);
      continue;
    }
    if (!present) {
      // Goes right after the previous timeline child: with children A, X where code added X,
      // timeline child B lands at index 1, between them. With no previous one it goes first.
      size_t index = 0;
      if (previousPresent) {
        const auto& kids = children();
        for (size_t k = 0; k < kids.size(); ++k)
          if (kids[k].get() == previousPresent) index = k + 1;
      }
      addChildAt(tc.object, index);
      apply(tc, *pose);
    } else if (jumped || animatesAt(entry, frame_)) {
      // A jump may have skipped keys in between, so each child present is posed again; a plain
      // step touches only those animated on this frame.
      apply(tc, *pose);
    }
    previousPresent = tc.object.get();
  }
}

void MovieClip::renderContent(gfx::Renderer& r, const core::Mat2D& m, const core::ColorTransform& ct) {
  // The hit area is never drawn.
  if (!hitArea || !hitArea->visible) {
    DisplayObjectContainer::renderContent(r, m, ct);
    return;
  }
  hitArea->visible = false;
  DisplayObjectContainer::renderContent(r, m, ct);
  // Restoring to true is right because a hidden area took the early return above.
  hitArea->visible = true;
}

DisplayObject* MovieClip::pick(core::Vec2 stagePoint, const core::Mat2D& parentMatrix) {
  // A hit area off the tree (say, absent on this frame) does not count.
  if (!hitArea || !hitArea->parent()) return DisplayObjectContainer::pick(stagePoint, parentMatrix);
  // Needed here because the last line could otherwise return a hidden or disabled clip.
  if (!visible || !mouseEnabled) return nullptr;
  // Children above the hit area still take the pointer; the area itself
  // stands for the clip.
  const bool wasEnabled = hitArea->mouseEnabled;
  hitArea->mouseEnabled = false;
  DisplayObject* hit = DisplayObjectContainer::pick(stagePoint, parentMatrix);
  hitArea->mouseEnabled = wasEnabled;
  if (hit && hit != this) return hit;
  // hit is null or the clip itself by now, so a miss on the area keeps whatever the search found.
  return hitArea->hitTestPoint(stagePoint) ? this : hit;
}

}  // namespace rt
