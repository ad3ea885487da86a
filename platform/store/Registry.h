#pragma once
// The stores open in this program, one shared object per name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "store/SharedObject.h"

namespace store {

class Backend;

// Store names become file names (and localStorage keys), so only letters,
// digits, '_' and '-' are allowed, 1 to 64 of them.
bool isValidStoreName(const std::string& name);

class Registry {
 public:
  explicit Registry(std::shared_ptr<Backend> backend);

  // The one registry behind SharedObject::getLocal. Like the browser's own
  // storage it is process-wide, because every part of the game opens the same
  // store by name. Natively it keeps its files in core::userDataDir().
  static Registry& process();

  // Throws std::invalid_argument for an invalid name.
  std::shared_ptr<SharedObject> open(const std::string& name);

  // Keeps stores in `folder` from now on and forgets the stores opened so far
  // (handles already held keep their old place). For tests and tools.
  void useFolder(const std::filesystem::path& folder);

 private:
  std::shared_ptr<Backend> backend_;
  std::map<std::string, std::shared_ptr<SharedObject>> open_;
};

}  // namespace store
