#pragma once
// A registry over store files in `folder`, as one running copy of the game has.
#include <filesystem>
#include <memory>

#include "store/FileBackend.h"
#include "store/Registry.h"

inline store::Registry registryIn(const std::filesystem::path& folder) {
  return store::Registry(std::make_shared<store::FileBackend>(folder));
}
