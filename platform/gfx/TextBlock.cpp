/*
 * Turns styled text runs into placed pieces and paints them into an RGBA image. layoutBlock cuts
 * the runs into tokens, fills lines greedily by token width, then measures the joined pieces again
 * and gives each a position. paintBlock renders those pieces with the fonts kept in them, so the
 * fonts must still be open, and takes colours from the runs by index, so it needs the same run
 * list. Positions and sizes are in rendered pixels; scale leads back to layout pixels.
 */
#include "gfx/TextBlock.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

struct Token {
  enum Kind { Word, Space, Break } kind;
  std::string text;
  std::size_t run;
};

// Each space is a token of its own, so "a  b" gives word, space, space, word. A word ends with its
// run, which lets a line wrap where two runs meet even without a space there.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    for (std::size_t i = 0; i < s.size();) {
      const char ch = s[i];
      if (ch == '\n' || ch == '\r') {
        out.push_back({Token::Break, "", r});
        i += (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;  // "\r\n" is one break
      } else if (ch == ' ') {
        out.push_back({Token::Space, " ", r});
        ++i;
      } else {
        const std::size_t end = s.find_first_of(" \r\n", i);
        const std::size_t stop = end == std::string::npos ? s.size() : end;
        out.push_back({Token::Word, s.substr(i, stop - i), r});
        i = stop;
      }
    }
    // The last run's break is ignored, so it adds no empty line at the end.
    if (runs[r].lineBreakAfter && r + 1 < runs.size()) out.push_back({Token::Break, "", r});
  }
  return out;
}

// A null font or a failed measurement counts as width 0, which lets layout go on without that
// text.
int textWidth(TTF_Font* f, const std::string& s) {
  int w = 0, h = 0;
  if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

struct LinePiece {
  std::string text;
  std::size_t run;
};
struct Line {
  std::vector<LinePiece> pieces;
  int width = 0;  // sum of token widths, for breaking
  bool hasWord = false;
  std::size_t run = 0;  // the run it started in, for the height of empty lines
};

// Joins neighbouring tokens of one run into one piece, so that they are later measured and drawn
// as a single string.
void append(Line& line, const Token& t, int w) {
  if (!line.pieces.empty() && line.pieces.back().run == t.run)
    line.pieces.back().text += t.text;
  else
    line.pieces.push_back({t.text, t.run});
  line.width += w;
  if (t.kind == Token::Word) line.hasWord = true;
}

// Walks back over pieces because the spaces may belong to several runs. The line's width is left
// as it was: the line is finished by then and its final width is measured from the pieces.
void dropTrailingSpaces(Line& line) {
  while (!line.pieces.empty()) {
    std::string& s = line.pieces.back().text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) break;
    line.pieces.pop_back();
  }
}

}  // namespace

