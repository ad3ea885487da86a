#pragma once
// Every key of the dictionary `GlobalVars::vars`, typed. One accessor per key:
// its type, what it reads as while unwritten, and its text, written only here
// (a misspelt key no longer reads as empty without a word: it does not compile,
// and the build refuses a key written as a text anywhere else: cmake/CheckKeys.cmake).
// The groups say which part of the game writes each key first; the keys that
// the boards and the title menu must write are listed at the end.
//
//   keys::gamePaused.get()          keys::cueShotForce.set(1)
//   keys::highScore.get()           keys::boardMode.set(1)
//
// The objects one game is made of (`ContextObject` keys: the world, the
// contact channel, the ball lists, the sounds, the pointer) are read in the
// table and the boards through the game's `gameContext` (table/gameContext.h)
// only, and the game object's key `game` lives apart, in shell/GameKey.h,
// which the layers below the start-up may not include: the build holds both.
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "shell/GlobalVars.h"

// The objects some keys hold. Only the code that reads or writes such a key
// needs the full type (a key names a class of a higher layer, never includes it).
class soundManager;
class DispatcherObject;
class tipDisplay;
class physicsWorld;
class ball;
struct pocketedItem;
namespace rt {
class MovieClip;
}

namespace keys {

// What every key offers, whatever it holds.
struct Key {
  const char* name;

  const Value& value() const { return GlobalVars::vars.get(name); }
  bool isSet() const { return !value().isEmpty(); }
  // The truth test of the game's conditions (an unwritten key tests false).
  bool on() const { return value().truthy(); }
  // Writes any value as it stands (the menu copies a setting the store lacks as missing).
  void assign(Value v) const { GlobalVars::vars[name] = std::move(v); }
  void clear() const { assign(Value()); }
};

// A setting or state that is on or off; unwritten reads as off.
struct Flag : Key {
  bool get() const { return on(); }
  void set(bool v) const { assign(v); }
};

// A flag that reads on while any owner holds it, never written as such: each
// owner takes its hold and drops it when done (the game-level pause).
struct HeldFlag : Key {
  bool get() const { return on(); }
  Dictionary::Hold hold() const { return GlobalVars::vars.hold(name); }
  // The owner goes (its state is switched away) leaving the flag on, until endLeft().
  void leave(Dictionary::Hold share) const { GlobalVars::vars.leaveHeld(std::move(share)); }
  // A new state starts: what the owners that went left is released.
  void endLeft() const { GlobalVars::vars.endLeftHolds(name); }
};

// A number; `fallback` is what it reads as while unwritten.
struct Number : Key {
  double fallback = 0;

