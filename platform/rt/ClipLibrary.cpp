/*
 * Loads a clip file into a State and builds display objects from its symbols. load and fromJson
 * parse the whole file; loadFirst and fromJsonFirst index it and leave the remaining symbols to be
 * parsed by read(), either in batches through readMore or when find() first meets a name. Building
 * goes from create or createObject to makeSymbol, which calls make for each child, which returns
 * to makeSymbol for nested symbols. A file that can't be read or parsed is traced and leaves a
 * library with no symbols instead of throwing.
 */
#include "rt/ClipLibrary.h"

#include <stdexcept>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/RegularFile.h"
#include "rt/Bitmap.h"
#include "rt/Shape.h"
#include "rt/SimpleButton.h"
#include "rt/TextField.h"

namespace rt {

namespace {
constexpr int kMaxDepth = 32;  // the parser refuses cycles; this only guards the stack
}

namespace {

// A relative path is taken from the asset folder, an absolute one as it is. The label is set
// before reading so that the failure message can name the full path.
bool readFile(const std::string& path, std::string& text, std::string& label) {
  const std::filesystem::path p(path);
  const std::filesystem::path file = p.is_absolute() ? p : core::assetPath(path);
  label = file.string();
  core::FileText read = core::readRegularFile(file, core::kMaxAssetBytes);
  if (!read.ok()) {
    core::trace("rt: cannot open clip file '" + label + "' (" + read.problem + "); no clips are available");
    return false;
  }
  text = std::move(read.text);
  return true;
}

void traceBroken(const std::string& label, const std::exception& e) {
  core::trace("rt: clip file '" + label + "' is broken (" + e.what() + "); no clips are available");
}

}  // namespace

ClipLibrary ClipLibrary::load(const std::string& path) {
  std::string text, label;
  if (!readFile(path, text, label)) return {};
  return fromJson(text, label);
}

ClipLibrary ClipLibrary::fromJson(const std::string& json, const std::string& label) {
  auto state = std::make_shared<State>();
  state->label = label;
  try {
    state->data = parseClipData(json);
  } catch (const std::exception& e) {
    traceBroken(label, e);
    return {};
  }
  ClipLibrary lib;
  lib.state_ = std::move(state);
  return lib;
}

ClipLibrary ClipLibrary::loadFirst(const std::string& path, const std::vector<std::string>& first) {
  std::string text, label;
  if (!readFile(path, text, label)) return {};
  return fromJsonFirst(std::move(text), first, label);
}

ClipLibrary ClipLibrary::fromJsonFirst(std::string json, const std::vector<std::string>& first,
                                       const std::string& label) {
  auto state = std::make_shared<State>();
  state->label = label;
  state->text = std::move(json);  // the index points into it: it stays where it is from here on
  try {
    ClipFileIndex index = indexClipFile(state->text);
    state->data = std::move(index.data);
    state->unread = std::move(index.symbols);
    state->order = std::move(index.order);
  } catch (const std::exception& e) {
    traceBroken(label, e);
    return {};
  }
  ClipLibrary lib;
  lib.state_ = std::move(state);
  // Works through state_, so it has to follow the assignment above. If one of these symbols is
  // broken, the returned library has an emptied State.
  lib.read(first);
  return lib;
}

// Parses the named symbols and whatever they nest, at any depth. It is const, so that find() can
// call it, yet it changes the State behind the pointer. Names already read or unknown are ignored.
void ClipLibrary::read(const std::vector<std::string>& names) const {
  if (!state_) return;
  State& st = *state_;
  std::vector<std::string> todo, fresh;
  for (const auto& n : names) {
    if (st.unread.count(n)) todo.push_back(n);
  }
  if (todo.empty()) return;
  try {
    while (!todo.empty()) {
      const std::string name = std::move(todo.back());
      todo.pop_back();
      auto it = st.unread.find(name);
      if (it == st.unread.end()) continue;  // asked for twice
      auto symbol = parseClipSymbol(name, it->second);
      // Erased only after parsing, which needs the entry's text, but before the nested names are
      // queued, so a symbol that nests itself is not queued again and the loop ends.
      st.unread.erase(it);
      for (const auto& nested : nestedSymbols(*symbol)) {
        if (st.unread.count(nested)) todo.push_back(nested);
      }
      st.data.symbols[name] = std::move(symbol);
      fresh.push_back(name);
    }
    // Run once the queue is empty, when the symbols nested by the fresh ones have had their chance
    // to be read; earlier it would report unread ones as unknown.
    checkClipNesting(st.data, fresh);
  } catch (const std::exception& e) {
    traceBroken(st.label, e);
    // One broken symbol empties the whole library, sounds and earlier symbols included. Pointers
    // that find() returned before stay valid only where something else shares the symbol.
    st = State{};
    return;
  }
  if (st.unread.empty()) {
    st.text = std::string();  // all read: the file's text is no longer needed
    st.order.clear();
  }
}

// Takes symbols in file order until their text reaches `bytes`, and at least one if any is left.
// With a limit of 1000 and sizes 600, 700 and 300, the first two are taken. Nested symbols are
// read along with them but not counted. Returns true while there is more to read.
bool ClipLibrary::readMore(std::size_t bytes) {
  if (!state_ || state_->unread.empty()) return false;
  State& st = *state_;
  std::vector<std::string> batch;
  std::size_t taken = 0;
  while (st.next < st.order.size() && (batch.empty() || taken < bytes)) {
    const std::string& name = st.order[st.next++];
    auto it = st.unread.find(name);
    if (it == st.unread.end()) continue;  // read at its first use
    taken += it->second.size();
    // Stored as a copy, because read() may clear the order list that `name` refers to.
    batch.push_back(name);
  }
  read(batch);
  return !state_->unread.empty();
}

const ClipSymbol* ClipLibrary::find(const std::string& name) const {
  if (!state_) return nullptr;
  auto it = state_->data.symbols.find(name);
  if (it == state_->data.symbols.end() && state_->unread.count(name)) {
    read({name});
    // Looked up again because read() may have added the symbol or, on failure, emptied the map.
    it = state_->data.symbols.find(name);
  }
  return it == state_->data.symbols.end() ? nullptr : it->second.get();
}

const ClipSymbol* ClipLibrary::symbol(const std::string& name) const { return find(name); }

const std::map<std::string, std::string>& ClipLibrary::sounds() const {
  // Static, so that the returned reference outlives the call when there is no State.
  static const std::map<std::string, std::string> none;
  return state_ ? state_->data.sounds : none;
}

std::string ClipLibrary::soundFile(const std::string& name) const {
  const auto& all = sounds();
  auto it = all.find(name);
  if (it != all.end()) return it->second;
  core::trace("rt: no sound symbol '" + name + "' in the clip file");
  return "";
}

MovieClipPtr ClipLibrary::create(const std::string& name) const {
  const ClipSymbol* found = find(name);
  if (!found) {
    core::trace("rt: no clip symbol '" + name + "'; an empty clip stands in");
    auto empty = std::make_shared<MovieClip>();
    empty->name = name;
    return empty;
  }
  DisplayObjectPtr made = makeSymbol(*found, 0);
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(made)) return clip;
  // A button symbol asked for as a clip: a one-frame clip holding it as "button".
  auto wrapper = std::make_shared<ClipSymbol>();
  wrapper->name = name;
  ClipChild holder;
  holder.name = "button";
  holder.kind = ChildKind::Symbol;
  holder.symbol = name;
  // One default key, since poseAt returns nothing for a child without keys.
  holder.keys.push_back({});
  wrapper->children.push_back(holder);
  return std::make_shared<MovieClip>(wrapper, std::vector<DisplayObjectPtr>{made});
}

