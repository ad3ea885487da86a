#pragma once
// A store per JSON file in one folder: <folder>/<name>.json. A save writes a
// temporary of its own (<name>.json.tmp-XXXXXX, created exclusively, never
// through a link), syncs it and renames it over the old file, so a crash, a
// full disk or a second running copy never leaves half a file behind: the
// last rename wins, whole.
#include <cstddef>
#include <filesystem>
#include <string>

#include "store/Backend.h"

namespace store {

class FileBackend : public Backend {
 public:
  // A real record is about a kilobyte; a file above this is set aside unread
  // rather than held in memory (and saved back on every flush).
  static constexpr std::size_t kMaxStoreBytes = 4u << 20;

  explicit FileBackend(std::filesystem::path folder);

  // Also removes temporaries of this store left by a crashed save.
  ReadResult read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text) override;
  bool setAside(const std::string& name) override;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const std::string& name) const;

  // Whether `fileName` is a temporary a save of `name` makes (or an older
  // build made: <name>.json.tmp).
  static bool isTemporaryOf(const std::string& name, const std::string& fileName);

 private:
  void removeStaleTemporaries(const std::string& name);

  std::filesystem::path folder_;
};

}  // namespace store
