#pragma once
// The local store as the next run of the game opens it from its folder: only
// what was written to disk, not what a live store object still holds.
#include <filesystem>
#include <memory>

#include "shell/StoreKeys.h"
#include "store/FileBackend.h"
#include "store/Registry.h"
#include "store/SharedObject.h"

inline std::shared_ptr<store::SharedObject> storeOnDisk(const std::filesystem::path& folder) {
  return store::Registry(std::make_shared<store::FileBackend>(folder)).getLocal(storeKeys::storeName);
}
