#pragma once
// A store per JSON file in one folder: <folder>/<name>.json. Writes go to
// <name>.json.tmp first, are synced, then renamed over the old file, so a crash
// or a full disk never leaves half a file behind.
#include <filesystem>

#include "store/Backend.h"

namespace store {

class FileBackend : public Backend {
 public:
  explicit FileBackend(std::filesystem::path folder);

  ReadResult read(const std::string& name) override;
  bool write(const std::string& name, const std::string& text) override;
  bool setAside(const std::string& name) override;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const std::string& name) const;
  std::filesystem::path tempFileFor(const std::string& name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace store
