#pragma once
// A line or block of text on the canvas, laid out by the text renderer.
// Colours: only the low 24 bits of `color` count, so 0xFFF000 and 0xFFFFF000
// draw the same; the text's opacity is `alpha`. The shadow, when its colour
// has a non-zero alpha byte, is the same text drawn 1 px right and 1 px down
// in that colour (its alpha byte times the text's alpha) beneath the text.
#include <string>

#include "fw/Basic.h"
#include "gfx/Text.h"

namespace fw {

class Text : public Basic {
 public:
  Text(gfx::TextRenderer& renderer, double x, double y, double boxWidth, std::string text = "");

  double x = 0, y = 0;
  double width = 0;  // box width; 0 = as wide as the text
  std::string text;  // "\n" and "\r" break lines
  std::string font;  // "" = default font
  double size = 8;   // may be fractional and animated
  core::ARGB color = 0xFFFFFFFF;
  gfx::Align alignment = gfx::Align::Left;
  core::ARGB shadow = 0;  // 0 alpha byte = no shadow
  double alpha = 1;
  bool antialiasing = true;
  static constexpr double kShadowOffset = 1;

  // Convenience setter in the usual order.
  Text& setFormat(const std::string& font, double size, core::ARGB color, gfx::Align align, core::ARGB shadow = 0);
  gfx::TextStyle style() const;
  // Laid-out size of the current text.
  core::Vec2 measure();
  double height() { return measure().y; }

  void draw(gfx::Renderer& r) override;

 private:
  // The last layout of the text (and of its shadow) with what it was made
  // from: drawn again unchanged, a text is neither looked up nor made again,
  // however many other texts the renderer's cache has seen since.
  struct Made {
    std::string text;
    gfx::TextStyle style;
    std::uint64_t generation = 0;
    gfx::TextLayout layout;
  };
  const gfx::TextLayout& layoutFor(Made& made, const gfx::TextStyle& style);

  gfx::TextRenderer* renderer_;
  Made main_, shadow_;
};
using TextPtr = std::shared_ptr<Text>;

}  // namespace fw
