/*
 * Looks a texture up by name and, on a miss, loads it and keeps it for later callers.
 */
#include "fw/Assets.h"

#include "core/Paths.h"

namespace fw {

gfx::TexturePtr Assets::texture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  gfx::TexturePtr tex = renderer_.loadTexture(core::assetPath(name).string());
  textures_[name] = tex;
  return tex;
}

}  // namespace fw
