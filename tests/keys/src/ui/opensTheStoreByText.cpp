/*
 * Opens the local store by a literal, not through `storeKeys::storeName`.
 */
#include "shell/GameAccess.h"
#include "store/Registry.h"

auto openStore() { return gameStores().getLocal("drennikOsData"); }
