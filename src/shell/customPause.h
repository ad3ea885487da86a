#pragma once
// The screen the framework lays over the frozen game while its global pause is
// on: a 60 % black panel with "Game Paused" and "Click to un-pause". "P"
// toggles `paused`, which draws the panel even when it is hidden.
#include "fw/Group.h"
#include "fw/Text.h"

class customPause : public fw::Group {
 public:
  customPause(gfx::TextRenderer& text, int canvasWidth, int canvasHeight);

  void update(fw::Frame& frame) override;
  void draw(gfx::Renderer& r) override;  // the framework's render step of the screen

  bool paused = false;
  std::shared_ptr<fw::Group> pauseGroup;
};
