#include "rt/ClipLibrary.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/Log.h"
#include "core/Paths.h"
#include "rt/Bitmap.h"
#include "rt/Shape.h"
#include "rt/SimpleButton.h"
#include "rt/TextField.h"

namespace rt {

namespace {
constexpr int kMaxDepth = 32;  // the parser refuses cycles; this only guards the stack
}

ClipLibrary ClipLibrary::load(const std::string& path) {
  const std::filesystem::path p(path);
  const std::filesystem::path file = p.is_absolute() ? p : core::assetPath(path);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    core::trace("rt: cannot open clip file '" + file.string() + "'; no clips are available");
    return {};
  }
  std::ostringstream src;
  src << in.rdbuf();
  return fromJson(src.str(), file.string());
}

ClipLibrary ClipLibrary::fromJson(const std::string& json, const std::string& label) {
  ClipLibrary lib;
  try {
    lib.data_ = parseClipData(json);
  } catch (const std::exception& e) {
    core::trace("rt: clip file '" + label + "' is broken (" + e.what() + "); no clips are available");
    return {};
  }
  return lib;
}

const ClipSymbol* ClipLibrary::symbol(const std::string& name) const {
  auto it = data_.symbols.find(name);
  return it == data_.symbols.end() ? nullptr : it->second.get();
}

std::string ClipLibrary::soundFile(const std::string& name) const {
  auto it = data_.sounds.find(name);
  if (it != data_.sounds.end()) return it->second;
  core::trace("rt: no sound symbol '" + name + "' in the clip file");
  return "";
}

MovieClipPtr ClipLibrary::create(const std::string& name) const {
  auto it = data_.symbols.find(name);
  if (it == data_.symbols.end()) {
    core::trace("rt: no clip symbol '" + name + "'; an empty clip stands in");
    auto empty = std::make_shared<MovieClip>();
    empty->name = name;
    return empty;
  }
  DisplayObjectPtr made = makeSymbol(*it->second, 0);
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(made)) return clip;
  // A button symbol asked for as a clip: a one-frame clip holding it as "button".
  auto wrapper = std::make_shared<ClipSymbol>();
  wrapper->name = name;
  ClipChild holder;
  holder.name = "button";
  holder.kind = ChildKind::Symbol;
  holder.symbol = name;
  holder.keys.push_back({});
  wrapper->children.push_back(holder);
  return std::make_shared<MovieClip>(wrapper, std::vector<DisplayObjectPtr>{made});
}

DisplayObjectPtr ClipLibrary::createObject(const std::string& name) const {
  const ClipSymbol* s = symbol(name);
  if (!s) {
    core::trace("rt: no symbol '" + name + "'");
    return nullptr;
  }
  return makeSymbol(*s, 0);
}

DisplayObjectPtr ClipLibrary::makeSymbol(const ClipSymbol& s, int depth) const {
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
  for (const auto& c : s.children) kids.push_back(make(c, depth + 1));
  auto shared = data_.symbols.at(s.name);
  return std::make_shared<MovieClip>(shared, std::move(kids));
}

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
      if (renderer_) b->texture = renderer_->loadTexture(c.image);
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
