#pragma once
// Where a store's JSON text lives: a file per store natively, window.localStorage
// in the browser. A backend only moves text; parsing is the store's job.
#include <string>

namespace store {

struct ReadResult {
  enum class Status {
    Missing,     // nothing saved under this name yet
    Ok,          // `text` holds what was saved
    Unreadable,  // something is there but cannot be read
  };
  Status status = Status::Missing;
  std::string text;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual ReadResult read(const std::string& name) = 0;
  // Replaces the saved text as a whole. On failure the old text stays and the
  // result is false.
  virtual bool write(const std::string& name, const std::string& text) = 0;
  // Moves a damaged save out of the way under a new name, keeping it for
  // inspection. False when it could not be moved (it is then still in place).
  virtual bool setAside(const std::string& name) = 0;
};

}  // namespace store
