#pragma once
// The small html subset of runtime text fields: <p class='...'> paragraphs,
// <span class='...'>, <br>, and the entities &amp; &lt; &gt; &quot; &apos;
// &nbsp; and numeric ones. Unknown tags are dropped (their text is kept);
// a broken tag is taken as text. Classes come from a style sheet.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Text.h"

namespace rt {

// What a style sets; anything unset comes from the enclosing format.
struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<core::RGB> color;
  std::optional<gfx::Align> align;
  void applyTo(gfx::TextStyle& style) const;
};

class StyleSheet {
 public:
  // "name" or ".name".
  void setStyle(const std::string& className, const TextFormat& format);
  const TextFormat* style(const std::string& className) const;
  // Rules like `.achivementH1 { font-size: 18; color: #C0FF5E; }` (font-size,
  // color, font-family, text-align). Returns false and traces on a broken rule;
  // the rules before it are kept.
  bool parseCss(const std::string& css);
  bool empty() const { return styles_.empty(); }

 private:
  std::map<std::string, TextFormat> styles_;
};

// Runs in document order; a paragraph's last run breaks the line (except the
// last paragraph's), as does every <br>.
std::vector<gfx::TextRun> parseHtmlText(const std::string& html, const StyleSheet& styles, const gfx::TextStyle& base);

// Text with the entities replaced.
std::string decodeEntities(const std::string& s);

}  // namespace rt
