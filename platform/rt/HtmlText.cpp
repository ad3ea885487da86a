/*
 * Turns a small subset of HTML into styled text runs, with classes looked up in a style sheet read
 * from simple CSS. parseHtmlText walks the markup once, keeping a stack of styles for the open p
 * and span tags, and gives each piece of text a copy of the style on top. Since styles are
 * resolved during that walk, the sheet must be filled by parseCss or setStyle beforehand. Line
 * breaks are not characters but a flag on the run they follow.
 */
#include "rt/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/Log.h"

namespace rt {

// Unset fields leave the style's value alone, which is how a class inherits from the enclosing
// tag.
void TextFormat::applyTo(gfx::TextStyle& style) const {
  if (font) style.font = *font;
  if (size) style.size = *size;
  if (color) style.color = *color & 0xFFFFFFu;
  if (align) style.align = *align;
}

namespace {
// Works byte for byte, so offsets in the result match the original, which attribute() relies on.
// The unsigned char type matters because tolower is undefined for negative values.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
// Lets ".title" in CSS and "title" in a class attribute meet under one key; case is kept.
std::string bareName(const std::string& n) {
  std::string t = trim(n);
  return !t.empty() && t[0] == '.' ? t.substr(1) : t;
}

// Zero and values above 0x10FFFF append nothing. As an example of three bytes, 0x20AC becomes E2
// 82 AC.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp == 0 || cp > 0x10FFFF) return;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::optional<core::RGB> parseColor(std::string v) {
  v = trim(v);
  if (!v.empty() && v[0] == '#')
    v = v.substr(1);
  else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
    v = v.substr(2);
  unsigned long value = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
  // The whole string must be hex digits, so a colour name such as "red" yields no colour.
  if (ec != std::errc() || p != v.data() + v.size() || v.empty()) return std::nullopt;
  if (v.size() == 3) {  // #abc shorthand
    const unsigned long r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
    // Multiplying by 17 doubles a hex digit: 0xA * 17 = 0xAA, so #abc becomes #aabbcc.
    value = (r * 17) << 16 | (g * 17) << 8 | (b * 17);
  }
  return core::RGB(value & 0xFFFFFFu);
}

// Attribute value of `name` inside a tag body like `p class='x' id="y"`.
std::string attribute(const std::string& tag, const std::string& name) {
  // The search runs on a lowercase copy, so `name` must be lowercase, while the value is cut from
  // the original and keeps its case.
  const std::string t = lower(tag);
  size_t pos = 0;
  while ((pos = t.find(name, pos)) != std::string::npos) {
    // Needs whitespace before the name, so looking for "class" does not stop at "data-class".
    const bool startOk = pos == 0 || std::isspace(static_cast<unsigned char>(t[pos - 1]));
    size_t i = pos + name.size();
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (!startOk || i >= t.size() || t[i] != '=') {
      pos += name.size();
      continue;
    }
    ++i;
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size()) return "";
    if (t[i] == '\'' || t[i] == '"') {
      // A quoted value may hold spaces and ends at the same kind of quote; without a closing quote
      // it runs to the end of the tag.
      const size_t end = tag.find(tag[i], i + 1);
      return tag.substr(i + 1, (end == std::string::npos ? tag.size() : end) - i - 1);
    }
    size_t end = i;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end]))) ++end;
    return tag.substr(i, end - i);
  }
  return "";
}
}  // namespace

void StyleSheet::setStyle(const std::string& className, const TextFormat& format) {
  // Replaces any earlier style of that name as a whole; the two are not merged.
  styles_[bareName(className)] = format;
}

const TextFormat* StyleSheet::style(const std::string& className) const {
  auto it = styles_.find(bareName(className));
  return it == styles_.end() ? nullptr : &it->second;
}

