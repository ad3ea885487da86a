#pragma once
// Reading files the game did not write itself (the store, the config, the
// assets) without ever blocking or being led elsewhere: the open does not wait
// (a FIFO or a device in the file's place never hangs it) and does not follow
// a link at the name, and the descriptor itself must be a regular file, so a
// swap between a check and the open changes nothing.
#include <cstddef>
#include <filesystem>
#include <string>

namespace core {

struct FileText {
  enum class Status {
    Ok,          // `text` holds the whole file
    Missing,     // nothing at the name
    NotRegular,  // a link, a folder, a FIFO or a device stands at the name
    TooLarge,    // above the reader's limit, or memory ran out holding it: not read
    Unreadable,  // there, but not readable now (permissions, descriptors, I/O)
  };
  Status status = Status::Missing;
  std::string text;
  std::string problem;  // why, when not Ok
  bool ok() const { return status == Status::Ok; }
};

// Far above any asset the game ships; a file in lib/ larger than this is not read.
inline constexpr std::size_t kMaxAssetBytes = 64u << 20;

// The whole file, if it is a regular file of at most `maxBytes`.
FileText readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace core
