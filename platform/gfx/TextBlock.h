#pragma once
// Line breaking and placement of styled runs, in rendered (integer font size)
// pixels, and painting the result into an image.
#include <string>
#include <vector>

#include "gfx/FontCache.h"
#include "gfx/Text.h"

namespace gfx {

struct PlacedPiece {
  std::string text;
  std::size_t run = 0;
  TTF_Font* font = nullptr;
  int x = 0, y = 0;  // top-left of the piece's glyph box
};

struct TextBlock {
  std::vector<PlacedPiece> pieces;
  int width = 0, height = 0;  // the block (box width when one is given)
  int widestLine = 0;
  // Requested size over rendered size: layout pixels per rendered pixel.
  double scale = 1;
};

// Runs are laid out at their size times ceil(maxSize)/maxSize rounded, so a
// single run renders at its size rounded up. Alignment, box width and wrap
// come from the first run's style.
TextBlock layoutBlock(const std::vector<TextRun>& runs, FontCache& fonts);

// Straight-alpha RGBA of the block, at least 1x1.
Image paintBlock(const TextBlock& block, const std::vector<TextRun>& runs);

}  // namespace gfx
