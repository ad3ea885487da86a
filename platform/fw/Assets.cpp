#include "fw/Assets.h"

#include <filesystem>
#include <system_error>

#include "core/Paths.h"

namespace fw {

int Assets::setFor(double pixelsPerUnit) {
  // A canvas a few per cent over a set's scale still looks sharp with it.
  constexpr double kSlack = 1.05;
  if (pixelsPerUnit <= 1 * kSlack) return 1;
  if (pixelsPerUnit <= 2 * kSlack) return 2;
  return 4;
}

gfx::TexturePtr Assets::texture(const std::string& name) {
  if (auto it = textures_.find(name);
      it != textures_.end() && (it->second.scale == kKept || it->second.scale == scale_))
    return it->second.texture;
  gfx::TexturePtr tex;
  if (scale_ > 1) {
    const auto finer = core::finerAssetPath(scale_, name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(finer, ec)) tex = renderer_.loadFinerTexture(finer.string(), scale_);
  }
  if (!tex) tex = renderer_.loadTexture(core::assetPath(name).string());
  textures_[name] = {tex, scale_};
  return tex;
}

}  // namespace fw
