// The html subset of text fields, as a table of inputs and the runs they give.
#include <gtest/gtest.h>

#include "rt/HtmlText.h"

namespace {

// Runs written as "text|size|colour" with "/" after a run that breaks the line.
std::string describe(const std::vector<gfx::TextRun>& runs) {
  std::string out;
  char buf[64];
  for (const auto& r : runs) {
    // %g prints 8 without decimals and %06X pads the colour to six upper-case digits; the expected
    // strings rely on both.
    std::snprintf(buf, sizeof buf, "|%g|%06X", r.style.size, unsigned(r.style.color));
    out += "[" + r.text + buf + "]";
    // The slash follows the bracket, so the empty line between two breaks still shows as a run of
    // its own: [|8|FFFFFF]/.
    if (r.lineBreakAfter) out += "/";
  }
  return out;
}

rt::StyleSheet tooltipStyles() {
  rt::StyleSheet s;
  rt::TextFormat h1;
  h1.size = 18;
  h1.color = 0xC0FF5E;
  s.setStyle("achivementH1", h1);
  // No size is set here, so the class takes it from its surroundings: 8 in a plain paragraph, 18
  // inside an achivementH1 one.
  rt::TextFormat desc;
  desc.color = 0xFFD800;
  s.setStyle(".achievementDescP", desc);  // leading dot accepted
  return s;
}

}  // namespace

TEST(HtmlText, ParagraphsBreaksClassesAndEntities) {
  gfx::TextStyle base;
  base.size = 8;
  base.color = 0xFFFFFF;
  struct Case {
    const char* html;
    const char* runs;
  } cases[] = {
      {"plain", "[plain|8|FFFFFF]"},
      {"<p class='achivementH1'>Title</p><p class=\"achievementDescP\">Pot &amp; win</p>",
       "[Title|18|C0FF5E]/[Pot & win|8|FFD800]"},
      {"a<br>b<BR/>c", "[a|8|FFFFFF]/[b|8|FFFFFF]/[c|8|FFFFFF]"},
      {"a<br><br>b", "[a|8|FFFFFF]/[|8|FFFFFF]/[b|8|FFFFFF]"},
      {"<p class='achivementH1'>big <b>bold</b> <span class='achievementDescP'>gold</span></p>",
       "[big |18|C0FF5E][bold|18|C0FF5E][ |18|C0FF5E][gold|18|FFD800]"},
      {"&lt;tag&gt; &quot;q&quot; &#65;&#x42; &bogus; a & b", "[<tag> \"q\" AB &bogus; a & b|8|FFFFFF]"},
      {"<p class='unknownClass'>x</p>", "[x|8|FFFFFF]"},
      {"<p>x</p>tail", "[x|8|FFFFFF]/[tail|8|FFFFFF]"},
      {"</p></span>stray closers", "[stray closers|8|FFFFFF]"},
      {"unclosed <p class='achivementH1'>head", "[unclosed |8|FFFFFF]/[head|18|C0FF5E]"},
      {"broken < tag", "[broken < tag|8|FFFFFF]"},
      {"", ""},
      {"<p></p>", ""},
  };
  const rt::StyleSheet styles = tooltipStyles();
  // A failed row prints its html and the loop goes on, so one run shows every broken row.
  for (const auto& c : cases) EXPECT_EQ(describe(rt::parseHtmlText(c.html, styles, base)), c.runs) << c.html;
}

TEST(HtmlText, CssRulesAndBrokenCss) {
  rt::StyleSheet s;
  // Covers two notations: 13px is read as the number 13, and the short #0f0 doubles each digit to
  // 00FF00.
  EXPECT_TRUE(s.parseCss(".clickToShareTxt { font-size: 13px; color: #FF0000; }\n.shared{color:#0f0}"));
  // ASSERT stops the test here, because the next lines dereference the pointer.
  ASSERT_NE(s.style("clickToShareTxt"), nullptr);
  EXPECT_EQ(*s.style("clickToShareTxt")->size, 13);
  EXPECT_EQ(*s.style("clickToShareTxt")->color, 0xFF0000u);
  EXPECT_EQ(*s.style("shared")->color, 0x00FF00u);
  EXPECT_FALSE(s.style("shared")->size.has_value());

  rt::StyleSheet broken;
  // The second rule has a bad colour and no closing brace: parsing reports failure and stores
  // nothing for it.
  EXPECT_FALSE(broken.parseCss(".ok { color: #123456 } .bad { color: #zzz"));
  EXPECT_NE(broken.style("ok"), nullptr);  // rules before the fault are kept
  EXPECT_EQ(broken.style("bad"), nullptr);
}