TextBlock layoutBlock(const std::vector<TextRun>& runs, FontCache& fonts) {
  TextBlock block;
  if (runs.empty()) return block;
  const TextStyle& blockStyle = runs.front().style;

  double maxSize = 0;
  for (const auto& r : runs) maxSize = std::max(maxSize, r.style.size);
  if (maxSize <= 0) return block;
  // The largest size is rounded up to a whole pixel and the rest scale along: 12.5 renders at 13,
  // so k is 1.04 and a run of size 10 gets lround(10.4) = 10. The 1e-9 keeps a size a hair above
  // 12 from becoming 13.
  const double k = std::max(1.0, std::ceil(maxSize - 1e-9)) / maxSize;  // rendered px per layout px
  block.scale = 1 / k;
  std::vector<TTF_Font*> runFonts;
  for (const auto& r : runs)
    runFonts.push_back(fonts.get(r.style.font, std::max(1, int(std::lround(std::max(r.style.size, 0.0) * k)))));

  const int box = blockStyle.boxWidth > 0 ? int(std::lround(blockStyle.boxWidth * k)) : 0;
  const bool wrap = blockStyle.wrap && box > 0;

  // Starts with one line, so text without tokens still gets the height of its first run's font.
  std::vector<Line> lines(1);
  bool wrapped = false;  // the current line began at a wrap, not a break
  for (const Token& t : tokenize(runs)) {
    Line& line = lines.back();
    if (t.kind == Token::Break) {
      lines.push_back({});
      lines.back().run = t.run;
      wrapped = false;
      continue;
    }
    const int w = textWidth(runFonts[t.run], t.text);
    if (line.pieces.empty()) line.run = t.run;
    if (t.kind == Token::Space && wrapped && !line.hasWord) continue;  // no leading space after a wrap
    // Only a word can start a new line, and only after another word, so a word wider than the box
    // stays whole and sticks out. With a box of 100 and 80 used, a word of 30 wraps.
    if (wrap && t.kind == Token::Word && line.hasWord && line.width + w > box) {
      dropTrailingSpaces(line);
      lines.push_back({});
      lines.back().run = t.run;
      wrapped = true;
    }
    // Uses lines.back() since the push above may have moved the lines and left the reference
    // dangling.
    append(lines.back(), t, w);
  }

  // Exact widths per piece (kerning inside a piece), then placement.
  struct Measured {
    int width = 0, height = 0, ascent = 0;
  };
  std::vector<Measured> metrics(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Measured& m = metrics[i];
    auto grow = [&](TTF_Font* f) {
      if (!f) return;
      m.height = std::max({m.height, TTF_FontLineSkip(f), TTF_FontHeight(f)});
      m.ascent = std::max(m.ascent, TTF_FontAscent(f));
    };
    if (lines[i].pieces.empty()) grow(runFonts[lines[i].run]);
    for (const auto& p : lines[i].pieces) {
      // Measured afresh, as the sum of token widths misses kerning between tokens.
      m.width += textWidth(runFonts[p.run], p.text);
      grow(runFonts[p.run]);
    }
    block.widestLine = std::max(block.widestLine, m.width);
  }
  block.width = std::max(box, block.widestLine);

  int y = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Measured& m = metrics[i];
    int x = 0;
    if (blockStyle.align == Align::Center)
      x = (block.width - m.width) / 2;
    else if (blockStyle.align == Align::Right)
      x = block.width - m.width;
    for (const auto& p : lines[i].pieces) {
      TTF_Font* f = runFonts[p.run];
      if (!f) continue;
      // Lines up baselines: with a line ascent of 20, a font of ascent 12 starts 8 pixels lower.
      block.pieces.push_back({p.text, p.run, f, x, y + m.ascent - TTF_FontAscent(f)});
      x += textWidth(f, p.text);
    }
    y += m.height;
  }
  block.height = y;
  return block;
}

namespace {
// Straight-alpha "over" of one pixel.
void blendOver(std::uint8_t* dst, const std::uint8_t* src) {
  const float sa = src[3] / 255.f, da = dst[3] / 255.f;
  const float oa = sa + da * (1 - sa);
  // Both pixels are fully transparent; going on would divide by zero.
  if (oa <= 0) return;
  for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t(std::lround((src[c] * sa + dst[c] * da * (1 - sa)) / oa));
  dst[3] = std::uint8_t(std::lround(oa * 255));
}
}  // namespace

Image paintBlock(const TextBlock& block, const std::vector<TextRun>& runs) {
  Image img;
  img.width = std::max(1, block.width);
  img.height = std::max(1, block.height);
  img.rgba.assign(std::size_t(img.width) * img.height * 4, 0);
  for (const PlacedPiece& p : block.pieces) {
    if (p.text.empty() || p.text.find_first_not_of(' ') == std::string::npos) continue;
    const TextStyle& st = runs[p.run].style;
    // 24-bit colours: whatever sits in the top byte is not alpha.
    const SDL_Color color{Uint8(st.color >> 16), Uint8(st.color >> 8), Uint8(st.color), 255};
    SDL_Surface* glyphs = st.smooth ? TTF_RenderUTF8_Blended(p.font, p.text.c_str(), color)
                                    : TTF_RenderUTF8_Solid(p.font, p.text.c_str(), color);
    if (!glyphs) continue;
    // RGBA32 means the bytes R, G, B, A in memory on any platform, so byte 3 below is alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) continue;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
      const int dy = p.y + sy;
      if (dy < 0 || dy >= img.height) continue;
      // Steps by pitch, as surface rows may be padded beyond w * 4 bytes.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(sy) * rgba->pitch;
      for (int sx = 0; sx < rgba->w; ++sx) {
        const int dx = p.x + sx;
        if (dx < 0 || dx >= img.width || row[sx * 4 + 3] == 0) continue;
        blendOver(&img.rgba[(std::size_t(dy) * img.width + dx) * 4], row + sx * 4);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  return img;
}

}  // namespace gfx
