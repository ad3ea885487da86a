#pragma once
// An ordered list of members, updated and drawn in the order they were added.
// Members may be added or removed at any time, also from inside a member's
// update or draw or a callback they trigger: a removed member is skipped at
// once, an added one joins from the next pass.
#include <functional>
#include <vector>

#include "fw/Basic.h"

namespace fw {

class Group : public Basic {
 public:
  // Appends; a member already in the group stays where it is.
  void add(const BasicPtr& member);
  // Takes the member out; unknown members are ignored.
  void remove(const BasicPtr& member);
  void remove(const Basic* member);
  void clear();
  // Destroys every member, then empties the group.
  void destroy() override;
  bool contains(const Basic* member) const;
  size_t size() const;
  // The live members in order (a copy, safe to hold while the group changes).
  std::vector<BasicPtr> members() const;

  // Members that exist and are active get updated.
  void update(Frame& frame) override;
  // Members that exist and are visible get drawn; this group's own `visible`
  // is its parent's business.
  void draw(gfx::Renderer& r) override;

  // Visits the live members in order with the same mutation rules.
  void forEach(const std::function<void(const BasicPtr&)>& fn);

 private:
  void compact();
  std::vector<BasicPtr> members_;  // removed slots are null until compacted
  int iterating_ = 0;
  bool holes_ = false;
};
using GroupPtr = std::shared_ptr<Group>;

}  // namespace fw
