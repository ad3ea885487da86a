#pragma once
// The dictionary's key of the game object, apart from the other keys: only
// the shell's services and the start-up may include it (the build refuses it
// to the table, the kit, the boards and the menu, which are handed the host).
#include "shell/Keys.h"

class GameHost;

namespace keys {

inline constexpr Object<GameHost> game{{"game"}};  // `Main` (a GameHost below the start-up)

}  // namespace keys
