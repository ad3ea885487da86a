#pragma once
// What the sound manager needs of the sound system, behind an interface so
// that its rules can be checked without a mixer.
#include <memory>
#include <string>

namespace audio {
class SoundSystem;
}

class PlayingSound {
 public:
  virtual ~PlayingSound() = default;
  virtual bool isPlaying() const = 0;
  virtual void stop() = 0;
  virtual void fadeOut(double seconds) = 0;  // then stops
};
using PlayingSoundPtr = std::shared_ptr<PlayingSound>;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // A framework sound: scaled by the global volume, silent while muted, ended
  // at every state switch. Never null.
  virtual PlayingSoundPtr play(const std::string& name, double volume, bool loop, double fadeInSeconds) = 0;
  // A runtime channel outside the global volume and mute; false when skipped.
  virtual bool playChannel(const std::string& name, double volume, double pan) = 0;
  virtual double globalVolume() const = 0;
  virtual bool globalMute() const = 0;
  virtual void preload(const std::string& name) = 0;
};

// The real thing, on the framework's sound system.
std::unique_ptr<SoundOutput> soundOutputOf(audio::SoundSystem& system);