// Rules are stored as they are read, so those before a broken one stay in force even though the
// result is false. Text other than whitespace after the last rule also counts as broken.
bool StyleSheet::parseCss(const std::string& css) {
  size_t pos = 0;
  while (true) {
    const size_t open = css.find('{', pos);
    if (open == std::string::npos) {
      if (!trim(css.substr(pos)).empty()) break;
      return true;
    }
    const size_t close = css.find('}', open);
    if (close == std::string::npos) break;
    const std::string selector = bareName(css.substr(pos, open - pos));
    if (selector.empty()) break;
    TextFormat f;
    const std::string body = css.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (start < body.size()) {
      size_t end = body.find(';', start);
      // The last declaration needs no semicolon; start then passes the end of the body and the
      // loop stops.
      if (end == std::string::npos) end = body.size();
      const std::string decl = body.substr(start, end - start);
      start = end + 1;
      const size_t colon = decl.find(':');
      if (colon == std::string::npos) continue;
      const std::string key = lower(trim(decl.substr(0, colon)));
      std::string value = trim(decl.substr(colon + 1));
      if (key == "font-size" || key == "fontsize") {
        try {
          // stod reads the leading number and ignores the rest, so "12px" gives 12. With no number
          // it throws, and the size stays unset.
          f.size = std::stod(value);
        } catch (...) {
          core::trace("rt: css: bad font-size '" + value + "' in ." + selector);
        }
      } else if (key == "color") {
        if (auto c = parseColor(value))
          f.color = *c;
        else
          core::trace("rt: css: bad color '" + value + "' in ." + selector);
      } else if (key == "font-family" || key == "fontfamily") {
        value.erase(std::remove(value.begin(), value.end(), '\''), value.end());
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        f.font = value;
      } else if (key == "text-align" || key == "textalign") {
        const std::string a = lower(value);
        // A value other than center or right, such as "justify", becomes left.
        f.align = a == "center" ? gfx::Align::Center : a == "right" ? gfx::Align::Right : gfx::Align::Left;
      }
    }
    setStyle(selector, f);
    pos = close + 1;
  }
  core::trace("rt: css: broken rule near offset " + std::to_string(pos));
  return false;
}

std::string decodeEntities(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
      continue;
    }
    const size_t semi = s.find(';', i);
    // Limits the name to nine characters, so that in "salt & pepper here;" the distant semicolon
    // does not turn the ampersand into an entity.
    if (semi == std::string::npos || semi - i > 10) {
      out += '&';  // a bare ampersand stays as it is
      continue;
    }
    const std::string name = s.substr(i + 1, semi - i - 1);
    std::string rep;
    if (name == "amp")
      rep = "&";
    else if (name == "lt")
      rep = "<";
    else if (name == "gt")
      rep = ">";
    else if (name == "quot")
      rep = "\"";
    else if (name == "apos")
      rep = "'";
    else if (name == "nbsp")
      rep = "\xC2\xA0";
    else if (name.size() > 1 && name[0] == '#') {
      // "&#65;" and "&#x41;" both give "A". A number that doesn't parse to its end is kept as
      // written, while "&#0;" vanishes because appendUtf8 adds nothing for it.
      unsigned long cp = 0;
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const char* b = name.data() + (hex ? 2 : 1);
      auto [p, ec] = std::from_chars(b, name.data() + name.size(), cp, hex ? 16 : 10);
      if (ec == std::errc() && p == name.data() + name.size())
        appendUtf8(rep, cp);
      else
        rep = "&" + name + ";";
    } else {
      rep = "&" + name + ";";  // unknown: keep literally
    }
    out += rep;
    // Continues after the semicolon without rescanning the replacement, so "&amp;lt;" becomes the
    // text "&lt;" and not "<".
    i = semi;
  }
  return out;
}

