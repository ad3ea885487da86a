/*
 * Keeps an ordered member list whose slots stay put while a pass is running. Both update and draw
 * go through forEach, which counts nested passes in iterating_; meanwhile removals only null their
 * slots, and the outermost pass closes the gaps.
 */
#include "fw/Group.h"

#include <algorithm>

namespace fw {

void Group::add(const BasicPtr& member) {
  // A group holding itself would recurse without end in update and draw.
  if (!member || member.get() == this || contains(member.get())) return;
  members_.push_back(member);
}

void Group::remove(const BasicPtr& member) { remove(member.get()); }

void Group::remove(const Basic* member) {
  if (!member) return;
  const auto it = std::find_if(members_.begin(), members_.end(), [&](const BasicPtr& m) { return m.get() == member; });
  if (it == members_.end()) return;
  if (iterating_ > 0) {
    it->reset();  // the running pass skips the hole; compacted afterwards
    holes_ = true;
  } else {
    members_.erase(it);
  }
}

void Group::clear() {
  if (iterating_ > 0) {
    for (auto& m : members_) m.reset();
    holes_ = true;
  } else {
    members_.clear();
  }
}

bool Group::contains(const Basic* member) const {
  return std::any_of(members_.begin(), members_.end(), [&](const BasicPtr& m) { return m.get() == member; });
}

size_t Group::size() const {
  return size_t(std::count_if(members_.begin(), members_.end(), [](const BasicPtr& m) { return m != nullptr; }));
}

std::vector<BasicPtr> Group::members() const {
  std::vector<BasicPtr> out;
  for (const auto& m : members_)
    if (m) out.push_back(m);
  return out;
}

void Group::forEach(const std::function<void(const BasicPtr&)>& fn) {
  ++iterating_;
  // Index loop: additions may reallocate the vector, and join the next pass.
  const size_t n = members_.size();
  for (size_t i = 0; i < n && i < members_.size(); ++i) {
    BasicPtr m = members_[i];  // holds the member alive while it runs
    if (m) fn(m);
  }
  --iterating_;
  // Compacting in a nested pass would shift the outer index: with A, B, C at i = 1, dropping A
  // moves C to slot 1, and the outer pass goes on to 2, missing C.
  if (iterating_ == 0 && holes_) compact();
}

void Group::compact() {
  members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
  holes_ = false;
}

void Group::destroy() {
  // Walks a copy, so a member's destroy() may remove members here without upsetting the loop.
  for (const BasicPtr& m : members()) m->destroy();
  clear();
}

void Group::update(Frame& frame) {
  forEach([&](const BasicPtr& m) {
    // Flags are read at each member's turn, so an earlier member can switch off a later one within
    // the same pass.
    if (m->exists && m->active) m->update(frame);
  });
}

void Group::draw(gfx::Renderer& r) {
  forEach([&](const BasicPtr& m) {
    if (m->exists && m->visible) m->draw(r);
  });
}

}  // namespace fw
