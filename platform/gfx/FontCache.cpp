#include "gfx/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/RegularFile.h"

namespace gfx {

namespace {
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Tweened sizes open a font per whole pixel size; beyond this many the lot is closed.
constexpr std::size_t kMaxOpenFonts = 64;
}  // namespace

void FontCache::Closer::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

FontCache::FontCache() {
  if (TTF_Init() != 0) core::trace(std::string("text: SDL_ttf init failed: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit(); left to member destruction, they would be closed after
  // it.
  open_.clear();
  TTF_Quit();
}

void FontCache::clear() { open_.clear(); }

void FontCache::trim() {
  // Closes every font at once, so no handle from get() may still be in use when this is called.
  if (open_.size() >= kMaxOpenFonts) open_.clear();
}

std::string FontCache::resolve(const std::string& requested) {
  const std::string name = requested.empty() ? default_ : requested;
  if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
  const std::filesystem::path p(name);
  std::string file = p.is_absolute() ? name : core::assetPath(name).string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    core::trace("text: font '" + file + "' not found; using " + kFallbackFont);
    file = kFallbackFont;
  }
  // The fallback is remembered too, so a missing font is reported once per name.
  resolved_[name] = file;
  return file;
}

TTF_Font* FontCache::get(const std::string& name, int pixelSize) {
  const std::string file = resolve(name);
  const auto key = std::make_pair(file, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second.get();
  // Read as every asset is (never through a link, never waiting on a FIFO);
  // SDL_ttf then reads the bytes, which live as long as the cache.
  auto bytes = bytes_.find(file);
  if (bytes == bytes_.end()) {
    core::FileText read = core::readRegularFile(file, core::kMaxAssetBytes);
    if (!read.ok()) {
      if (failed_.insert(file).second) core::trace("text: cannot open font '" + file + "': " + read.problem);
      return nullptr;
    }
    bytes = bytes_.emplace(file, std::move(read.text)).first;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->second.data(), int(bytes->second.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    if (failed_.insert(file).second) core::trace("text: cannot open font '" + file + "': " + TTF_GetError());
    return nullptr;
  }
  open_.emplace(key, std::unique_ptr<TTF_Font, Closer>(f));
  return f;
}

}  // namespace gfx
