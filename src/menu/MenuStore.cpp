/*
 * Seeds an empty local store and mirrors the stored settings and records into the shared
 * dictionary keys. writeDefaultsIfEmpty() has to run before copyIntoDictionary() for a new
 * player's defaults to reach the dictionary, since the copy reads only the store. The web flag
 * selects which keys take part in both steps.
 */
#include "menu/MenuStore.h"

#include "shell/Keys.h"
#include "shell/StoreKeys.h"
#include "shell/storeSave.h"
#include "store/SharedObject.h"

namespace menuStore {

nlohmann::json firstRunDefaults(bool web) {
  nlohmann::json d = nlohmann::json::object();
  if (web) d[keys::effects.name] = true;
  if (!web) d[keys::vibrate.name] = true;
  d[keys::antialiasing.name] = true;
  d[keys::hints.name] = true;
  d[keys::cuehint.name] = true;
  if (!web) d[keys::inputTouchCue.name] = false;
  d[keys::highScore.name] = 0;
  if (!web) d[keys::highScoreSurvival.name] = 0;
  d[keys::achievements.name] = nullptr;
  d[keys::sterioReverse.name] = false;
  d[storeKeys::firstRun] = true;
  d[storeKeys::allAchievedFirsttime] = false;
  d[storeKeys::personalBestCount] = 0;
  d[keys::environmentalSound.name] = true;
  if (!web) d[keys::showHowTo.name] = nlohmann::json::array({0, 0, 0});
  return d;
}

// One stored key is enough to keep the defaults out. A default added to firstRunDefaults()
// therefore does not reach a store already in use, where copyIntoDictionary() copies that key as
// missing.
bool writeDefaultsIfEmpty(store::SharedObject& so, bool web) {
  if (!so.isEmpty()) return false;
  const nlohmann::json defaults = firstRunDefaults(web);
  for (const auto& [key, value] : defaults.items()) so.set(key, value);
  saveOrRetryLater(so);
  return true;
}

namespace {

// The store's value; a key it lacks (or holds as null) becomes missing here too.
void copyKey(const store::SharedObject& so, const keys::Key& key) { key.assign(Value(so.get(key.name))); }

// A record out of the range the game reaches is copied as missing.
void copyNumber(const store::SharedObject& so, const keys::Number& key) {
  const nlohmann::json value = so.get(key.name);
  // Only the dictionary sees the rejected record as missing; the store is const here and keeps its
  // value.
  key.assign(storeKeys::isStoredNumber(value) ? Value(value) : Value());
}

}  // namespace

void copyIntoDictionary(const store::SharedObject& so, bool web) {
  if (web) {
    copyKey(so, keys::effects);
  } else {
    copyKey(so, keys::vibrate);
  }
  copyKey(so, keys::antialiasing);
  copyKey(so, keys::hints);
  copyKey(so, keys::cuehint);
  if (!web) copyKey(so, keys::inputTouchCue);
  // Set outright rather than read, so a stored value cannot switch it on.
  keys::debugMode.set(false);
  copyNumber(so, keys::highScore);
  copyKey(so, keys::achievements);
  copyKey(so, keys::sterioReverse);
  copyKey(so, keys::environmentalSound);
  if (!web) {
    copyNumber(so, keys::highScoreSurvival);
    copyKey(so, keys::showHowTo);
    // These two are constants, not stored settings, and are set again on each non-web copy.
    keys::survivalInitialChance.set(5);
    keys::survivalUnlocaked.set(true);
  }
}

}  // namespace menuStore