// Gives null for an unknown name, where create() returns an empty clip.
DisplayObjectPtr ClipLibrary::createObject(const std::string& name) const {
  const ClipSymbol* s = symbol(name);
  if (!s) {
    core::trace("rt: no symbol '" + name + "'");
    return nullptr;
  }
  return makeSymbol(*s, 0);
}

DisplayObjectPtr ClipLibrary::makeSymbol(const ClipSymbol& s, int depth) const {
  // The depth starts at 0 and grows by one per nesting, so level 32 is still built and level 33
  // becomes an empty clip.
  if (depth > kMaxDepth) {
    core::trace("rt: clip symbols nest too deep at '" + s.name + "'");
    return std::make_shared<MovieClip>();
  }
  if (s.kind == SymbolKind::Button) {
    auto b = std::make_shared<SimpleButton>(makeState(s.up, depth), s.over.empty() ? nullptr : makeState(s.over, depth),
                                            s.down.empty() ? nullptr : makeState(s.down, depth),
                                            s.hit.empty() ? nullptr : makeState(s.hit, depth));
    return b;
  }
  std::vector<DisplayObjectPtr> kids;
  kids.reserve(s.children.size());
  // A null child is kept in its place, so that kids[i] always belongs to children[i]. makeState
  // has no such pairing and drops nulls.
  for (const auto& c : s.children) kids.push_back(make(c, depth + 1));
  // The clip shares ownership of its symbol, which therefore outlives an emptied State.
  auto shared = state_->data.symbols.at(s.name);
  return std::make_shared<MovieClip>(shared, std::move(kids));
}

// A button state has no timeline, so each child gets the pose of its first key once, here.
ContainerPtr ClipLibrary::makeState(const std::vector<ClipChild>& children, int depth) const {
  auto state = std::make_shared<DisplayObjectContainer>();
  for (const auto& c : children) {
    auto o = make(c, depth + 1);
    if (!o) continue;
    const ChildPose p = c.keys.front().pose;
    o->name = c.name;
    o->x = p.x, o->y = p.y, o->scaleX = p.scaleX, o->scaleY = p.scaleY, o->rotation = p.rotation, o->alpha = p.alpha;
    o->visible = p.visible;
    o->mouseEnabled = c.mouseEnabled;
    state->addChild(o);
  }
  return state;
}

DisplayObjectPtr ClipLibrary::make(const ClipChild& c, int depth) const {
  switch (c.kind) {
    case ChildKind::Bitmap: {
      auto b = std::make_shared<Bitmap>();
      // The picture source goes before the renderer; with neither set, the bitmap keeps its
      // default texture.
      if (pictures_) {
        b->texture = pictures_(c.image);
      } else if (renderer_) {
        b->texture = renderer_->loadTexture(c.image);
      }
      b->frame = c.frameRect;
      b->smoothing = c.smoothing;
      return b;
    }
    case ChildKind::Shape: {
      auto s = std::make_shared<Shape>();
      s->items = c.paths;
      return s;
    }
    case ChildKind::Text: {
      auto t = std::make_shared<TextField>(text_);
      t->setDefaultFormat(c.textStyle);
      if (c.boxWidth > 0) {
        t->setAutoSize(false);
        // A box without a height gets one and a half times the text size: size 12 gives 18.
        t->setBox(c.boxWidth, c.boxHeight > 0 ? c.boxHeight : c.textStyle.size * 1.5);
      }
      t->setText(c.text);
      return t;
    }
    case ChildKind::Symbol: {
      const ClipSymbol* s = symbol(c.symbol);
      return s ? makeSymbol(*s, depth) : nullptr;
    }
  }
  return nullptr;
}

}  // namespace rt
