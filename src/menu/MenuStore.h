#pragma once
// What the title menu does with the local store on every entry: an empty store
// gets the edition's first-run defaults, then the settings and records are
// copied into the dictionary. A store that holds anything is used as it is.
#include <nlohmann/json.hpp>

#include "shell/StoreKeys.h"

namespace store {
class SharedObject;
}

namespace menuStore {

constexpr const char* kStoreName = storeKeys::storeName;

// The record a new player starts with.
nlohmann::json firstRunDefaults(bool web);

// Writes the defaults and flushes once, only when the store holds no data at
// all. True when it wrote them.
bool writeDefaultsIfEmpty(store::SharedObject& so, bool web);

// The entry's copy into the dictionary. A key missing from the store is
// copied as missing (it then reads as off); `debugMode` is always false.
void copyIntoDictionary(const store::SharedObject& so, bool web);

}  // namespace menuStore
