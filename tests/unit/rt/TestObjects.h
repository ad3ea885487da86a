/*
 * Lets a test build a display tree without artwork, make pointer events for it and read back what
 * was heard as plain strings. Boxes and groups are named when built, and those names are what the
 * recorder writes into its log. The builders leave an object without a parent, so the test sets
 * the tree up itself with addChild.
 */
#pragma once
// Small display objects and helpers shared by the runtime tests.
#include <memory>
#include <string>
#include <vector>

#include "rt/Stage.h"

namespace rttest {

// A plain rectangle the pointer can hit; draws nothing.
class Box : public rt::DisplayObject {
 public:
  Box(double w, double h) : w_(w), h_(h) {}
  core::Rect localBounds() const override { return {0, 0, w_, h_}; }

 private:
  double w_, h_;
};

inline std::shared_ptr<Box> box(const std::string& name, double x, double y, double w, double h) {
  auto b = std::make_shared<Box>(w, h);
  b->name = name;
  b->x = x;
  b->y = y;
  return b;
}

inline rt::ContainerPtr group(const std::string& name, double x = 0, double y = 0) {
  auto g = std::make_shared<rt::DisplayObjectContainer>();
  g->name = name;
  g->x = x;
  g->y = y;
  return g;
}

inline core::PointerEvent pointer(core::PointerPhase phase, double x, double y, int button = 1) {
  core::PointerEvent e;
  e.phase = phase;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

// Records "<type>:<currentTarget>/<target>" for each event it hears.
struct Recorder {
  std::vector<std::string> log;
  static const char* typeName(rt::EventType t) {
    switch (t) {
      case rt::EventType::RollOver: return "over";
      case rt::EventType::RollOut: return "out";
      case rt::EventType::Click: return "click";
      case rt::EventType::MouseDown: return "down";
      case rt::EventType::MouseMove: return "move";
      case rt::EventType::MouseUp: return "up";
    }
    return "?";
  }
  // The listeners keep a pointer to this recorder, so it must stay alive and in place while the
  // object can still send events. A click on icon heard at panel is logged as "click:panel/icon".
  void listen(rt::DisplayObject& o, std::initializer_list<rt::EventType> types) {
    for (auto t : types)
      o.addEventListener(t, "rec", [this](const rt::Event& e) {
        log.push_back(std::string(typeName(e.type)) + ":" + e.currentTarget->name + "/" + e.target->name);
      });
  }
};

}  // namespace rttest
