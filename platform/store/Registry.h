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

  // The stores of this machine: natively files in core::userDataDir() (kept
  // in memory, unsaved, when there is no such folder), in the browser the
  // page's localStorage. The game object owns one for the run, so
  // every part of the game that opens a store by name gets the same object.
  static std::unique_ptr<Registry> forThisPlatform();

  // The store of this name. Throws std::invalid_argument for an invalid name.
  std::shared_ptr<SharedObject> getLocal(const std::string& name);

  // Keeps stores in `folder` from now on and forgets the stores opened so far
  // (handles already held keep their old place). For tests and tools.
  void useFolder(const std::filesystem::path& folder);

 private:
  std::shared_ptr<Backend> backend_;
  std::map<std::string, std::shared_ptr<SharedObject>> open_;
};

}  // namespace store
