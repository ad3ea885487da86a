/*
 * Describes hostile files first and creates them later. The two list functions return entries of
 * name, kind and text without touching the disk; plant then turns one entry into a real object at
 * the caller's path. One entry can therefore be planted for several stores and editions, and its
 * text compared with the bytes found afterwards.
 */
#include "HostileFiles.h"

#include <sys/stat.h>

#include "TempFolder.h"

namespace stress {

namespace fs = std::filesystem;

namespace {
// Deep enough to overflow any stack the recursive JSON writer would use.
constexpr int kDeep = 200000;

HostileFile text(std::string name, std::string content) {
  return {std::move(name), HostileFile::Kind::Text, std::move(content)};
}
}  // namespace

// The brackets balance, so depth is the only difficulty: key "deep" with 2 levels gives {"deep":
// [[]]}. The key goes in unescaped, and levels must not be negative, as size_t would make it huge.
std::string deeplyNested(const std::string& key, int levels) {
  return "{\"" + key + "\": " + std::string(size_t(levels), '[') + std::string(size_t(levels), ']') + "}";
}

// Names are more than labels: hostile_files.cpp matches "nested 200000 deep" to choose runs that
// reach the menu. Missing has no place here, since the store check expects exactly one kept copy.
std::vector<HostileFile> damagedStores() {
  const std::string whole = "{\n\t\"highScore\": 1200,\n\t\"achievements\": [{\"id\": 0, \"achieved\": true}]\n}";
  // The binary entry starts with a zero byte, so its length, 12, is explicit; otherwise the string
  // would be empty.
  return {
      text("not JSON", "{\"highScore\": 12"),
      text("cut in half", whole.substr(0, whole.size() / 2)),
      text("empty", ""),
      text("a list", "[1, 2, 3]"),
      text("a number", "42"),
      text("null", "null"),
      text("invalid UTF-8", "{\"name\": \"bad \xc3( byte\"}"),
      text("binary", std::string("\x00\xff\xfe\x01 garbage", 12)),
      text("nested 200000 deep", deeplyNested("deep", kDeep)),
      text("200000 open brackets", std::string(size_t(kDeep), '[')),
      {"a folder", HostileFile::Kind::Folder, ""},
      {"a link to nothing", HostileFile::Kind::DanglingLink, ""},
      {"a link to a save", HostileFile::Kind::LinkToFile, whole},
      {"a FIFO", HostileFile::Kind::Fifo, ""},
      {"8 GB sparse", HostileFile::Kind::Sparse, ""},
  };
}

std::vector<HostileFile> hostileConfigs() {
  return {
      text("nested 200000 deep", deeplyNested("advertCardSeconds", kDeep)),
      text("advert for 1e308 s", "{\"advertCardSeconds\": 1e308}"),
      text("advert for -1 s", "{\"advertCardSeconds\": -1}"),
      text("advert as text", "{\"advertCardSeconds\": \"nan\"}"),
      text("cut short", "{\"servicesMode\": \"local\","),
      text("empty", ""),
      text("a list", "[1, 2]"),
      text("invalid UTF-8", "{\"contextMenuNotice\": \"\xff\xfe\"}"),
      text("every key a number", "{\"gameId\": 7, \"makerSite\": 7, \"servicesMode\": 7, \"interstitialSequence\": 7}"),
      text("unsafe addresses", "{\"makerSite\": \"javascript:alert(1)\", \"deviceStorePage\": \"file:///etc/passwd\"}"),
      text("a 100 KB notice", "{\"contextMenuNotice\": \"" + std::string(100000, 'N') + "\"}"),
      text("a 300-character notice", "{\"contextMenuNotice\": \"" + std::string(300, 'N') + "\"}"),
      text("a 900 KB notice", "{\"contextMenuNotice\": \"" + std::string(900000, 'N') + "\"}"),
      text("a 4,000,000-character notice", "{\"contextMenuNotice\": \"" + std::string(4000000, 'N') + "\"}"),
      {"a link to a config", HostileFile::Kind::LinkToFile, "{\"servicesMode\": \"local\"}"},
      {"a FIFO", HostileFile::Kind::Fifo, ""},
      {"a folder", HostileFile::Kind::Folder, ""},
      {"missing", HostileFile::Kind::Missing, ""},
  };
}

// The parent folder must exist and path be unused for links, as create_symlink throws otherwise.
// Link targets are built from path, so it should be absolute: a relative target resolves from the
// link's own folder.
void plant(const HostileFile& file, const fs::path& path) {
  switch (file.kind) {
    case HostileFile::Kind::Text: writeText(path, file.text); break;
    case HostileFile::Kind::Folder:
      fs::create_directories(path);
      writeText(path / "inside.txt", "kept");
      break;
    case HostileFile::Kind::DanglingLink: fs::create_symlink(path.parent_path() / "no-such-file", path); break;
    case HostileFile::Kind::LinkToFile:
      writeText(path.string() + ".target", file.text);
      fs::create_symlink(path.string() + ".target", path);
      break;
    case HostileFile::Kind::Fifo: ::mkfifo(path.c_str(), 0644); break;
    case HostileFile::Kind::Sparse:
      // resize_file needs an existing file, so an empty one comes first.
      writeText(path, "");
      fs::resize_file(path, kSparseBytes);
      break;
    case HostileFile::Kind::Missing: break;
  }
}

}  // namespace stress
