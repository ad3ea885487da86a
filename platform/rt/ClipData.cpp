/*
 * Turns the JSON text of a clip file into symbols, children and keyframes, and works out where a
 * child stands at a given frame. parseClipData reads everything at once; indexClipFile only
 * locates the symbols, and parseClipSymbol then parses them one by one. Both ways pass through
 * readTop and symbolFrom, so the same checks apply. A symbol refers to nested symbols by name
 * alone, so checkClipNesting has to run once those symbols are in the ClipData. Bad input ends in
 * an exception whose text starts with the place at fault, built up as `where` on the way down.
 */
#include "rt/ClipData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/Paths.h"
#include "rt/JsonSpans.h"

namespace rt {

using nlohmann::json;

namespace {

// Being noreturn lets ease() and align() end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Only a missing key gives the fallback. A key that is present with another type, null included,
// throws instead of being passed over.
double number(const json& j, const char* key, double fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) fail(where, std::string("'") + key + "' must be a number");
  return j[key].get<double>();
}

// A missing optional key comes back as "", the same as an empty string, and callers such as ease()
// and align() take that as "use the default".
std::string text(const json& j, const char* key, const std::string& where, bool required = false) {
  if (!j.contains(key)) {
    if (required) fail(where, std::string("'") + key + "' is missing");
    return "";
  }
  if (!j[key].is_string()) fail(where, std::string("'") + key + "' must be a string");
  return j[key].get<std::string>();
}

// A file named by the clip data: it must stay inside the asset folder.
std::string assetName(const json& j, const char* key, const std::string& where, bool required = false) {
  std::string name = text(j, key, where, required);
  if (!name.empty() && !core::isAssetName(name)) {
    fail(where, std::string("'") + key + "' must name a file inside the asset folder");
  }
  return name;
}

bool flag(const json& j, const char* key, bool fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) fail(where, std::string("'") + key + "' must be true or false");
  return j[key].get<bool>();
}

// "#RRGGBB" (opaque), "#AARRGGBB" or a number 0xAARRGGBB.
core::ARGB colour(const json& v, const std::string& where, bool withAlpha) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    const auto n = v.get<long long>();
    // Tested on the wide integer, before the cast to 32 bits could cut a larger value down to a
    // valid-looking colour.
    if (n < 0 || n > 0xFFFFFFFFLL) fail(where, "colour out of range");
    // A number is taken as it stands, with no alpha filled in: 255 gives 0x000000FF with alpha 0,
    // while the string "#0000FF" gives 0xFF0000FF.
    return withAlpha ? core::ARGB(n) : (core::ARGB(n) & 0xFFFFFFu);
  }
  if (!v.is_string()) fail(where, "a colour must be \"#RRGGBB\", \"#AARRGGBB\" or a number");
  std::string s = v.get<std::string>();
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  // This has to come before std::stoul, which would accept a sign, leading spaces or "0x" and stop
  // quietly at the first bad character. At most 8 hex digits also means the value fits in 32 bits.
  if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    fail(where, "bad colour \"" + v.get<std::string>() + "\"");
  core::ARGB c = core::ARGB(std::stoul(s, nullptr, 16));
  if (s.size() == 6) c |= 0xFF000000u;
  return withAlpha ? c : (c & 0xFFFFFFu);
}

core::Rect rect(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
    fail(where, "a rectangle is [x, y, w, h]");
  return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
}

gfx::Path path(const json& commands, const std::string& where) {
  if (!commands.is_array()) fail(where, "'commands' must be a list");
  gfx::Path p;
  for (const auto& c : commands) {
    if (!c.is_array() || c.empty() || !c[0].is_string()) fail(where, "a path command is [\"M\", x, y] and the like");
    const std::string op = c[0].get<std::string>();
    std::vector<double> a;
    for (size_t i = 1; i < c.size(); ++i) {
      if (!c[i].is_number()) fail(where, "path command '" + op + "' takes numbers");
      a.push_back(c[i].get<double>());
    }
    // Has to run before the arguments are indexed. In the branches below the comma operator
    // guarantees that order, so a short command throws before a[0] is touched.
    auto need = [&](size_t n) {
      if (a.size() != n) fail(where, "path command '" + op + "' takes " + std::to_string(n) + " numbers");
    };
    if (op == "M")
      need(2), p.moveTo(a[0], a[1]);
    else if (op == "L")
      need(2), p.lineTo(a[0], a[1]);
    else if (op == "Q")
      need(4), p.curveTo(a[0], a[1], a[2], a[3]);
    else if (op == "Z")
      need(0), p.close();
    else if (op == "C")
      need(3), p.circle(a[0], a[1], a[2]);
    else if (op == "R")
      need(4), p.rect(a[0], a[1], a[2], a[3]);
    else
      fail(where, "unknown path command '" + op + "' (M L Q Z C R)");
  }
  return p;
}

