#pragma once
// Textures by asset name, loaded once and shared by everything that uses them
// while any of them does. Where the game is shown larger than its design size,
// pictures come from the set drawn finer for that scale when it has them,
// measured at design size.
#include <map>
#include <string>

#include "gfx/Renderer.h"

namespace fw {

class Assets {
 public:
  explicit Assets(gfx::Renderer& r) : renderer_(r) {}
  // "images/board.png" -> lib/images/board.png. A missing file still gives a
  // (placeholder) texture; the renderer reports it.
  gfx::TexturePtr texture(const std::string& name);
  // Keeps a generated texture under a name (test scenes, cut sheets).
  void put(const std::string& name, gfx::TexturePtr tex) { textures_[name] = {std::move(tex), true}; }
  size_t size() const { return textures_.size(); }
  // Lets go of the textures nothing else holds (the frame loop calls it once
  // a new state is made): a finished game's pictures do not stay for the
  // rest of the run. What is dropped is loaded again at its next use; what
  // was put by hand is kept, as it has no file to be loaded from.
  void dropUnused();

  // Pictures fit a canvas shown at `pixelsPerUnit`. When that takes another
  // set, the pictures handed out take its pixels in place (the same objects,
  // design sizes and cuts), so a resized window shows them sharp at once and
  // a shrunk one frees the larger ones; those nothing holds are let go.
  void setShownScale(double pixelsPerUnit);
  int pictureScale() const { return scale_; }
  // A set that was missing has come (a page fetched its package): the
  // pictures handed out take it where it fits the scale better.
  void refit();
  // The set for a scale: design size up to a little over 1, then the 2x set up
  // to a little over 2, the 4x set above (drawn smaller, never blown up twice).
  static int setFor(double pixelsPerUnit);

 private:
  struct Entry {
    gfx::TexturePtr texture;
    bool kept = false;  // put by hand: the same at every scale
  };
  // The set nearest the scale shown (never finer) that has the picture, 1
  // for design size; 0 when not even that file is there.
  int setHaving(const std::string& name) const;
  // The picture from `set`; none when its file is missing or broken.
  gfx::TexturePtr load(const std::string& name, int set);
  // Gives a picture handed out the pixels of the set that fits; a set
  // missing or broken for it keeps what it has. True when it changed.
  bool refit(const std::string& name, Entry& entry);

  gfx::Renderer& renderer_;
  std::map<std::string, Entry> textures_;
  int scale_ = 1;
  int traced_ = 0;  // the sets named in the trace, one bit each (2, 4)
};

}  // namespace fw
