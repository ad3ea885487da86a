#include "menu/MenuOptions.h"

#include "shell/GlobalVars.h"
#include "store/SharedObject.h"

namespace menuOptions {

const std::vector<MenuOption>& forEdition(bool web) {
  static const std::vector<MenuOption> webOptions = {
      {"optChk1", "Special Effects", "effects", 0, 1, "On adds extra lighting effect. Off gains system performance."},
      {"optChk2", "Anti-Aliasing", "antialiasing", 0, 2, "On for less jagged edges. Off gains system performance."},
      {"optChk3", "Score Pops", "hints", 0, 3, "On shows socre details. Off gains system performance."},
      {"optChk4", "Aim Hint Line", "cuehint", 0, 4, "On shows hint line for aming. Off gains system performance."},
      {"optChk5", "Reverse Sterio", "sterioReverse", 1, 1, "Toggles inputs for left and right speakers"},
      {"optChk6", "Environmental", "environmentalSound", 1, 2,
       "On plays background sounds. Off gains system performance."},
  };
  static const std::vector<MenuOption> deviceOptions = {
      {"optChk1", "Vibration", "vibrate", 0, 1, ""},
      {"optChk2", "Anti-Aliasing", "antialiasing", 0, 2, ""},
      {"optChk3", "Feedback pop Texts", "hints", 0, 3, "", 200},
      {"optChk4", "Aim Hint Line", "cuehint", 0, 4, ""},
      {"optChk7", "Use cue to aim", "inputTouchCue", 0, 5, ""},
      {"optChk5", "Reverse Sterio", "sterioReverse", 1, 1, ""},
      {"optChk6", "Environmental", "environmentalSound", 1, 2, ""},
      {"optChk8", "Show Intro Help", "showHowTo", 1, 5, ""},
  };
  return web ? webOptions : deviceOptions;
}

const MenuOption* byBox(bool web, const std::string& box) {
  for (const MenuOption& o : forEdition(web))
    if (o.box == box) return &o;
  return nullptr;
}

const std::vector<std::string>& storedKeys(bool web) {
  static const std::vector<std::string> webKeys = {"effects", "antialiasing", "hints",
                                                   "cuehint", "sterioReverse", "environmentalSound"};
  static const std::vector<std::string> deviceKeys = {"vibrate",       "antialiasing",       "hints",
                                                      "cuehint",       "sterioReverse",      "inputTouchCue",
                                                      "environmentalSound", "showHowTo"};
  return web ? webKeys : deviceKeys;
}

void writeOptions(const Dictionary& vars, store::SharedObject& so, bool web) {
  for (const std::string& key : storedKeys(web)) {
    const Value& v = vars.get(key);
    if (v.isData()) {
      so.set(key, v.data());
    } else if (key != "showHowTo") {
      // A missing setting reads as off: it is stored as off.
      so.set(key, v.truthy());
    }
  }
  so.flush();
}

bool introHelpOn(const Dictionary& vars) {
  const nlohmann::json flags = vars.get("showHowTo").data();
  if (!flags.is_array() || flags.size() < 3) return true;
  for (std::size_t i = 0; i < 3; ++i)
    if (!flags[i].is_number() || flags[i].get<double>() == 0) return true;
  return false;
}

bool optionOn(const Dictionary& vars, const MenuOption& option) {
  if (option.box == kIntroHelpBox) return introHelpOn(vars);
  return vars.get(option.key).truthy();
}

}  // namespace menuOptions
