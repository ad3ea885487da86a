#include "fw/Assets.h"

#include <filesystem>
#include <system_error>

#include "core/Log.h"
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
  // The set that fits, else the next finer one there is (a page may have
  // fetched the 2x set for a canvas since shown larger), else design size.
  gfx::TexturePtr tex;
  for (int scale = scale_; scale > 1 && !tex; scale /= 2) {
    const auto finer = core::finerAssetPath(scale, name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(finer, ec)) tex = renderer_.loadFinerTexture(finer.string(), scale);
    // Once a set: where a run (or a page) can see which pictures it draws.
    if (tex && !(traced_ & scale)) {
      traced_ |= scale;
      core::trace("assets: pictures at " + std::to_string(scale) + "x");
    }
  }
  if (!tex) tex = renderer_.loadTexture(core::assetPath(name).string());
  textures_[name] = {tex, scale_};
  return tex;
}

void Assets::dropUnused() {
  std::erase_if(textures_,
                [](const auto& entry) { return entry.second.scale != kKept && entry.second.texture.use_count() == 1; });
}

}  // namespace fw
