#pragma once
// The record every physics body carries as its user data: what it is and who
// owns it, so the contact listener can tell a ball from a cushion or a pocket.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>

#include "shell/EventNames.h"

namespace fw {
class Basic;
}

class bodyTag {
 public:
  explicit bodyTag(std::int32_t pid = 1, std::string ptype = "", fw::Basic* _phandler = nullptr,
                   std::string _pstatus = bodyStatus::none)
      : id(pid), type(std::move(ptype)), _handler(_phandler), _status(std::move(_pstatus)) {}

  std::int32_t id;
  std::string type;
  fw::Basic* _handler;  // the owning game object; it outlives the body
  std::string _status;

  void setUsarDataId(std::int32_t v) { id = v; }
  void setUsarDataType(std::string v) { type = std::move(v); }
  void setUsarDataHandler(fw::Basic* v) { _handler = v; }
  void setUsarDataStaus(std::string v) { _status = std::move(v); }

  void attachTo(b2BodyDef& def) { def.userData.pointer = reinterpret_cast<std::uintptr_t>(this); }
};

inline bodyTag* tagOf(const b2Body* body) {
  return body ? reinterpret_cast<bodyTag*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
