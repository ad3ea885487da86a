#include "menu/MenuStore.h"

#include "shell/GlobalVars.h"
#include "store/SharedObject.h"

namespace menuStore {

nlohmann::json firstRunDefaults(bool web) {
  nlohmann::json d = nlohmann::json::object();
  if (web) d["effects"] = true;
  if (!web) d["vibrate"] = true;
  d["antialiasing"] = true;
  d["hints"] = true;
  d["cuehint"] = true;
  if (!web) d["inputTouchCue"] = false;
  d["highScore"] = 0;
  if (!web) d["highScoreSurvival"] = 0;
  d["achievements"] = nullptr;
  d["sterioReverse"] = false;
  d["firstRun"] = true;
  d["allAchievedFirsttime"] = false;
  d["personalBestCount"] = 0;
  d["environmentalSound"] = true;
  if (!web) d["showHowTo"] = nlohmann::json::array({0, 0, 0});
  return d;
}

bool writeDefaultsIfEmpty(store::SharedObject& so, bool web) {
  if (!so.isEmpty()) return false;
  const nlohmann::json defaults = firstRunDefaults(web);
  for (const auto& [key, value] : defaults.items()) so.set(key, value);
  so.flush();
  return true;
}

namespace {

// The store's value; a key it lacks (or holds as null) becomes missing here too.
void copyKey(const store::SharedObject& so, Dictionary& vars, const char* key) { vars[key] = Value(so.get(key)); }

}  // namespace

void copyIntoDictionary(const store::SharedObject& so, Dictionary& vars, bool web) {
  copyKey(so, vars, web ? "effects" : "vibrate");
  copyKey(so, vars, "antialiasing");
  copyKey(so, vars, "hints");
  copyKey(so, vars, "cuehint");
  if (!web) copyKey(so, vars, "inputTouchCue");
  vars["debugMode"] = false;
  copyKey(so, vars, "highScore");
  copyKey(so, vars, "achievements");
  copyKey(so, vars, "sterioReverse");
  copyKey(so, vars, "environmentalSound");
  if (!web) {
    copyKey(so, vars, "highScoreSurvival");
    copyKey(so, vars, "showHowTo");
    vars["survivalInitialChance"] = 5;
    vars["survivalUnlocaked"] = true;
  }
}

}  // namespace menuStore