Ease ease(const std::string& s, const std::string& where) {
  if (s.empty() || s == "linear") return Ease::Linear;
  if (s == "in") return Ease::In;
  if (s == "out") return Ease::Out;
  if (s == "inout") return Ease::InOut;
  fail(where, "unknown ease '" + s + "' (linear, in, out, inout)");
}

gfx::Align align(const std::string& s, const std::string& where) {
  if (s.empty() || s == "left") return gfx::Align::Left;
  if (s == "center") return gfx::Align::Center;
  if (s == "right") return gfx::Align::Right;
  fail(where, "unknown align '" + s + "' (left, center, right)");
}

// Builds the child's key list, which is never empty on return; child() and ClipLibrary::makeState
// call front() on it unchecked. When "keys" is present, the child's own x, y, alpha and so on are
// not read.
std::vector<ClipKey> keys(const json& j, const std::string& where, int frames) {
  std::vector<ClipKey> out;
  // The running pose. Each key overwrites just the properties it names: after {frame 1, x 10,
  // alpha 0.5}, a key {frame 5, x 40} gets x 40 and still alpha 0.5.
  ChildPose carry;
  if (!j.contains("keys")) {
    // No timeline: one pose from the child's own fields.
    ClipKey k;
    // The values are matched by position, so their order must follow the fields of ChildPose. The
    // key's frame stays at its default of 1.
    k.pose = {number(j, "x", 0, where),       number(j, "y", 0, where),        number(j, "scaleX", 1, where),
              number(j, "scaleY", 1, where),  number(j, "rotation", 0, where), number(j, "alpha", 1, where),
              flag(j, "visible", true, where)};
    out.push_back(k);
    return out;
  }
  if (!j["keys"].is_array() || j["keys"].empty()) fail(where, "'keys' must be a non-empty list");
  for (const auto& kj : j["keys"]) {
    if (!kj.is_object()) fail(where, "a key is an object");
    ClipKey k;
    // The fallback of -1 makes a missing "frame" fail the range test below.
    const double f = number(kj, "frame", -1, where);
    if (f < 1 || f != std::floor(f)) fail(where, "a key needs a whole 'frame' from 1");
    if (f > frames) fail(where, "a key lies past the last frame " + std::to_string(frames));
    k.frame = int(f);
    // Strictly rising frames let poseAt scan forward and keep its division by the gap between two
    // keys away from zero.
    if (!out.empty() && k.frame <= out.back().frame) fail(where, "keys must be in rising frame order");
    carry.x = number(kj, "x", carry.x, where);
    carry.y = number(kj, "y", carry.y, where);
    carry.scaleX = number(kj, "scaleX", carry.scaleX, where);
    carry.scaleY = number(kj, "scaleY", carry.scaleY, where);
    carry.rotation = number(kj, "rotation", carry.rotation, where);
    carry.alpha = number(kj, "alpha", carry.alpha, where);
    carry.visible = flag(kj, "visible", carry.visible, where);
    k.pose = carry;
    // Unlike the pose, tween and ease are not carried over: a key that leaves them out holds still
    // until the next one.
    k.tween = flag(kj, "tween", false, where);
    k.ease = ease(text(kj, "ease", where), where);
    out.push_back(k);
  }
  return out;
}

