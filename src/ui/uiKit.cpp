/*
 * Looks up the edition, the pause, the sound manager and the player services afresh at each call,
 * caching nothing, and builds texts and owner-bound waits for the dialogs and other interface
 * code.
 */
#include "ui/uiKit.h"

#include "shell/GameHost.h"
#include "shell/GlobalVars.h"
#include "shell/Keys.h"
#include "shell/soundManager.h"
#include "tween/Manager.h"

namespace ui {

bool onDevice() { return keys::onDevice.on(); }

bool gamePaused() { return keys::gamePaused.on(); }

soundManager* sounds() { return keys::soundManager.get().get(); }

services::PlayerServices* playerServices(const GameHost* host) { return host ? host->playerServices.get() : nullptr; }

fw::TextPtr makeText(gfx::TextRenderer& fonts, double x, double y, double boxWidth, const std::string& words,
                     double size, core::ARGB color, gfx::Align align) {
  auto text = std::make_shared<fw::Text>(fonts, x, y, boxWidth, words);
  text->size = size;
  text->color = color;
  text->alignment = align;
  return text;
}

void waitThen(tween::Manager& tweens, const LifeToken& life, const void* key, double seconds,
              std::function<void()> then) {
  // The tween changes no property and has zero duration, so its delay is the whole wait.
  tweens.to(life.target(key), {}, {.duration = 0, .delay = seconds, .onComplete = life.guard(std::move(then))});
}

}  // namespace ui
