#pragma once
// A headless framework game (offscreen GL, dummy audio) for the shell's tests,
// with an empty dictionary before and after.
#include <memory>

#include "fw/Game.h"
#include "shell/GlobalVars.h"

struct HeadlessGame {
  explicit HeadlessGame(int w = 640, int h = 390) {
    GlobalVars::vars.clear();
    fw::GameConfig c;
    c.headless = true;
    c.windowWidth = w;
    c.windowHeight = h;
    game = std::make_unique<fw::Game>(c);
  }
  ~HeadlessGame() {
    GlobalVars::vars.clear();  // before the game: entries may hold its textures
    game.reset();
  }
  gfx::Renderer& renderer() { return game->renderer(); }
  std::unique_ptr<fw::Game> game;
};

// A frame for updating objects by hand.
struct HandFrame {
  fw::Mouse mouse;
  fw::Keys keys;
  fw::Frame frame(double elapsed = 1.0 / 60) { return fw::Frame{elapsed, mouse, keys, false, 1, nullptr}; }
};