ClipChild child(const json& j, const std::string& owner, size_t index, int frames) {
  std::string where = owner + " child " + std::to_string(index + 1);
  if (!j.is_object()) fail(where, "a child is an object");
  ClipChild c;
  c.name = text(j, "name", where);
  // From here on messages use the child's name; until then they count from 1, so index 0 is
  // reported as "child 1".
  if (!c.name.empty()) where = owner + " child '" + c.name + "'";
  const std::string type = text(j, "type", where, true);
  if (type == "bitmap") {
    c.kind = ChildKind::Bitmap;
    c.image = assetName(j, "image", where, true);
    // This "frame" is a rectangle, not the frame number that a key carries under the same word.
    if (j.contains("frame")) c.frameRect = rect(j["frame"], where);
    c.smoothing = flag(j, "smoothing", true, where);
  } else if (type == "shape") {
    c.kind = ChildKind::Shape;
    if (!j.contains("paths") || !j["paths"].is_array()) fail(where, "a shape needs a 'paths' list");
    for (const auto& pj : j["paths"]) {
      if (!pj.is_object()) fail(where, "a path is an object");
      ShapeItem item;
      // A path without "commands" becomes a null value here, which path() refuses because it is
      // not a list.
      item.path = path(pj.value("commands", json()), where);
      if (pj.contains("fill")) item.fill = colour(pj["fill"], where, true);
      if (pj.contains("stroke")) item.stroke = colour(pj["stroke"], where, true);
      // Without a stroke the width is forced to 0 and any "strokeWidth" in the file is left
      // unread.
      item.strokeWidth = pj.contains("stroke") ? number(pj, "strokeWidth", 1, where) : 0;
      item.evenOdd = flag(pj, "evenOdd", true, where);
      c.paths.push_back(std::move(item));
    }
  } else if (type == "text") {
    c.kind = ChildKind::Text;
    c.text = text(j, "text", where);
    c.textStyle.font = assetName(j, "font", where);
    c.textStyle.size = number(j, "size", 12, where);
    // The alpha of a text colour is dropped, so "#80FF0000" and "#FF0000" both give 0xFF0000.
    if (j.contains("color")) c.textStyle.color = colour(j["color"], where, false);
    c.textStyle.align = align(text(j, "align", where), where);
    if (j.contains("box")) {
      const auto& b = j["box"];
      if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !b[1].is_number()) fail(where, "'box' is [w, h]");
      c.boxWidth = b[0].get<double>();
      c.boxHeight = b[1].get<double>();
    }
  } else if (type == "clip" || type == "button") {
    // Both words lead to the same kind of child. Whether a clip or a button gets built depends on
    // the kind of the symbol it names.
    c.kind = ChildKind::Symbol;
    c.symbol = text(j, "symbol", where, true);
  } else {
    fail(where, "unknown type '" + type + "' (bitmap, shape, text, clip, button)");
  }
  // Must come before "from" is read, since that defaults to the first key's frame. With keys at 5
  // and 20 in a 30-frame symbol and neither end given, the child exists on frames 5 to 30.
  c.keys = keys(j, where, frames);
  const double from = number(j, "from", c.keys.front().frame, where), to = number(j, "to", frames, where);
  if (from < 1 || to > frames || from > to || from != std::floor(from) || to != std::floor(to))
    fail(where, "'from'/'to' must be whole frames within 1.." + std::to_string(frames) + " in order");
  c.from = int(from);
  c.to = int(to);
  c.mouseEnabled = flag(j, "mouseEnabled", true, where);
  c.hitArea = flag(j, "hitArea", false, where);
  return c;
}

// A missing list counts as an empty one, and file order is kept.
std::vector<ClipChild> children(const json& j, const char* key, const std::string& where, int frames) {
  std::vector<ClipChild> out;
  if (!j.contains(key)) return out;
  if (!j[key].is_array()) fail(where, std::string("'") + key + "' must be a list");
  for (size_t i = 0; i < j[key].size(); ++i) out.push_back(child(j[key][i], where, i, frames));
  return out;
}

// Maps 0 to 0 and 1 to 1 for each ease, so a tween meets its keys exactly. At t = 0.5, In gives
// 0.25 and Out 0.75; InOut gives 0.125 at t = 0.25, and its halves meet at 0.5.
double eased(double t, Ease e) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::InOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace

