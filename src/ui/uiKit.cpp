#include "ui/uiKit.h"

#include "fw/Game.h"
#include "shell/GameAccess.h"
#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/soundManager.h"
#include "tween/Manager.h"

namespace ui {

bool onDevice() { return GlobalVars::vars.get("onDevice").truthy(); }

bool gamePaused() { return GlobalVars::vars.get("gamepaused").truthy(); }

void setGamePaused(bool paused) { GlobalVars::vars["gamepaused"] = paused; }

soundManager* sounds() { return GlobalVars::vars.get("soundManager").object<soundManager>().get(); }

services::PlayerServices* playerServices() {
  GameHost* main = mainGame();
  return main ? main->playerServices.get() : nullptr;
}

fw::TextPtr makeText(double x, double y, double boxWidth, const std::string& words, double size,
                     core::ARGB color, gfx::Align align) {
  auto text = std::make_shared<fw::Text>(fwGame().textRenderer(), x, y, boxWidth, words);
  text->size = size;
  text->color = color;
  text->alignment = align;
  return text;
}

void waitThen(tween::Manager& tweens, const LifeToken& life, const void* key, double seconds,
              std::function<void()> then) {
  tweens.to(life.target(key), {}, {.duration = 0, .delay = seconds, .onComplete = life.guard(std::move(then))});
}

}  // namespace ui
