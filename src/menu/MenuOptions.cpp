/*
 * Holds the option rows of both editions, writes their settings to the store and answers whether a
 * box is on. Rows and stored keys are separate tables, so a new option needs an entry in both:
 * with a row alone, `writeOptions` would pass it by.
 */
#include "menu/MenuOptions.h"

#include "shell/storeSave.h"
#include "store/SharedObject.h"

namespace menuOptions {

const std::vector<MenuOption>& forEdition(bool web) {
  static const std::vector<MenuOption> webOptions = {
      {"optChk1", "Special Effects", &keys::effects, 0, 1,
       "On adds extra lighting effect. Off gains system performance."},
      {"optChk2", "Anti-Aliasing", &keys::antialiasing, 0, 2,
       "On for less jagged edges. Off gains system performance."},
      {"optChk3", "Score Pops", &keys::hints, 0, 3, "On shows socre details. Off gains system performance."},
      {"optChk4", "Aim Hint Line", &keys::cuehint, 0, 4, "On shows hint line for aming. Off gains system performance."},
      {"optChk5", "Reverse Sterio", &keys::sterioReverse, 1, 1, "Toggles inputs for left and right speakers"},
      {"optChk6", "Environmental", &keys::environmentalSound, 1, 2,
       "On plays background sounds. Off gains system performance."},
  };
  static const std::vector<MenuOption> deviceOptions = {
      {"optChk1", "Vibration", &keys::vibrate, 0, 1, ""},
      {"optChk2", "Anti-Aliasing", &keys::antialiasing, 0, 2, ""},
      {"optChk3", "Feedback pop Texts", &keys::hints, 0, 3, "", 200},
      {"optChk4", "Aim Hint Line", &keys::cuehint, 0, 4, ""},
      {"optChk7", "Use cue to aim", &keys::inputTouchCue, 0, 5, ""},
      {"optChk5", "Reverse Sterio", &keys::sterioReverse, 1, 1, ""},
      {"optChk6", "Environmental", &keys::environmentalSound, 1, 2, ""},
      {"optChk8", "Show Intro Help", &keys::showHowTo, 1, 5, ""},
  };
  return web ? webOptions : deviceOptions;
}

// The same box can mean different settings: `optChk1` is the effects on the web and vibration on
// the device. Null means that the edition has no such box, as with `optChk7` on the web. The
// pointer leads into a static table and stays valid.
const MenuOption* byBox(bool web, const std::string& box) {
  for (const MenuOption& o : forEdition(web))
    if (o.box == box) return &o;
  return nullptr;
}

const std::vector<const keys::Key*>& storedKeys(bool web) {
  static const std::vector<const keys::Key*> webKeys = {&keys::effects,       &keys::antialiasing,
                                                        &keys::hints,         &keys::cuehint,
                                                        &keys::sterioReverse, &keys::environmentalSound};
  static const std::vector<const keys::Key*> deviceKeys = {
      &keys::vibrate,       &keys::antialiasing,       &keys::hints,    &keys::cuehint, &keys::sterioReverse,
      &keys::inputTouchCue, &keys::environmentalSound, &keys::showHowTo};
  return web ? webKeys : deviceKeys;
}

void writeOptions(store::SharedObject& so, bool web) {
  for (const keys::Key* key : storedKeys(web)) {
    const Value& v = key->value();
    // Values that hold data are stored unchanged. `showHowTo` without data is left out, since it
    // is a list of flags and a plain false would not be one.
    if (v.isData()) {
      so.set(key->name, v.data());
    } else if (key != &keys::showHowTo) {
      // A missing setting reads as off: it is stored as off.
      so.set(key->name, v.truthy());
    }
  }
  saveOrRetryLater(so);
}

// The sense is reversed: the flags mark parts already seen, so help is on while one of the first
// three is unset. [1, 1, 0] gives on and [1, 1, 1] off; a missing or short list gives on, and a
// JSON true counts as unset because it is not a number.
bool introHelpOn() {
  const nlohmann::json flags = keys::showHowTo.get();
  if (!flags.is_array() || flags.size() < 3) return true;
  for (std::size_t i = 0; i < 3; ++i)
    if (!flags[i].is_number() || flags[i].get<double>() == 0) return true;
  return false;
}

bool optionOn(const MenuOption& option) {
  if (option.box == kIntroHelpBox) return introHelpOn();
  return option.key->on();
}

}  // namespace menuOptions
