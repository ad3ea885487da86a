#pragma once
// The local store that keeps the player's settings and records, and the keys
// that only the store holds. A setting or record the dictionary holds too is
// stored under its dictionary key (`keys::highScore.name`, shell/Keys.h), so
// the two never drift apart. The texts are those of stored files: never
// change one.
#include <nlohmann/json.hpp>

namespace storeKeys {

inline constexpr const char* storeName = "drennikOsData";

inline constexpr const char* firstRun = "firstRun";                          // true until the first run's intro ends
inline constexpr const char* allAchievedFirsttime = "allAchievedFirsttime";  // the all-achieved notice was closed
inline constexpr const char* personalBestCount = "personalBestCount";        // new best scores so far

// Far above any score or count a player reaches, well inside an int: a stored
// number outside 0 to this (an edited or damaged file's 1e308) reads as missing,
// so it neither turns negative when cast nor stands as a record nothing beats.
inline constexpr double maxStoredNumber = 1e9;

inline bool isStoredNumber(const nlohmann::json& value) {
  return value.is_number() && value.get<double>() >= 0 && value.get<double>() <= maxStoredNumber;
}

// A stored count, 0 when missing or out of range.
inline int storedCount(const nlohmann::json& value) { return isStoredNumber(value) ? int(value.get<double>()) : 0; }

}  // namespace storeKeys
