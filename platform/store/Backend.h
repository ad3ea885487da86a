#pragma once
// Where a store's JSON text lives: a file per store natively, window.localStorage
// in the browser. A backend only moves text; parsing is the store's job.
#include <string>

namespace store {

struct ReadResult {
  enum class Status {
    Missing,     // nothing saved under this name yet
    Ok,          // `text` holds what was saved
    Misplaced,   // something that is not a save stands in its place
    Unreadable,  // a save is there but cannot be read now (permissions, no
                 // descriptors left, an I/O error): it must be left alone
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

// Stands in when there is nowhere to keep saves: nothing was saved, and every
// save fails, quietly (whoever made it has said so once).
class UnsavedBackend : public Backend {
 public:
  ReadResult read(const std::string&) override { return {}; }
  bool write(const std::string&, const std::string&) override { return false; }
  bool setAside(const std::string&) override { return false; }
};

}  // namespace store
