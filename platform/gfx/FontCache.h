#pragma once
// Open SDL_ttf fonts by file name and integer pixel size. Names are relative
// to the asset folder (absolute paths are taken as they are); a missing font
// file is replaced by DejaVu Sans, reported once per name.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace gfx {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // nullptr when neither the font nor the fallback can be opened.
  TTF_Font* get(const std::string& name, int pixelSize);
  void setDefault(const std::string& name) { default_ = name; }
  const std::string& defaultName() const { return default_; }
  void clear();
  // Closes every font when too many are open. Fonts handed out stay valid
  // until the next trim() or clear().
  void trim();

 private:
  std::string resolve(const std::string& name);

  struct Closer {
    void operator()(TTF_Font* f) const;
  };
  std::string default_ = "fonts/ui.ttf";  // a hinted screen face, crisp at 8 px
  // The files' bytes, which open fonts read from: declared first, freed last.
  std::map<std::string, std::string> bytes_;
  std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> open_;
  std::map<std::string, std::string> resolved_;
  std::set<std::string> failed_;
};

}  // namespace gfx