  double get() const {
    const Value& v = value();
    return v.isEmpty() ? fallback : v.number();
  }
  int integer() const { return int(get()); }
  void set(double v) const { assign(v); }
  // For tweens: the entry read and written in place.
  std::function<double()> getter() const { return GlobalVars::vars.numberGetter(name); }
  std::function<void(double)> setter() const { return GlobalVars::vars.numberSetter(name); }
};

// Plain data as the local store holds it (a list or record); unwritten reads as null.
struct Data : Key {
  nlohmann::json get() const { return value().data(); }
  void set(nlohmann::json v) const { assign(Value(std::move(v))); }
};

// A live object; unwritten, or of another type, reads as null.
template <class T>
struct Object : Key {
  std::shared_ptr<T> get() const { return value().template object<T>(); }
  // The same entry read as a type it also is (`Main` for `game`, `tooltip` for `_tooltip`).
  template <class U>
  std::shared_ptr<U> as() const {
    return value().template object<U>();
  }
  // Stored by its own type (with the bases it lists), so each layer reads it by the type it knows.
  template <class U>
  void set(std::shared_ptr<U> v) const {
    static_assert(std::is_convertible_v<U*, T*>, "this key holds another type");
    assign(Value(std::move(v)));
  }
};

// An object of the running game: the table and the boards read it through
// their gameContext, never from here (cmake/CheckKeys.cmake refuses it).
template <class T>
struct ContextObject : Object<T> {};

// --- Written first by the start-up (shell) -----------------------------------------------

// The one sound player: every caller finds it under this key by name (the kit,
// the shell's widgets, the logo; the table and the boards through their context).
inline constexpr ContextObject<soundManager> soundManager{{{"soundManager"}}};
inline constexpr Flag scilentPause{{"scilentPause"}};  // the pause screen hides its picture
inline constexpr Flag onDevice{{"onDevice"}};          // the device edition; unwritten on the web
// Device fitting.
inline constexpr Number originalWidth{{"originalWidth"}};
inline constexpr Number originalHeight{{"originalHeight"}};
inline constexpr Number deviceScale{{"deviceScale"}};
inline constexpr Number screenResolutionX{{"screenResolutionX"}};
inline constexpr Number screenResolutionY{{"screenResolutionY"}};
// Device power gauge, 0 to 100 (1 while sweeping from the bottom); the start-up seeds 0.
inline constexpr Number cueShotForce{{"cueShotForce"}};
// Web: 0 connecting, 1 connected, 2 failed (the entry writes 0, the status widget the rest).
inline constexpr Number servicesConnectionStat{{"servicesConnectionStat"}};

// --- Written first by the play state and the shot input (table) ---------------------------

inline constexpr HeldFlag gamePaused{{"gamepaused"}};  // held by the dialogs
inline constexpr Number physScale{{"physScale"}, 30};  // pixels per metre
inline constexpr Number radius{{"radius"}, 13};        // ball radius in pixels
inline constexpr Number cueHitPower{{"cueHitPower"}};  // web strike's power factor (5)
// Published as the game names it; the table and the boards use their context's own.
inline constexpr ContextObject<physicsWorld> physWorld{{{"physWorld"}}};
// Web: the custom pointer clip of the current state, written by the play state
// and the menu; the kit's buttons set its hover frame through this key by name.
inline constexpr ContextObject<rt::MovieClip> mouse{{{"mouse"}}};
inline constexpr Number timer{{"timer"}};  // the strike's time, clock milliseconds

// --- Written first by the boards (game) --------------------------------------------------

// Published as the game names them; the table and the boards use their context's own.
inline constexpr ContextObject<DispatcherObject> contactDispatcher{{{"ContactDispatcher"}}};
inline constexpr ContextObject<std::vector<std::shared_ptr<ball>>> ballsOnBoard{{{"ballsOnBoard"}}};
inline constexpr ContextObject<std::vector<pocketedItem>> pocketedItems{{{"pocketedItems"}}};
inline constexpr Number eightBallId{{"eightBallId"}, 6};     // the black's id, the one place it is written
inline constexpr Number shotPowerTimer{{"shotPowerTimer"}};  // device: seconds of one gauge sweep

// --- Written first by the title menu (menu), copied from the local store -----------------

inline constexpr Number boardMode{{"boardMode"}};  // web: 0 common, 1 champions; device: 0 Classic, 1 Survival
inline constexpr Flag effects{{"effects"}};        // web
inline constexpr Flag vibrate{{"vibrate"}};        // device
inline constexpr Flag antialiasing{{"antialiasing"}};
inline constexpr Flag hints{{"hints"}};
inline constexpr Flag cuehint{{"cuehint"}};
inline constexpr Flag inputTouchCue{{"inputTouchCue"}};  // device: the cue points the other way
inline constexpr Flag debugMode{{"debugMode"}};
inline constexpr Number highScore{{"highScore"}};
inline constexpr Number highScoreSurvival{{"highScoreSurvival"}};  // device
inline constexpr Data achievements{{"achievements"}};
inline constexpr Flag sterioReverse{{"sterioReverse"}};
inline constexpr Flag environmentalSound{{"environmentalSound"}};
inline constexpr Data showHowTo{{"showHowTo"}};                            // device: three 0/1 flags
inline constexpr Number survivalInitialChance{{"survivalInitialChance"}};  // device: 5
inline constexpr Flag survivalUnlocaked{{"survivalUnlocaked"}};            // device
// Web: the single `tooltip`, made by the menu (its display name too); the menu
// and the mute sign find it under this key by name. It is also where the kit
// keeps its one instance for the run (a class-level one would be a global).
inline constexpr Object<tipDisplay> menuTooltip{{"_tooltip"}};

// --- What the boards and the menu must write: the lower layers read these ---------------

inline constexpr std::array boardWrites{contactDispatcher.name, ballsOnBoard.name, pocketedItems.name, eightBallId.name,
                                        shotPowerTimer.name};
inline constexpr std::array menuWrites{boardMode.name,          effects.name,      vibrate.name,
                                       antialiasing.name,       hints.name,        cuehint.name,
                                       inputTouchCue.name,      debugMode.name,    highScore.name,
                                       highScoreSurvival.name,  achievements.name, sterioReverse.name,
                                       environmentalSound.name, showHowTo.name,    survivalInitialChance.name,
                                       survivalUnlocaked.name,  menuTooltip.name};

}  // namespace keys
