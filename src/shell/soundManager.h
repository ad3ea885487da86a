#pragma once
// The one player of every sound of the game: interface one-shots, the logo
// jingle, the menu and game loops, and the positional impact sounds. Made by
// the game object before the framework starts and published as `soundManager`.
// Settings (`environmentalSound`, `sterioReverse`, `boardMode`, `onDevice`)
// are read from the dictionary at each call.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/MainQueue.h"
#include "fw/Basic.h"
#include "shell/SoundOutput.h"

class soundManager : public fw::Basic {
 public:
  using SoundBank = std::array<std::string, 6>;
  // `canvasWidth` is read when a positional sound plays (640 in both editions).
  soundManager(std::unique_ptr<SoundOutput> output, std::function<double()> canvasWidth);

  void playButtonHoverSound();
  void playAction1Sound();
  void playAction2Sound();
  void playTransationEnd();
  void playScoreBoardSound1();
  void playFoulShotSound();
  void playAchievementSound();
  void playFoulEndSound();
  void playTolmBackSound();

  void playMainMenuBackSound(int _fade = 3);
  void stopMainMenuBackSound();
  void playGameBackSound(int _fade = 3);
  void stopGameBackSound();
  void fadeoutGameBackSound(double val = 2);

  void playBallHitBall(double _strength, double _posX);
  void playBallBoardEdge(double _strength, double _posX);
  void playCueShotSound(double _strength, double _posX);
  void playBallPocketed(double _posX);
  void dynaSound(const SoundBank& _inputSoundArray, double _strength, double _posX);
  // Decodes the impact banks ahead of play, so that an impact inside the
  // physics step only starts a sample. The game object asks for it once the
  // first frame is shown.
  void preloadImpacts();
  // Decodes the sounds a shot's end may play (the hand back, a foul, an
  // achievement) ahead, one a drain of `queue` from the second on, so that
  // no frame that ends a shot decodes one. A board asks for it once it is made.
  static void preloadTurnSounds(std::weak_ptr<soundManager> sounds, core::MainQueue& queue);

  SoundBank soundBallStrickArray, soundCueStrickArray, soundBoardEdgeArray;
  PlayingSoundPtr MainMenuBackSound, GameBackSound1, GameBackSound2;
  std::string tolmLogoBackgroundMusicClass = "soundLogoJingle";

  SoundOutput& output() { return *output_; }

 private:
  bool positionalSilenced() const;
  void oneShot(const std::string& name, double volume);
  std::unique_ptr<SoundOutput> output_;
  std::function<double()> canvasWidth_;
};
