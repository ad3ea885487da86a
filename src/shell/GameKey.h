#pragma once
// The dictionary's key of the game object, apart from the other keys: only
// the shell's services and the start-up may include it (the build refuses it
// to the table, the kit, the boards and the menu, which are handed the host).
#include "shell/Keys.h"

class GameHost;

namespace keys {

// `Main` (a GameHost below the start-up). The shell's services (GameAccess.h)
// and the start-up reach the game object under this key by name; the layers
// between are handed the host, the game or what they use by their makers.
inline constexpr Object<GameHost> game{{"game"}};

}  // namespace keys
