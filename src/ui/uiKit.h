#pragma once
// Small helpers shared by the interface kit: which edition is running, the
// sound manager of the dictionary, the host's player services, texts in the
// default font and waits that end with their owner (shell/LifeToken.h).
#include <functional>
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "fw/Text.h"
#include "shell/LifeToken.h"

class soundManager;
class GameHost;
namespace gfx {
class TextRenderer;
}
namespace services {
class PlayerServices;
}
namespace tween {
class Manager;
}

namespace ui {

// The device edition sets `onDevice`; everything else is the web edition.
bool onDevice();
// The game-level pause `gamepaused`: on while any dialog holds it.
bool gamePaused();

// The one sound manager, or null before the game object made it.
soundManager* sounds();
// The web player-services client of `host`, or null (no host, the device,
// or not connected yet). Read at each use: the entry may connect it late.
services::PlayerServices* playerServices(const GameHost* host);

// A text of the default font of `fonts`. `boxWidth` 0 = as wide as the text.
fw::TextPtr makeText(gfx::TextRenderer& fonts, double x, double y, double boxWidth, const std::string& words,
                     double size, core::ARGB color, gfx::Align align = gfx::Align::Left);

// A wait of `seconds` that is a tween (so it pauses, counts and is killed with
// the others) and that is dropped with its owner.
void waitThen(tween::Manager& tweens, const LifeToken& life, const void* key, double seconds,
              std::function<void()> then);

}  // namespace ui
