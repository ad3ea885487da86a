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
  void put(const std::string& name, gfx::TexturePtr tex) { textures_[name] = {std::move(tex), kKept}; }
  size_t size() const { return textures_.size(); }
  // Lets go of the textures nothing else holds (the frame loop calls it once
  // a new state is made): a finished game's pictures do not stay for the
  // rest of the run. What is dropped is loaded again at its next use; what
  // was put by hand is kept, as it has no file to be loaded from.
  void dropUnused();

  // Pictures loaded from now on fit a canvas shown at `pixelsPerUnit`; those
  // already handed out stay as they are.
  void setShownScale(double pixelsPerUnit) { scale_ = setFor(pixelsPerUnit); }
  int pictureScale() const { return scale_; }
  // The set for a scale: design size up to a little over 1, then the 2x set up
  // to a little over 2, the 4x set above (drawn smaller, never blown up twice).
  static int setFor(double pixelsPerUnit);

 private:
  static constexpr int kKept = 0;  // put by hand: the same at every scale
  struct Entry {
    gfx::TexturePtr texture;
    int scale;
  };
  gfx::Renderer& renderer_;
  std::map<std::string, Entry> textures_;
  int scale_ = 1;
  int traced_ = 0;  // the sets named in the trace, one bit each (2, 4)
};

}  // namespace fw
