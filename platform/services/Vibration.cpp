/*
 * Turns vibration requests into device calls and keeps a short history of them. The platform's
 * part sits in Rumble, defined once for the browser and once for SDL; it settles at construction
 * whether the device can vibrate, and DeviceVibration consults that before playing.
 */
#include "services/Vibration.h"

#include <string>

#include "core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, vantrel_can_vibrate, (), {
  return (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(int, vantrel_vibrate, (int milliseconds), {
  try {
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
#else
#include <SDL.h>
#endif

namespace services {

#ifdef __EMSCRIPTEN__

struct DeviceVibration::Rumble {
  bool available = vantrel_can_vibrate() == 1;
  bool play(int ms) { return vantrel_vibrate(ms) == 1; }
};

#else

// The haptic subsystem and the opened device, released together.
struct DeviceVibration::Rumble {
  bool subsystem = false;
  SDL_Haptic* haptic = nullptr;
  bool available = false;

  // Each early return leaves available false, while subsystem and haptic note what was acquired,
  // so the destructor releases just that.
  Rumble() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      core::trace(std::string("vibration: no haptic support: ") + SDL_GetError());
      return;
    }
    subsystem = true;
    if (SDL_NumHaptics() < 1) return;
    haptic = SDL_HapticOpen(0);
    if (!haptic) return;
    available = SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0;
  }
  ~Rumble() {
    // The device is closed before the subsystem it belongs to is shut down.
    if (haptic) SDL_HapticClose(haptic);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  Rumble(const Rumble&) = delete;
  Rumble& operator=(const Rumble&) = delete;

  // The strength is 0.75 on SDL's scale of 0 to 1. A negative time would wrap in the cast, -1
  // becoming 4294967295, so vibrate turns those away first.
  bool play(int ms) { return SDL_HapticRumblePlay(haptic, 0.75f, Uint32(ms)) == 0; }
};

#endif

DeviceVibration::DeviceVibration() : rumble_(std::make_unique<Rumble>()) {}

// Defined here because unique_ptr needs the complete Rumble to delete it.
DeviceVibration::~DeviceVibration() = default;

bool DeviceVibration::supported() const { return rumble_->available; }

void DeviceVibration::vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    core::trace("vibration: refused a duration of " + std::to_string(milliseconds) + " ms");
    record({milliseconds, false});
    return;
  }
  const bool played = rumble_->available && rumble_->play(milliseconds);
  record({milliseconds, played});
}

void DeviceVibration::record(VibrationRequest request) {
  // A long session vibrates on every shot: keep only the recent ones.
  if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
  requests_.push_back(request);
}

}  // namespace services
