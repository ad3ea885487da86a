#pragma once
// The symbols of a clip file (docs/clip-format.md), made into display objects
// by name. A broken or missing file gives a clear trace and an empty library;
// an unknown symbol gives a trace and an empty clip, never null.
#include <memory>
#include <string>

#include "gfx/Text.h"
#include "rt/ClipData.h"
#include "rt/MovieClip.h"

namespace rt {

class ClipLibrary {
 public:
  ClipLibrary() = default;
  // `path` is a file in lib/ ("menuSplash.json") or an absolute path.
  static ClipLibrary load(const std::string& path);
  static ClipLibrary fromJson(const std::string& json, const std::string& label = "clip data");

  // What instances draw with. Without a renderer bitmaps have no texture
  // (and without a text renderer texts lay out empty): fine for tests.
  void setRenderers(gfx::Renderer* renderer, gfx::TextRenderer* text) {
    renderer_ = renderer;
    text_ = text;
  }

  bool empty() const { return data_.symbols.empty(); }
  bool hasSymbol(const std::string& name) const { return data_.symbols.count(name) != 0; }
  const ClipSymbol* symbol(const std::string& name) const;

  // A new instance of a clip symbol (a button symbol comes wrapped in a
  // one-frame clip holding it as "button").
  MovieClipPtr create(const std::string& symbol) const;
  // A new instance of any symbol as it would sit inside a clip.
  DisplayObjectPtr createObject(const std::string& symbol) const;

  // The sound file in lib/ of a sound symbol, "" (with a trace) when unknown.
  std::string soundFile(const std::string& name) const;
  const std::map<std::string, std::string>& sounds() const { return data_.sounds; }

 private:
  DisplayObjectPtr make(const ClipChild& child, int depth) const;
  DisplayObjectPtr makeSymbol(const ClipSymbol& s, int depth) const;
  ContainerPtr makeState(const std::vector<ClipChild>& children, int depth) const;

  ClipData data_;
  gfx::Renderer* renderer_ = nullptr;
  gfx::TextRenderer* text_ = nullptr;
};

}  // namespace rt
