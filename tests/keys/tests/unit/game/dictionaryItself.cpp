// The dictionary's own test, listed as exempt: it names keys as texts on purpose.
#include "shell/GlobalVars.h"

bool roundTrip() {
  GlobalVars::vars["anything"] = 1;
  return GlobalVars::vars.has("anything");
}