std::vector<gfx::TextRun> parseHtmlText(const std::string& html, const StyleSheet& styles, const gfx::TextStyle& base) {
  std::vector<gfx::TextRun> runs;
  // Holds one entry more than openTags, with base at the bottom, so stack.back() is valid at any
  // depth.
  std::vector<gfx::TextStyle> stack{base};  // one entry per open styling tag
  std::vector<std::string> openTags;
  bool lastWasParagraphEnd = false;

  auto addText = [&](const std::string& raw) {
    if (raw.empty()) return;
    // Decoding waits until the tags have been split off, so "&lt;p&gt;" shows as text and can't
    // open a paragraph.
    const std::string text = decodeEntities(raw);
    // An empty run without a break, such as "&#0;" alone leaves, gives way to the new text.
    if (!runs.empty() && !runs.back().lineBreakAfter && runs.back().text.empty()) runs.pop_back();
    runs.push_back({text, stack.back(), false});
    lastWasParagraphEnd = false;
  };
  auto breakLine = [&]() {
    // A run carries at most one break, so a further one needs an empty run: "a<br><br>b" gives "a"
    // with a break, "" with a break, then "b".
    if (runs.empty() || runs.back().lineBreakAfter) runs.push_back({"", stack.back(), false});
    runs.back().lineBreakAfter = true;
  };
  auto styled = [&](const std::string& tagBody) {
    // Starts from the enclosing style, then applies the class and last the align attribute, so a
    // center or right there wins over the class.
    gfx::TextStyle s = stack.back();
    const std::string cls = attribute(tagBody, "class");
    if (!cls.empty()) {
      if (const TextFormat* f = styles.style(cls)) f->applyTo(s);
    }
    const std::string align = lower(attribute(tagBody, "align"));
    if (align == "center")
      s.align = gfx::Align::Center;
    else if (align == "right")
      s.align = gfx::Align::Right;
    return s;
  };

  size_t i = 0;
  std::string text;
  while (i < html.size()) {
    const char c = html[i];
    if (c != '<') {
      text += c;
      ++i;
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string::npos) {  // a stray '<': it is text
      text += html.substr(i);
      break;
    }
    std::string body = trim(html.substr(i + 1, close - i - 1));
    i = close + 1;
    if (body.empty() || body[0] == '!') continue;  // comments and doctype
    const bool closing = body[0] == '/';
    if (closing) body = trim(body.substr(1));
    const bool selfClosing = !body.empty() && body.back() == '/';
    // Dropping the slash makes "<br/>" read as the name "br".
    if (selfClosing) body.pop_back();
    size_t nameEnd = 0;
    while (nameEnd < body.size() && !std::isspace(static_cast<unsigned char>(body[nameEnd]))) ++nameEnd;
    const std::string tag = lower(body.substr(0, nameEnd));

    // Must come before the stack changes, so that the text gets the style in force where it stood.
    // Unknown tags flush too, so they split the text into runs of equal style.
    addText(text);
    text.clear();
    if (tag == "br") {
      breakLine();
      // Marks the break as wanted, so a <br> at the very end survives the trimming below.
      lastWasParagraphEnd = false;
    } else if (tag == "p" || tag == "span") {
      if (!closing) {
        // Skipped when the line is already broken, so "<p>a</p><p>b</p>" gives two lines with no
        // blank one between.
        if (tag == "p" && !runs.empty() && !runs.back().lineBreakAfter) breakLine();  // <p> starts a line
        if (!selfClosing) {
          stack.push_back(styled(body));
          openTags.push_back(tag);
        }
      } else {
        // Close the innermost matching tag; stray closers are ignored.
        auto it = std::find(openTags.rbegin(), openTags.rend(), tag);
        if (it != openTags.rend()) {
          // The index of the matching tag, counted from the outermost. With p, span, span open,
          // "</p>" gives 0, which closes the inner spans as well and leaves just base on the
          // stack.
          const size_t depth = size_t(openTags.rend() - it) - 1;
          openTags.resize(depth);
          stack.resize(depth + 1);
          if (tag == "p") {
            breakLine();
            lastWasParagraphEnd = true;
          }
        }
      }
    }
    // Any other tag is dropped; its text stays.
  }
  addText(text);
  // The break of a closing </p> separates paragraphs, so the last one is taken back: "<p>a</p>" is
  // one run without a break, and a lone "<p></p>" yields no runs.
  if (lastWasParagraphEnd && !runs.empty()) {
    runs.back().lineBreakAfter = false;
    if (runs.back().text.empty()) runs.pop_back();
  }
  return runs;
}

}  // namespace rt
