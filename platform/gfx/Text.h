#pragma once
// Text laid out with SDL_ttf into textures. Fonts are TTF files in lib/, named
// by file ("fonts/pixel.ttf"); an empty name is the default font (fonts/ui.ttf).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Renderer.h"

namespace gfx {

enum class Align { Left, Center, Right };

struct TextStyle {
  std::string font;  // "" = default font
  double size = 8;   // fractional sizes are drawn from the nearest size and scaled
  core::RGB color = 0xFFFFFF;
  Align align = Align::Left;
  double boxWidth = 0;  // 0 = as wide as the text; otherwise align and wrap inside it
  bool wrap = false;    // break lines at spaces to fit boxWidth
  bool smooth = true;   // antialiased glyphs
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// One run of styled text inside a laid-out block (for html text fields).
struct TextRun {
  std::string text;
  TextStyle style;
  bool lineBreakAfter = false;
};

struct TextLayout {
  TexturePtr texture;            // white-on-transparent is never assumed: colours are baked in
  double width = 0, height = 0;  // laid-out size in pixels at the requested size
  // Fractional sizes are rendered at the next whole size: draw the texture
  // scaled by this (requested size / rendered size) to get width x height.
  double scale = 1;
};

class TextRenderer {
 public:
  explicit TextRenderer(Renderer& r);
  ~TextRenderer();
  // Explicit "\n" and "\r" break lines. Results are cached by content and style.
  TextLayout layout(const std::string& text, const TextStyle& style);
  TextLayout layoutRuns(const std::vector<TextRun>& runs);
  // The pixels of what layoutRuns would make a texture of (straight alpha,
  // at the rendered size), for pictures made from text on the CPU. Not cached.
  Image paintRuns(const std::vector<TextRun>& runs);
  // Size of the text without rendering it: the widest line (not the box) by
  // the height of all lines.
  Vec2 measure(const std::string& text, const TextStyle& style);
  void setDefaultFont(const std::string& fontFile);
  // Changes whenever layouts made before may no longer hold (a new default
  // font), so callers that keep a layout know to ask again.
  std::uint64_t generation() const;
  // Drops cached textures (call now and then; the frame loop does it per state).
  void trimCache();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
