#pragma once
// The options of the settings panel, per edition, in the order they are built
// (left column top down, then the right column), and the option set that every
// change writes back to the store.
#include <string>
#include <vector>

#include "shell/Keys.h"

namespace store {
class SharedObject;
}

struct MenuOption {
  std::string box;       // the box's instance name, "optChk1".."optChk8"
  std::string title;     // shown beside the box
  const keys::Key* key;  // the dictionary and store key (`showHowTo` for the intro help)
  int column = 0;        // 0 left, 1 right
  int row = 1;           // 1..5
  std::string tip;       // web only
  double titleWidth = 100;
};

namespace menuOptions {

constexpr const char* kIntroHelpBox = "optChk8";
constexpr const char* kEnvironmentalBox = "optChk6";

const std::vector<MenuOption>& forEdition(bool web);
const MenuOption* byBox(bool web, const std::string& box);

// The keys updateSO writes, in its order.
const std::vector<const keys::Key*>& storedKeys(bool web);
// Copies those keys from the dictionary into the store and flushes.
void writeOptions(store::SharedObject& so, bool web);

// "Show Intro Help" shows on while any tutorial part is still to come.
bool introHelpOn();
// Whether a box shows on (frame 2) for the dictionary's current values.
bool optionOn(const MenuOption& option);

}  // namespace menuOptions
