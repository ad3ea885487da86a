// A board that reaches the sound manager and the pointer past its context.
#include "shell/Keys.h"

void foul() {
  if (auto s = keys::soundManager.get()) s->playFoulShotSound();
  if (auto pointer = keys::mouse.get()) pointer->gotoAndStop(1);
}
