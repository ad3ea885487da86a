#include "store/FileBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "core/Log.h"
#include "core/RegularFile.h"
#include "store/DamagedName.h"

namespace store {

namespace fs = std::filesystem;

namespace {

const std::string kTempInfix = ".json.tmp";
constexpr size_t kTempSuffixLength = 6;  // mkostemp's XXXXXX

void traceFailure(const std::string& what, const fs::path& path, const std::string& reason) {
  core::trace("store: " + what + " " + path.string() + ": " + reason);
}

// Owns an open descriptor; closing it also drops a lock held on it.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that a failing close can be reported.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  void reset() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }
  int fd_;
};

// Whether `path` still names the file open on `fd` (a cleaner in another copy
// may have removed it before we held the lock).
bool stillNamed(int fd, const fs::path& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

struct Temporary {
  fs::path path;
  Descriptor fd;
};

// A fresh temporary beside the store: mkostemp creates it exclusively, so a
// planted file or link only makes it pick another name. It stays locked while
// it is written, which tells a cleaner in another running copy it is live.
std::optional<Temporary> createTemporary(const fs::path& folder, const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string pattern = (folder / (name + kTempInfix + "-" + std::string(kTempSuffixLength, 'X'))).string();
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.valid()) {
      traceFailure("cannot create a temporary in", folder, std::strerror(errno));
      return std::nullopt;
    }
    fs::path path = pattern;
    if (::flock(fd.get(), LOCK_EX) != 0) {
      traceFailure("cannot lock", path, std::strerror(errno));
      ::unlink(path.c_str());
      return std::nullopt;
    }
    if (stillNamed(fd.get(), path)) {
      ::fchmod(fd.get(), 0644);  // as a plain new file would be; mkostemp makes 0600
      return Temporary{std::move(path), std::move(fd)};
    }
  }
  traceFailure("cannot keep a temporary in", folder, "removed as soon as made");
  return std::nullopt;
}

bool writeAll(int fd, const fs::path& path, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      traceFailure("cannot write", path, std::strerror(errno));
      return false;
    }
    data += n;
    left -= size_t(n);
  }
  if (::fsync(fd) != 0) {
    traceFailure("cannot sync", path, std::strerror(errno));
    return false;
  }
  return true;
}

// Makes the rename itself durable; failing here loses nothing already written.
void syncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// Removes `path` if it is a regular file no live save holds locked.
bool removeIfAbandoned(const fs::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;  // a save in progress
  return stillNamed(fd.get(), path) && ::unlink(path.c_str()) == 0;
}

}  // namespace

FileBackend::FileBackend(fs::path folder) : folder_(std::move(folder)) {}

fs::path FileBackend::fileFor(const std::string& name) const { return folder_ / (name + ".json"); }

bool FileBackend::isTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string stem = name + kTempInfix;
  if (fileName == stem) return true;
  if (fileName.size() != stem.size() + 1 + kTempSuffixLength || fileName.compare(0, stem.size(), stem) != 0 ||
      fileName[stem.size()] != '-') {
    return false;
  }
  for (size_t i = stem.size() + 1; i < fileName.size(); ++i) {
    const char c = fileName[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

void FileBackend::removeStaleTemporaries(const std::string& name) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (isTemporaryOf(name, path.filename().string()) && removeIfAbandoned(path)) ++removed;
  }
  if (removed > 0) {
    core::trace("store: removed " + std::to_string(removed) + " temporary file(s) of " + name +
                " left by an interrupted save");
  }
}

ReadResult FileBackend::read(const std::string& name) {
  removeStaleTemporaries(name);
  const fs::path path = fileFor(name);
  core::FileText file = core::readRegularFile(path, kMaxStoreBytes);
  switch (file.status) {
    case core::FileText::Status::Ok: return {ReadResult::Status::Ok, std::move(file.text)};
    case core::FileText::Status::Missing: return {ReadResult::Status::Missing, {}};
    case core::FileText::Status::NotRegular:
    case core::FileText::Status::TooLarge:
      // Not a save we could ever use: a link, a FIFO, a folder, or far larger
      // than any record the game writes.
      traceFailure("cannot read the store at", path, file.problem);
      return {ReadResult::Status::Misplaced, {}};
    case core::FileText::Status::Unreadable: break;
  }
  traceFailure("cannot open or read", path, file.problem);
  return {ReadResult::Status::Unreadable, {}};
}

bool FileBackend::write(const std::string& name, const std::string& text) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  auto temp = createTemporary(folder_, name);
  if (!temp) return false;
  const fs::path target = fileFor(name);
  bool ok = writeAll(temp->fd.get(), temp->path, text);
  if (ok && ::rename(temp->path.c_str(), target.c_str()) != 0) {
    traceFailure("cannot replace", target, std::strerror(errno));
    ok = false;
  }
  // Our own temporary, still locked by us: safe to remove by name.
  if (!ok) ::unlink(temp->path.c_str());
  if (!temp->fd.close() && ok) {
    // The data was synced before the rename; a late close error loses nothing.
    traceFailure("cannot close", temp->path, std::strerror(errno));
  }
  if (ok) syncFolder(folder_);
  return ok;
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
