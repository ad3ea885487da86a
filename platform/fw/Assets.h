#pragma once
// Textures by asset name, loaded once and shared by everything that uses them.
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
  void put(const std::string& name, gfx::TexturePtr tex) { textures_[name] = std::move(tex); }
  size_t size() const { return textures_.size(); }

 private:
  gfx::Renderer& renderer_;
  std::map<std::string, gfx::TexturePtr> textures_;
};

}  // namespace fw
