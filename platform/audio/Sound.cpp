/*
 * Combines a handle's own volume, its fade and the shared global volume into one mixer channel
 * level. The mixer is called only while the link is alive and the channel is not -1. Each
 * advance() moves the fade, then either stops the sound or pushes the new level.
 */
#include "audio/Sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "audio/MixerLink.h"

namespace audio {

int mixerLevel(double gain) {
  // Written so that NaN gives 0 too; a gain of 0.5 gives 64 of 128.
  if (!(gain > 0)) return 0;
  return int(std::lround(std::min(gain, 1.0) * MIX_MAX_VOLUME));
}

namespace {
double clampVolume(double v) { return v > 0 ? std::min(v, 1.0) : 0.0; }
}  // namespace

Sound::Sound(std::weak_ptr<const MixerLink> link, int channel, double volume, double fadeInSeconds)
    : link_(std::move(link)), channel_(channel), volume_(clampVolume(volume)) {
  if (fadeInSeconds > 0) fade_.start(0, 1, fadeInSeconds);
}

void Sound::setVolume(double volume) {
  volume_ = clampVolume(volume);
  applyLevel();
}

void Sound::stop() {
  if (channel_ >= 0 && !link_.expired()) Mix_HaltChannel(channel_);
  detach();
}

void Sound::fadeIn(double seconds) {
  if (!isPlaying()) return;
  fade_.start(fade_.active() ? fade_.gain() : 0.0, 1, seconds);
  stopAtFadeEnd_ = false;
  applyLevel();
}

void Sound::fadeOut(double seconds) {
  if (!isPlaying()) return;
  fade_.start(fade_.gain(), 0, seconds);
  stopAtFadeEnd_ = true;
  // With seconds <= 0 the fade never becomes active, so the sound ends here without waiting for
  // advance().
  if (!fade_.active()) stop();
}

bool Sound::isPlaying() const { return channel_ >= 0 && !link_.expired() && Mix_Playing(channel_) != 0; }

void Sound::advance(double seconds) {
  if (channel_ < 0) return;
  fade_.advance(seconds);
  if (stopAtFadeEnd_ && !fade_.active()) {
    stop();
    return;
  }
  applyLevel();
}

void Sound::applyLevel() const {
  auto link = link_.lock();
  if (!link || channel_ < 0) return;
  const double global = link->muted ? 0.0 : link->globalVolume;
  Mix_Volume(channel_, mixerLevel(volume_ * fade_.gain() * global));
}

void Sound::detach() {
  channel_ = -1;
  stopAtFadeEnd_ = false;
}

}  // namespace audio
