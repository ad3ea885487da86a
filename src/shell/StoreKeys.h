#pragma once
// The local store that keeps the player's settings and records, and the keys
// that only the store holds. A setting or record the dictionary holds too is
// stored under its dictionary key (`keys::highScore.name`, shell/Keys.h), so
// the two never drift apart. The texts are those of stored files: never
// change one.
namespace storeKeys {

inline constexpr const char* storeName = "drennikOsData";

inline constexpr const char* firstRun = "firstRun";                          // true until the first run's intro ends
inline constexpr const char* allAchievedFirsttime = "allAchievedFirsttime";  // the all-achieved notice was closed
inline constexpr const char* personalBestCount = "personalBestCount";        // new best scores so far

}  // namespace storeKeys
