/*
 * Hands out one shared store object per name, built on the registry's current backend. getLocal
 * checks the name, then looks it up in open_ and makes the object on first use. forThisPlatform
 * picks the backend at startup.
 */
#include "store/Registry.h"

#include <algorithm>
#include <stdexcept>

#include "core/Log.h"
#include "core/Paths.h"
#include "store/BrowserBackend.h"
#include "store/FileBackend.h"

namespace store {

namespace {
std::shared_ptr<Backend> platformBackend() {
#ifdef __EMSCRIPTEN__
  return std::make_shared<BrowserBackend>();
#else
  if (auto folder = core::userDataDir()) return std::make_shared<FileBackend>(*folder);
  core::trace(
      "store: no data folder (HOME and XDG_DATA_HOME are unset or not absolute paths); "
      "the player's data is kept in memory for this run and not saved");
  return std::make_shared<UnsavedBackend>();
#endif
}
}  // namespace

bool isValidStoreName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Plain ranges are compared so the answer does not depend on the locale, and the bytes of
  // non-ASCII letters are refused.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

Registry::Registry(std::shared_ptr<Backend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<Registry> Registry::forThisPlatform() { return std::make_unique<Registry>(platformBackend()); }

std::shared_ptr<SharedObject> Registry::getLocal(const std::string& name) {
  if (!isValidStoreName(name)) {
    throw std::invalid_argument("store: invalid store name \"" + name + "\" (only A-Z, a-z, 0-9, _ and -)");
  }
  auto& slot = open_[name];
  // A null slot means the name is new here; later calls return the same object.
  if (!slot) slot = std::make_shared<SharedObject>(name, backend_);
  return slot;
}

void Registry::useFolder(const std::filesystem::path& folder) {
  backend_ = std::make_shared<FileBackend>(folder);
  // Without this, getLocal would keep returning objects built on the earlier backend.
  open_.clear();
}

}  // namespace store
