/*
 * Turns styled runs into textures through a least-recently-used cache. A layout call builds a key
 * from its runs: a hit returns the stored texture, a miss lays out, paints and uploads the block,
 * then evicts old entries past the limits. The display scale is worked out per call and not
 * stored, so sizes sharing one texture each get their own. Measuring and painting to pixels bypass
 * the cached blocks but use the same fonts.
 */
#include "gfx/Text.h"

#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>

#include "gfx/TextBlock.h"

namespace gfx {

namespace {
// Rendered blocks kept for reuse; a tweened size makes one per whole size.
constexpr std::size_t kMaxCachedBlocks = 256;
constexpr std::size_t kMaxCachedTexels = 8u << 20;

struct Cached {
  TexturePtr texture;
  int width = 0, height = 0;  // rendered pixels
};

bool singlePlainRun(const std::vector<TextRun>& runs) { return runs.size() == 1 && runs[0].style.boxWidth <= 0; }

// Unboxed single runs are keyed by the whole size they render at, so a size
// tween from 18.3 to 61.7 reuses one texture per whole size.
std::string cacheKey(const std::vector<TextRun>& runs) {
  // Separator bytes keep fields apart: without them, text "ab" with font "c" would match "a" with
  // "bc".
  std::string key;
  char num[64];
  for (const auto& r : runs) {
    const TextStyle& s = r.style;
    // Sizes 18.3 and 18.7 both give 19 here. Other blocks need their exact sizes, and 17 digits
    // tell any two doubles apart.
    if (singlePlainRun(runs))
      std::snprintf(num, sizeof num, "%d", int(std::ceil(s.size - 1e-9)));
    else
      std::snprintf(num, sizeof num, "%.17g/%.17g", s.size, s.boxWidth);
    key += r.text;
    key += '\x1f';
    key += s.font;
    key += '\x1f';
    key += num;
    std::snprintf(num, sizeof num, "/%06X/%d%d%d%d", unsigned(s.color & 0xFFFFFF), int(s.align), int(s.wrap),
                  int(s.smooth), int(r.lineBreakAfter));
    key += num;
    key += '\x1e';
  }
  return key;
}
}  // namespace

struct TextRenderer::Impl {
  explicit Impl(Renderer& r) : renderer(r) {}

  TextLayout layout(const std::vector<TextRun>& runs) {
    if (runs.empty()) return {};
    double maxSize = 0;
    for (const auto& r : runs) maxSize = std::max(maxSize, r.style.size);
    // Size 18.3 rendered at 19 gives about 0.963. The 1e-9 keeps a hair over 18 from becoming 19,
    // and must match the rounding in cacheKey.
    const double scale = maxSize > 0 ? maxSize / std::max(1.0, std::ceil(maxSize - 1e-9)) : 1;

    const std::string key = cacheKey(runs);
    if (auto it = index.find(key); it != index.end()) {
      // Splicing moves the entry to the front without invalidating the iterator kept in the index.
      lru.splice(lru.begin(), lru, it->second);
      return result(it->second->second, scale);
    }
    fonts.trim();
    const TextBlock block = layoutBlock(runs, fonts);
    Cached c;
    // The first run's smooth flag decides for the whole texture.
    c.texture = renderer.createTexture(paintBlock(block, runs), runs.front().style.smooth);
    c.width = block.width;
    c.height = block.height;
    store(key, c);
    return result(c, scale);
  }

  static TextLayout result(const Cached& c, double scale) {
    TextLayout out;
    out.texture = c.texture;
    out.width = c.width * scale;
    out.height = c.height * scale;
    out.scale = scale;
    return out;
  }

  // Expects a key not yet in the index, as after a miss; a duplicate would leave two list entries
  // behind one key.
  void store(const std::string& key, const Cached& c) {
    lru.emplace_front(key, c);
    index[key] = lru.begin();
    texels += std::size_t(c.texture->width()) * c.texture->height();
    // The newest entry stays even if it alone exceeds the texel limit.
    while (lru.size() > 1 && (lru.size() > kMaxCachedBlocks || texels > kMaxCachedTexels)) {
      const auto& last = lru.back();
      texels -= std::size_t(last.second.texture->width()) * last.second.texture->height();
      // The key lives in the list entry, so the index is cleaned before the pop.
      index.erase(last.first);
      lru.pop_back();
    }
  }

  void clear() {
    lru.clear();
    index.clear();
    texels = 0;
  }

  Renderer& renderer;
  FontCache fonts;
  std::list<std::pair<std::string, Cached>> lru;
  std::unordered_map<std::string, std::list<std::pair<std::string, Cached>>::iterator> index;
  std::size_t texels = 0;
  std::uint64_t generation = 0;
};

TextRenderer::TextRenderer(Renderer& r) : impl_(std::make_unique<Impl>(r)) {}
TextRenderer::~TextRenderer() = default;

TextLayout TextRenderer::layout(const std::string& text, const TextStyle& style) {
  return impl_->layout({TextRun{text, style, false}});
}

TextLayout TextRenderer::layoutRuns(const std::vector<TextRun>& runs) { return impl_->layout(runs); }

Image TextRenderer::paintRuns(const std::vector<TextRun>& runs) {
  if (runs.empty()) return {};
  impl_->fonts.trim();
  return paintBlock(layoutBlock(runs, impl_->fonts), runs);
}

Vec2 TextRenderer::measure(const std::string& text, const TextStyle& style) {
  impl_->fonts.trim();
  const TextBlock block = layoutBlock({TextRun{text, style, false}}, impl_->fonts);
  return {block.widestLine * block.scale, block.height * block.scale};
}

// Keys hold the font name as given, so an empty name would go on matching blocks drawn in the old
// default.
void TextRenderer::setDefaultFont(const std::string& fontFile) {
  if (fontFile == impl_->fonts.defaultName()) return;
  impl_->fonts.setDefault(fontFile);
  impl_->clear();  // cached blocks of the default font are stale
  ++impl_->generation;
}

std::uint64_t TextRenderer::generation() const { return impl_->generation; }

// The generation stays as it is: layouts already handed out share ownership of their textures and
// remain valid.
void TextRenderer::trimCache() {
  impl_->clear();
  impl_->fonts.clear();
}

}  // namespace gfx
