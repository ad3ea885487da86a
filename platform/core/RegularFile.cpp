/*
 * Reads a whole file through one descriptor and turns failures into a status with a reason.
 * openChecked settles what was opened and how large it is, then readRegularFile applies the byte
 * limit twice: to that size, and to the bytes that actually arrive.
 */
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace core {

namespace {

// Sole owner of a descriptor, so every return path closes it. A moved-from object holds -1 and
// closes nothing.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens `path` the safe way; on failure the descriptor is -1 and `result`
// says why. `size` is the file's size as the descriptor sees it.
Descriptor openChecked(const std::filesystem::path& path, FileText& result, off_t& size) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    // Saved at once, since later calls may overwrite errno.
    const int error = errno;
    result.problem = std::strerror(error);
    if (error == ENOENT || error == ENOTDIR) {
      result.status = FileText::Status::Missing;
    } else if (error == ELOOP) {
      // O_NOFOLLOW gives ELOOP for a link in the last part of the path; links among the parent
      // folders are still followed.
      result.status = FileText::Status::NotRegular;
      result.problem = "a link stands at the name";
    } else {
      result.status = FileText::Status::Unreadable;
    }
    return fd;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result = {FileText::Status::Unreadable, {}, std::strerror(errno)};
    return Descriptor{-1};
  }
  if (!S_ISREG(info.st_mode)) {
    result = {FileText::Status::NotRegular, {}, "not a regular file"};
    return Descriptor{-1};
  }
  // Later reads should wait for the disk as usual.
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  size = info.st_size;
  return fd;
}

}  // namespace

FileText readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileText result;
  off_t size = 0;
  Descriptor fd = openChecked(path, result, size);
  if (fd.get() < 0) return result;
  auto tooLarge = [&] {
    return FileText{FileText::Status::TooLarge, {}, "larger than " + std::to_string(maxBytes) + " bytes"};
  };
  // With a limit of 100, a size of 100 goes on and 101 is refused before any read.
  if (size < 0 || std::uintmax_t(size) > maxBytes) return tooLarge();
  try {
    std::string text;
    // Only a first guess: a file that grew makes append reallocate, and one that shrank yields a
    // shorter text, still Ok.
    text.reserve(std::size_t(size));
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        // The signal came before any data, so nothing was consumed and the read can be repeated.
        if (errno == EINTR) continue;
        return {FileText::Status::Unreadable, {}, std::strerror(errno)};
      }
      // It may grow while we read: the limit holds for what is read.
      if (text.size() + std::size_t(n) > maxBytes) return tooLarge();
      text.append(buffer, std::size_t(n));
    }
    return {FileText::Status::Ok, std::move(text), {}};
  } catch (const std::bad_alloc&) {
    return {FileText::Status::TooLarge, {}, "out of memory holding it"};
  }
}

}  // namespace core
