/*
 * Chooses which sound to play, how loud and where, and leaves the playing to the output. Button,
 * score and background sounds go through play, where the framework applies the global volume and
 * mute. Impacts go through playChannel, which ignores both, so the impact methods check for
 * silence first and work the global volume in themselves. Background sounds keep their handles so
 * they can be stopped later.
 */
#include "shell/soundManager.h"

#include <algorithm>

#include "shell/Keys.h"
#include "shell/PositionalRule.h"

namespace {

// Covers both a sound never started and one that has already ended.
bool playing(const PlayingSoundPtr& s) { return s && s->isPlaying(); }

constexpr const char* kTransitionEnd = "transitionEnd.mp3";
constexpr const char* kFoulShot = "soundFoulShot.mp3";
constexpr const char* kAchievement = "soundAchievement.mp3";
constexpr std::array<const char*, 3> kTurnSounds{kTransitionEnd, kFoulShot, kAchievement};

// Each task preloads one sound and posts the task for the next, from index 0 until index 3 ends
// the chain. Only a weak pointer is held between tasks, so discarding the manager ends the chain
// too. The queue is held by reference and must outlive its tasks.
void preloadTurnSoundsFrom(std::weak_ptr<soundManager> sounds, core::MainQueue& queue, std::size_t next) {
  if (next >= kTurnSounds.size()) return;
  // One a drain: each takes a few milliseconds to decode.
  queue.post([sounds = std::move(sounds), &queue, next] {
    auto s = sounds.lock();
    if (!s) return;
    s->output().preload(kTurnSounds[next]);
    preloadTurnSoundsFrom(s, queue, next + 1);
  });
}

}  // namespace

soundManager::soundManager(std::unique_ptr<SoundOutput> output, std::function<double()> canvasWidth)
    : output_(std::move(output)), canvasWidth_(std::move(canvasWidth)) {
  for (int i = 0; i < 5; ++i) {
    // The files count from 1, so slot 0 holds "soundBallStrick1".
    soundBallStrickArray[i] = "soundBallStrick" + std::to_string(i + 1);
    soundCueStrickArray[i] = "soundCueStrick" + std::to_string(i + 1);
  }
  // There are five recordings for six slots, so the last slot repeats the fifth and every slot
  // holds a valid name.
  soundBallStrickArray[5] = soundBallStrickArray[4];
  soundCueStrickArray[5] = soundCueStrickArray[4];
  soundBoardEdgeArray.fill("soundBallBoardEdge");
}

void soundManager::preloadImpacts() {
  for (const auto* bank : {&soundBallStrickArray, &soundCueStrickArray, &soundBoardEdgeArray})
    for (const auto& name : *bank) output_->preload(name);
  output_->preload("ballPocketed.mp3");
}

void soundManager::preloadTurnSounds(std::weak_ptr<soundManager> sounds, core::MainQueue& queue) {
  // A board is made in a frame's step, before that step drains the queue:
  // one drain's wait keeps the first decoding out of the board's first frame.
  queue.post([sounds = std::move(sounds), &queue]() mutable { preloadTurnSoundsFrom(std::move(sounds), queue, 0); });
}

// The returned handle is dropped, so a one-shot cannot be stopped from here.
void soundManager::oneShot(const std::string& name, double volume) { output_->play(name, volume, false, 0); }

void soundManager::playButtonHoverSound() { oneShot("soundButtonUp", 0.7); }
void soundManager::playAction1Sound() { oneShot("soundButtonUp2", 0.7); }
void soundManager::playAction2Sound() { oneShot("soundButtonUp3", 0.7); }
void soundManager::playTransationEnd() { oneShot(kTransitionEnd, 1.0); }
void soundManager::playScoreBoardSound1() { oneShot("soundScoreBoard1.mp3", 1.0); }
void soundManager::playFoulShotSound() { oneShot(kFoulShot, 1.0); }
void soundManager::playAchievementSound() { oneShot(kAchievement, 1.0); }
void soundManager::playFoulEndSound() { oneShot("soundFoulEnd.mp3", 1.0); }
void soundManager::playTolmBackSound() { oneShot(tolmLogoBackgroundMusicClass, 1.0); }

