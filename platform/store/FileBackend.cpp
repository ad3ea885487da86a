#include "store/FileBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/Log.h"
#include "store/DamagedName.h"

namespace store {

namespace fs = std::filesystem;

namespace {

void traceFailure(const std::string& what, const fs::path& path, const std::string& reason) {
  core::trace("store: " + what + " " + path.string() + ": " + reason);
}

// Writes all of `text` to a fresh file and syncs it to disk. The file is only
// ever the temporary one, never the saved store itself.
bool writeSynced(const fs::path& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    traceFailure("cannot create", path, std::strerror(errno));
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      traceFailure("cannot write", path, std::strerror(errno));
      ok = false;
      break;
    }
    data += n;
    left -= size_t(n);
  }
  if (ok && ::fsync(fd) != 0) {
    traceFailure("cannot sync", path, std::strerror(errno));
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    traceFailure("cannot close", path, std::strerror(errno));
    ok = false;
  }
  return ok;
}

// Makes the rename itself durable; failing here loses nothing already written.
void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileBackend::FileBackend(fs::path folder) : folder_(std::move(folder)) {}

fs::path FileBackend::fileFor(const std::string& name) const { return folder_ / (name + ".json"); }

fs::path FileBackend::tempFileFor(const std::string& name) const { return folder_ / (name + ".json.tmp"); }

ReadResult FileBackend::read(const std::string& name) {
  const fs::path path = fileFor(name);
  std::error_code ec;
  auto status = fs::symlink_status(path, ec);
  if (ec || status.type() == fs::file_type::not_found) return {ReadResult::Status::Missing, {}};
  if (!fs::is_regular_file(fs::status(path, ec))) {
    traceFailure("not a regular file:", path, "cannot read the store");
    return {ReadResult::Status::Unreadable, {}};
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    traceFailure("cannot open", path, std::strerror(errno));
    return {ReadResult::Status::Unreadable, {}};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    traceFailure("cannot read", path, std::strerror(errno));
    return {ReadResult::Status::Unreadable, {}};
  }
  return {ReadResult::Status::Ok, std::move(text)};
}

bool FileBackend::write(const std::string& name, const std::string& text) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path temp = tempFileFor(name);
  const fs::path target = fileFor(name);
  if (!writeSynced(temp, text)) {
    // Only a file we may have left half-written goes; anything else in the way stays.
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    traceFailure("cannot replace", target, std::strerror(errno));
    fs::remove(temp, ec);
    return false;
  }
  syncFolder(folder_);
  return true;
}

bool FileBackend::setAside(const std::string& name) {
  const fs::path path = fileFor(name);
  const std::string aside = damagedName(path.filename().string(), [&](const std::string& candidate) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(folder_ / candidate, ec));
  });
  std::error_code ec;
  fs::rename(path, folder_ / aside, ec);
  if (ec) {
    traceFailure("cannot move aside", path, ec.message());
    return false;
  }
  core::trace("store: damaged store file " + path.string() + " kept as " + aside + "; the store starts empty");
  return true;
}

}  // namespace store
