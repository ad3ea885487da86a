// The mute sign shows its tip through the tooltip under its key; the pointer
// is only written outside the kit.
#include "shell/Keys.h"

void over() {
  if (auto tip = keys::menuTooltip.get()) tip->addTip("Click to Mute", 0x000000, 0xFFFFFF, 8);
}
void placePointer(std::shared_ptr<rt::MovieClip> clip) { keys::mouse.set(std::move(clip)); }