std::optional<ChildPose> poseAt(const ClipChild& c, int frame, int totalFrames) {
  const int to = c.to > 0 ? c.to : totalFrames;
  if (frame < c.from || frame > to || c.keys.empty()) return std::nullopt;
  // Finds the last key at or before `frame`. It stays on key 0 when the frame lies before the
  // first key, and the test below then returns that key's pose unchanged.
  size_t k = 0;
  while (k + 1 < c.keys.size() && c.keys[k + 1].frame <= frame) ++k;
  const ClipKey& a = c.keys[k];
  if (frame <= a.frame || !a.tween || k + 1 >= c.keys.size()) return a.pose;
  const ClipKey& b = c.keys[k + 1];
  // With linear keys at frame 1 (x 0) and frame 11 (x 100), frame 6 gives t = 5/10 and x = 50;
  // with Ease::In t becomes 0.25 and x = 25.
  const double t = eased(double(frame - a.frame) / double(b.frame - a.frame), a.ease);
  auto mix = [t](double p, double q) { return p + (q - p) * t; };
  // Starting from a copy keeps `visible` at the earlier key's value for the whole tween, since it
  // can't be mixed.
  ChildPose p = a.pose;
  p.x = mix(a.pose.x, b.pose.x);
  p.y = mix(a.pose.y, b.pose.y);
  p.scaleX = mix(a.pose.scaleX, b.pose.scaleX);
  p.scaleY = mix(a.pose.scaleY, b.pose.scaleY);
  // Plain interpolation, not the shorter way round: halfway from 350 to 10 is 180.
  p.rotation = mix(a.pose.rotation, b.pose.rotation);
  p.alpha = mix(a.pose.alpha, b.pose.alpha);
  return p;
}

// With keys at 1 (tweening), 5 and 9, this is true for frames 1 to 5 and for 9, and false for 6 to
// 8. The child's from/to range is not looked at.
bool animatesAt(const ClipChild& c, int frame) {
  for (size_t k = 0; k < c.keys.size(); ++k) {
    if (c.keys[k].frame == frame) return true;
    if (c.keys[k].frame < frame && c.keys[k].tween && k + 1 < c.keys.size() && frame <= c.keys[k + 1].frame)
      return true;
  }
  return false;
}

namespace {

// The file's own fields and its sounds; the symbols are read apart.
void readTop(const json& doc, ClipData& data) {
  // Must be first, because value() throws the JSON library's own error on anything but an object.
  if (!doc.is_object()) fail("file", "the top level must be an object");
  if (doc.value("format", "") != "vantrel-clips") fail("file", "'format' must be \"vantrel-clips\"");
  if (doc.value("version", 0) != 1) fail("file", "unsupported 'version' (1 is read)");
  if (doc.contains("sounds")) {
    if (!doc["sounds"].is_object()) fail("sounds", "must map names to files");
    for (auto& [name, file] : doc["sounds"].items()) {
      if (!file.is_string()) fail("sound '" + name + "'", "the file must be a string");
      data.sounds[name] = file.get<std::string>();
    }
  }
}

std::shared_ptr<ClipSymbol> symbolFrom(const std::string& name, const json& sj) {
  const std::string where = "symbol '" + name + "'";
  if (!sj.is_object()) fail(where, "a symbol is an object");
  auto s = std::make_shared<ClipSymbol>();
  s->name = name;
  const std::string kind = text(sj, "kind", where);
  if (kind.empty() || kind == "clip")
    s->kind = SymbolKind::Clip;
  else if (kind == "button")
    s->kind = SymbolKind::Button;
  else
    fail(where, "unknown kind '" + kind + "' (clip, button)");
  const double frames = number(sj, "frames", 1, where);
  // The upper limit also keeps the value within int for the cast that follows.
  if (frames < 1 || frames != std::floor(frames) || frames > 100000)
    fail(where, "'frames' must be a whole number from 1");
  s->frames = int(frames);
  if (sj.contains("labels")) {
    if (!sj["labels"].is_object()) fail(where, "'labels' must map names to frames");
    for (auto& [label, f] : sj["labels"].items()) {
      if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > s->frames)
        fail(where, "label '" + label + "' must name a frame in 1.." + std::to_string(s->frames));
      s->labels[label] = f.get<int>();
    }
  }
  if (s->kind == SymbolKind::Clip) {
    s->children = children(sj, "children", where, s->frames);
  } else {
    // A button has no timeline. Each state is parsed as a single frame, so a key past frame 1 is
    // refused there.
    s->frames = 1;
    s->up = children(sj, "up", where + " state 'up'", 1);
    s->over = children(sj, "over", where + " state 'over'", 1);
    s->down = children(sj, "down", where + " state 'down'", 1);
    s->hit = children(sj, "hit", where + " state 'hit'", 1);
  }
  return s;
}

