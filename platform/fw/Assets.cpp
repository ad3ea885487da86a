#include "fw/Assets.h"

#include <filesystem>
#include <system_error>

#include "core/Log.h"
#include "core/Paths.h"

namespace fw {

namespace {
bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

int Assets::setFor(double pixelsPerUnit) {
  // A canvas a few per cent over a set's scale still looks sharp with it.
  constexpr double kSlack = 1.05;
  if (pixelsPerUnit <= 1 * kSlack) return 1;
  if (pixelsPerUnit <= 2 * kSlack) return 2;
  return 4;
}

int Assets::setHaving(const std::string& name) const {
  // The next finer set when the one that fits lacks it: a page may hold the
  // 2x package from a canvas shown smaller.
  for (int set = scale_; set > 1; set /= 2)
    if (isFile(core::finerAssetPath(set, name))) return set;
  return isFile(core::assetPath(name)) ? 1 : 0;
}

gfx::TexturePtr Assets::load(const std::string& name, int set) {
  if (set <= 1) return renderer_.loadTexture(core::assetPath(name).string());
  gfx::TexturePtr tex = renderer_.loadFinerTexture(core::finerAssetPath(set, name).string(), set);
  // Once a set: where a run (or a page) can see which pictures it draws.
  if (tex && !(traced_ & set)) {
    traced_ |= set;
    core::trace("assets: pictures at " + std::to_string(set) + "x");
  }
  return tex;
}

gfx::TexturePtr Assets::texture(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return it->second.texture;
  gfx::TexturePtr tex;
  for (int set = scale_; set > 1 && !tex; set /= 2)
    if (isFile(core::finerAssetPath(set, name))) tex = load(name, set);
  // Design size, or the placeholder of a missing file.
  if (!tex) tex = load(name, 1);
  textures_[name] = {tex};
  return tex;
}

bool Assets::refit(const std::string& name, Entry& entry) {
  const int set = setHaving(name);
  if (set == 0 || set == entry.texture->scale()) return false;
  const gfx::TexturePtr fresh = load(name, set);
  return fresh && fresh->scale() == set && fresh != entry.texture && renderer_.swapPixels(*entry.texture, *fresh);
}

void Assets::refit() {
  int swapped = 0;
  for (auto& [name, entry] : textures_)
    if (!entry.kept && refit(name, entry)) ++swapped;
  // Where a run (or a page) can see that the pictures on show changed.
  if (swapped)
    core::trace("assets: " + std::to_string(swapped) + " pictures on show swapped to fit " + std::to_string(scale_) +
                "x");
}

void Assets::setShownScale(double pixelsPerUnit) {
  const int set = setFor(pixelsPerUnit);
  if (set == scale_) return;
  scale_ = set;
  // Nothing to swap in what nobody holds: it is loaded again at its next use.
  dropUnused();
  refit();
}

void Assets::dropUnused() {
  std::erase_if(textures_,
                [](const auto& entry) { return !entry.second.kept && entry.second.texture.use_count() == 1; });
}

}  // namespace fw
