// A board that shows a tip through the menu's tooltip: the tooltip is read
// under its key in the shell, the kit, the menu and the start-up only.
#include "shell/Keys.h"

void tip() {
  if (auto tip = keys::menuTooltip.get()) tip->addTip("Bonus point", 0, 0xFFFFFF, 8);
}
