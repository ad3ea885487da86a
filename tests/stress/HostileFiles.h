#pragma once
// Damaged, misplaced and hostile files the game may find where its store or
// its config should be, each a way a real disk, a crash or a person made one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace stress {

struct HostileFile {
  std::string name;
  // Sparse: a file of kSparseBytes that holds no data (no disk, no time to make).
  enum class Kind { Text, Folder, DanglingLink, LinkToFile, Fifo, Sparse, Missing } kind = Kind::Text;
  std::string text;
};

inline constexpr std::uintmax_t kSparseBytes = std::uintmax_t(8) << 30;

// JSON nested `levels` deep under one key of a record.
std::string deeplyNested(const std::string& key, int levels);

std::vector<HostileFile> damagedStores();
std::vector<HostileFile> hostileConfigs();

// Puts `file` at `path` (nothing, for Missing). A LinkToFile links to a copy of
// `text` beside it, named `path` + ".target".
void plant(const HostileFile& file, const std::filesystem::path& path);

}  // namespace stress
