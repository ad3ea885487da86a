#pragma once
// The symbols of a clip file (docs/clip-format.md), made into display objects
// by name. A broken or missing file gives a clear trace and an empty library;
// an unknown symbol gives a trace and an empty clip, never null.
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // Reads the file's own fields and the symbols `first` (with those they
  // nest) now, and every other symbol at its first use or by readMore: a
  // start-up shows its first screen without parsing the whole file. A fault
  // found in a part read later empties the library then (with the trace),
  // as a broken file does; instances made before keep working.
  static ClipLibrary loadFirst(const std::string& path, const std::vector<std::string>& first);
  static ClipLibrary fromJsonFirst(std::string json, const std::vector<std::string>& first,
                                   const std::string& label = "clip data");
  // Reads unread symbols in file order until at least `bytes` of the file
  // are read (one symbol at least); true while some are left. Copies of a
  // library share what is read.
  bool readMore(std::size_t bytes);
  std::size_t unreadSymbols() const { return state_ ? state_->unread.size() : 0; }
  bool isRead(const std::string& name) const { return state_ && state_->data.symbols.count(name) != 0; }

  // What instances draw with. Without a renderer bitmaps have no texture
  // (and without a text renderer texts lay out empty): fine for tests.
  void setRenderers(gfx::Renderer* renderer, gfx::TextRenderer* text) {
    renderer_ = renderer;
    text_ = text;
  }
  // Where bitmaps get their pictures by name in lib/ from then on, in place
  // of the renderer: the game hands its assets, which pick the set drawn
  // finer for the scale it is shown at.
  using PictureSource = std::function<gfx::TexturePtr(const std::string& image)>;
  void setPictureSource(PictureSource source) { pictures_ = std::move(source); }

  bool empty() const { return !state_ || (state_->data.symbols.empty() && state_->unread.empty()); }
  bool hasSymbol(const std::string& name) const {
    return state_ && (state_->data.symbols.count(name) != 0 || state_->unread.count(name) != 0);
  }
  const ClipSymbol* symbol(const std::string& name) const;

  // A new instance of a clip symbol (a button symbol comes wrapped in a
  // one-frame clip holding it as "button").
  MovieClipPtr create(const std::string& symbol) const;
  // A new instance of any symbol as it would sit inside a clip.
  DisplayObjectPtr createObject(const std::string& symbol) const;

  // The sound file in lib/ of a sound symbol, "" (with a trace) when unknown.
  std::string soundFile(const std::string& name) const;
  const std::map<std::string, std::string>& sounds() const;

 private:
  // What is read of the file; shared by copies, so a symbol is read once.
  struct State {
    ClipData data;
    std::string label;
    std::string text;                                // the file while symbols are unread
    std::map<std::string, std::string_view> unread;  // into `text`
    std::vector<std::string> order;                  // the unread names in file order (some may be read since)
    std::size_t next = 0;                            // where readMore goes on in `order`
  };
  // Reads `names` and what they nest; a fault empties the library.
  void read(const std::vector<std::string>& names) const;
  const ClipSymbol* find(const std::string& name) const;

  DisplayObjectPtr make(const ClipChild& child, int depth) const;
  DisplayObjectPtr makeSymbol(const ClipSymbol& s, int depth) const;
  ContainerPtr makeState(const std::vector<ClipChild>& children, int depth) const;

  std::shared_ptr<State> state_;
  gfx::Renderer* renderer_ = nullptr;
  gfx::TextRenderer* text_ = nullptr;
  PictureSource pictures_;
};

}  // namespace rt
