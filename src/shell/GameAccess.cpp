#include "shell/GameAccess.h"

#include <stdexcept>

#include "shell/GlobalVars.h"

// Until the framework's game object is wired in, the random source is held by
// the dictionary entry "game" only once it exists.
core::Random& gameRandom() {
  throw std::logic_error("gameRandom: no game object in the dictionary yet");
}
