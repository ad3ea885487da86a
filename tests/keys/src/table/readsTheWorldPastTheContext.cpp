// A table piece that takes its world from the dictionary instead of its game's context.
#include "shell/Keys.h"

void makeBody() {
  auto world = keys::physWorld.get();
  (void)world;
}
