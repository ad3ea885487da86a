#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fw/Basic.h"
#include "fw/Frame.h"

namespace fwtest {

// Input plus a frame that points at it.
struct Input {
  fw::Mouse mouse;
  fw::Keys keys;
  std::uint64_t number = 0;
  fw::Frame frame(double elapsed = 1.0 / 60) { return fw::Frame{elapsed, mouse, keys, false, ++number, nullptr}; }
};

// Records its name into a shared log when updated or drawn, and can run an
// action while it does.
struct Probe : fw::Basic {
  Probe(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onUpdate, onDraw;
  void update(fw::Frame&) override {
    log.push_back("u:" + name);
    if (onUpdate) onUpdate();
  }
  void draw(gfx::Renderer&) override {
    log.push_back("d:" + name);
    if (onDraw) onDraw();
  }
};

}  // namespace fwtest