// Turns the JSON library's syntax error into the std::runtime_error that the other checks throw.
json parsed(std::string_view src) {
  try {
    return json::parse(src);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace

// Lists direct nesting only, and a name appears once per child using it. A symbol fills either
// `children` or the button states, so going through all five lists covers both kinds.
std::vector<std::string> nestedSymbols(const ClipSymbol& s) {
  std::vector<std::string> out;
  for (const auto* list : {&s.children, &s.up, &s.over, &s.down, &s.hit}) {
    for (const ClipChild& c : *list) {
      if (c.kind == ChildKind::Symbol) out.push_back(c.symbol);
    }
  }
  return out;
}

// Walks depth first from each name; names not in `data` are skipped as starting points, but an
// absent nested symbol throws.
void checkClipNesting(const ClipData& data, const std::vector<std::string>& names) {
  // Every nested symbol must exist, and no symbol may contain itself.
  std::function<void(const ClipSymbol&, std::vector<std::string>&)> walk = [&](const ClipSymbol& s,
                                                                               std::vector<std::string>& stack) {
    // The stack holds the path from the starting symbol down to here. If A nests B and B nests A,
    // the second visit to A finds [A, B] and reports "contains itself (through B)".
    if (std::find(stack.begin(), stack.end(), s.name) != stack.end())
      fail("symbol '" + s.name + "'", "contains itself (through " + stack.back() + ")");
    stack.push_back(s.name);
    for (const auto* list : {&s.children, &s.up, &s.over, &s.down, &s.hit}) {
      for (size_t i = 0; i < list->size(); ++i) {
        const ClipChild& c = (*list)[i];
        if (c.kind != ChildKind::Symbol) continue;
        auto it = data.symbols.find(c.symbol);
        const std::string who = c.name.empty() ? std::to_string(i + 1) : "'" + c.name + "'";
        if (it == data.symbols.end()) fail("symbol '" + s.name + "' child " + who, "unknown symbol '" + c.symbol + "'");
        walk(*it->second, stack);
      }
    }
    // Without this, a symbol used by two siblings would be mistaken for a cycle.
    stack.pop_back();
  };
  for (const auto& name : names) {
    auto it = data.symbols.find(name);
    if (it == data.symbols.end()) continue;
    std::vector<std::string> stack;
    walk(*it->second, stack);
  }
}

ClipData parseClipData(const std::string& src) {
  const json doc = parsed(src);
  ClipData data;
  readTop(doc, data);
  if (!doc.contains("symbols") || !doc["symbols"].is_object()) fail("file", "'symbols' must map names to symbols");
  std::vector<std::string> names;
  for (auto& [name, sj] : doc["symbols"].items()) {
    data.symbols[name] = symbolFrom(name, sj);
    names.push_back(name);
  }
  // Has to wait until the loop is done, because a symbol may nest one that is read after it.
  checkClipNesting(data, names);
  return data;
}

// The symbol texts in the result are views into `src`, so the caller must keep that text alive and
// unmoved while it uses them. Errors inside a symbol don't show here but when parseClipSymbol
// reads it.
ClipFileIndex indexClipFile(std::string_view src) {
  ClipFileIndex index;
  json top = json::object();
  std::string_view symbols;
  bool hasSymbols = false;
  for (const JsonMember& m : jsonObjectMembers(src)) {
    if (m.key == "symbols") {
      symbols = m.value;
      hasSymbols = true;
    } else {
      // The other members are parsed in full and gathered into one object, so readTop can check
      // them just as in a whole-file parse.
      top[m.key] = parsed(m.value);
    }
  }
  readTop(top, index.data);
  // The value is still raw text, so its first character stands in for the is_object() test.
  if (!hasSymbols || symbols.empty() || symbols.front() != '{') fail("file", "'symbols' must map names to symbols");
  for (JsonMember& m : jsonObjectMembers(symbols)) {
    index.order.push_back(m.key);
    index.symbols[m.key] = m.value;
  }
  return index;
}

// Nested names are not looked up here; the caller runs checkClipNesting once they have been read
// too.
std::shared_ptr<const ClipSymbol> parseClipSymbol(const std::string& name, std::string_view src) {
  return symbolFrom(name, parsed(src));
}

}  // namespace rt
