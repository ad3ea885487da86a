// A menu that sets the pointer's hover frame itself: only the kit's buttons
// read the pointer under its key.
#include "shell/Keys.h"

void hover() {
  if (auto pointer = keys::mouse.get()) pointer->gotoAndStop(2);
}