void soundManager::playMainMenuBackSound(int _fade) {
  if (!keys::environmentalSound.on()) return;
  // Loops until stopped, so the handle must be kept; `_fade` is the fade-in time in seconds.
  MainMenuBackSound = output_->play("soundMainMenuBackground", 1.0, true, _fade);
}

void soundManager::stopMainMenuBackSound() {
  if (playing(MainMenuBackSound)) MainMenuBackSound->stop();
}

void soundManager::playGameBackSound(int _fade) {
  if (!keys::environmentalSound.on()) return;
  if (keys::onDevice.on()) {
    // Devices layer two loops, at 0.1 and 0.3; elsewhere a single loop is picked by the table.
    GameBackSound1 = output_->play("soundgameBackground", 0.1, true, _fade);
    GameBackSound2 = output_->play("soundGameBackgrounMusic", 0.3, true, _fade);
    return;
  }
  // boardMode unset counts as the first table.
  const bool champions = keys::boardMode.get() != 0;
  GameBackSound1 = output_->play(champions ? "soundGameBackgrounMusic" : "soundgameBackground", 0.1, true, _fade);
}

void soundManager::stopGameBackSound() {
  if (playing(GameBackSound1)) GameBackSound1->stop();
  // The second loop is started only on devices.
  if (keys::onDevice.on() && playing(GameBackSound2)) GameBackSound2->stop();
}

void soundManager::fadeoutGameBackSound(double val) {
  if (playing(GameBackSound1)) GameBackSound1->fadeOut(val);
}

// Channels would sound even while muted, so every impact method asks this before playing.
bool soundManager::positionalSilenced() const { return output_->globalVolume() <= 0 || output_->globalMute(); }

void soundManager::dynaSound(const SoundBank& _inputSoundArray, double _strength, double _posX) {
  // Falls back to 640 when no width function was given or it returns zero or less, so the rule
  // always gets a positive width to place the sound in.
  const double width = canvasWidth_ ? canvasWidth_() : 640;
  // The rule turns strength and position into a bank slot, a volume and a pan. The global volume
  // goes in here because the channel will not apply it.
  const PositionalPlayback p =
      positionalPlayback(_strength, _posX, output_->globalVolume(), keys::sterioReverse.on(), width > 0 ? width : 640);
  output_->playChannel(_inputSoundArray[p.slot], p.volume, p.pan);
}

void soundManager::playBallHitBall(double _strength, double _posX) {
  if (positionalSilenced()) return;
  dynaSound(soundBallStrickArray, _strength, _posX);
}

void soundManager::playBallBoardEdge(double _strength, double _posX) {
  if (positionalSilenced()) return;
  dynaSound(soundBoardEdgeArray, _strength, _posX);
}

void soundManager::playCueShotSound(double _strength, double _posX) {
  if (positionalSilenced()) return;
  // Caps hard shots on devices: 140 becomes 100, and lower strengths pass unchanged.
  if (keys::onDevice.on()) _strength = std::min(_strength, 100.0);
  dynaSound(soundCueStrickArray, _strength, _posX);
  // A cue shot is two sounds at once, cue and ball, with the same strength and position.
  dynaSound(soundBallStrickArray, _strength, _posX);
}

void soundManager::playBallPocketed(double _posX) {
  if (positionalSilenced()) return;
  const double width = canvasWidth_ ? canvasWidth_() : 640;
  // Pocketing has no strength, so it plays at the plain global volume and only the pan follows the
  // position.
  output_->playChannel("ballPocketed.mp3", output_->globalVolume(), panForX(_posX, width > 0 ? width : 640));
}
