#pragma once
// Reading files the game did not write itself (the store, the config, the
// assets) without ever blocking or being led elsewhere: the open does not wait
// (a FIFO or a device in the file's place never hangs it) and does not follow
// a link at the name, and the descriptor itself must be a regular file, so a
// swap between a check and the open changes nothing.
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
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

// The whole file, if it is a regular file of at most `maxBytes`.
FileText readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading, for libraries that read it themselves; null
// (with `problem` set) unless it is a regular file reached without a link.
FilePtr openRegularFile(const std::filesystem::path& path, std::string& problem);

}  // namespace core
