#pragma once
// Damaged, misplaced and hostile files the game may find where its store or
// its config should be, each a way a real disk, a crash or a person made one.
#include <filesystem>
#include <string>
#include <vector>

namespace stress {

struct HostileFile {
  std::string name;
  enum class Kind { Text, Folder, DanglingLink, Missing } kind = Kind::Text;
  std::string text;
};

// JSON nested `levels` deep under one key of a record.
std::string deeplyNested(const std::string& key, int levels);

std::vector<HostileFile> damagedStores();
std::vector<HostileFile> hostileConfigs();

// Puts `file` at `path` (nothing, for Missing).
void plant(const HostileFile& file, const std::filesystem::path& path);

}  // namespace stress
