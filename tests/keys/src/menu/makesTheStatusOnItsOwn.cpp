// A menu that makes the services status with neither its game nor its
// client: the widget would look the game object up in the dictionary.
#include "shell/socialConnectionStat.h"

auto status() { return std::make_shared<socialConnectionStat>(); }
