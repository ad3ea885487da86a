#pragma once
// A framework sound: one play of an asset on a framework channel. The handle is
// shared between the system (which advances its fade each frame) and whoever
// played it. It outlives the system safely: its calls then do nothing.
#include <memory>

#include "audio/Fade.h"

namespace audio {

struct MixerLink;  // the system's shared state (global volume, mute, open)

class Sound {
 public:
  void setVolume(double volume);  // 0..1, before the global volume
  double volume() const { return volume_; }

  void stop();
  // From silence (or from the level of a running fade) up to the volume.
  void fadeIn(double seconds);
  // From the current level down to silence, then stop.
  void fadeOut(double seconds);
  // True from play until it ends, is stopped or fades out. A muted sound plays.
  bool isPlaying() const;

  // Internal: made and driven by SoundSystem.
  Sound(std::weak_ptr<const MixerLink> link, int channel, double volume, double fadeInSeconds);
  void advance(double seconds);  // fade step; stops at the end of a fade-out
  void applyLevel() const;       // pushes volume x fade x global to the mixer
  void detach();                 // its channel was halted or reused
  int channel() const { return channel_; }

 private:
  std::weak_ptr<const MixerLink> link_;
  int channel_ = -1;
  double volume_ = 1;
  LinearFade fade_;
  bool stopAtFadeEnd_ = false;
};

using SoundHandle = std::shared_ptr<Sound>;

}  // namespace audio
