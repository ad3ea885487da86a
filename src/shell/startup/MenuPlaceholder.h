#pragma once
// Where the logo state hands over until the title menu is built: a plain
// screen that says so. It is not the menu.
#include "fw/State.h"

class MenuPlaceholder : public fw::State {
 public:
  void create() override;
  // The web pointer the logo left keeps following the mouse.
  void update(fw::Frame& frame) override;
};
