#include "audio/SoundSystem.h"

#include <SDL.h>

#include <algorithm>

#include "audio/MixerLink.h"
#include "audio/Pan.h"
#include "core/Log.h"

namespace audio {

namespace {
// Mixer group tags of the two paths.
constexpr int kFrameworkGroup = 1;
constexpr int kRuntimeGroup = 2;
}  // namespace

SoundSystem::SoundSystem(const SoundOptions& options) : link_(std::make_shared<MixerLink>()) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    core::trace(std::string("audio: no audio (") + SDL_GetError() + "); sounds are silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.bufferFrames) != 0) {
    core::trace(std::string("audio: no audio device (") + Mix_GetError() + "); sounds are silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int rate = 0, outChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &outChannels);
  if (format == AUDIO_S16SYS && outChannels == 2) {
    limiter_ = std::make_unique<Limiter>(rate);
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SoundSystem::limitOutput, nullptr, limiter_.get());
  } else {
    core::trace("audio: output is not 16-bit stereo; mixed without the limiter");
  }
  open_ = true;
  channels_ = Mix_AllocateChannels(std::max(options.channels, 2));
  frameworkChannels_ = std::clamp(options.frameworkChannels, 1, channels_ - 1);
  // Reserved channels are never picked by "any free channel" plays.
  Mix_ReserveChannels(frameworkChannels_);
  Mix_GroupChannels(0, frameworkChannels_ - 1, kFrameworkGroup);
  Mix_GroupChannels(frameworkChannels_, channels_ - 1, kRuntimeGroup);
  active_.resize(std::size_t(frameworkChannels_));
}

SoundSystem::~SoundSystem() {
  for (auto& sound : active_) {
    if (sound) sound->detach();
  }
  link_.reset();  // handles kept elsewhere go quiet from here
  if (!open_) return;
  Mix_HaltChannel(-1);
  if (limiter_) Mix_UnregisterEffect(MIX_CHANNEL_POST, &SoundSystem::limitOutput);
  bank_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle SoundSystem::play(const std::string& asset, double volume, bool loop, double fadeInSeconds) {
  if (!open_) return std::make_shared<Sound>(link_, -1, volume, fadeInSeconds);
  Mix_Chunk* chunk = bank_.chunk(asset);
  const int channel = chunk ? Mix_GroupAvailable(kFrameworkGroup) : -1;
  if (channel < 0 || channel >= frameworkChannels_) {
    if (chunk) core::trace("audio: all framework channels busy; '" + asset + "' skipped");
    return std::make_shared<Sound>(link_, -1, volume, fadeInSeconds);
  }
  // A sound that ended by itself may still own this channel: release it first.
  if (auto& previous = active_[std::size_t(channel)]) previous->detach();
  auto sound = std::make_shared<Sound>(link_, channel, volume, fadeInSeconds);
  Mix_SetPanning(channel, 255, 255);
  if (limiter_) attachHeadroom(channel);
  sound->applyLevel();  // level first, so the first block is already right
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    core::trace("audio: can't play '" + asset + "': " + Mix_GetError());
    sound->detach();
    return sound;
  }
  active_[std::size_t(channel)] = sound;
  return sound;
}

void SoundSystem::update(double elapsedSeconds) {
  if (!open_) return;
  if (!(elapsedSeconds > 0)) elapsedSeconds = 0;
  for (auto& sound : active_) {
    if (sound) sound->advance(elapsedSeconds);
  }
  reapEnded();
}

void SoundSystem::reapEnded() {
  for (auto& sound : active_) {
    if (sound && !sound->isPlaying()) {
      sound->detach();
      sound.reset();
    }
  }
}

void SoundSystem::stopFrameworkSounds() {
  if (!open_) return;
  Mix_HaltGroup(kFrameworkGroup);
  for (auto& sound : active_) {
    if (sound) sound->detach();
    sound.reset();
  }
}

void SoundSystem::setVolume(double volume) {
  link_->globalVolume = volume > 0 ? std::min(volume, 1.0) : 0.0;
  applyAllLevels();
}

double SoundSystem::volume() const { return link_->globalVolume; }

void SoundSystem::setMute(bool muted) {
  link_->muted = muted;
  applyAllLevels();
}

bool SoundSystem::muted() const { return link_->muted; }

void SoundSystem::applyAllLevels() {
  for (const auto& sound : active_) {
    if (sound) sound->applyLevel();
  }
}

bool SoundSystem::playChannel(const std::string& asset, double volume, double pan) noexcept {
  if (!open_) return false;
  try {
    const int level = mixerLevel(volume);
    if (level == 0) return false;  // silent: not worth a channel
    Mix_Chunk* chunk = bank_.chunk(asset);
    if (!chunk) return false;
    const int channel = Mix_GroupAvailable(kRuntimeGroup);
    if (channel < frameworkChannels_) return false;  // pool full: skip silently
    // Panning stays on a channel until changed, so every play sets it.
    const PanLevels levels = panLevels(pan);
    Mix_SetPanning(channel, levels.left, levels.right);
    if (limiter_) attachHeadroom(channel);
    Mix_Volume(channel, level);
    return Mix_PlayChannel(channel, chunk, 0) >= 0;
  } catch (...) {
    return false;  // called from inside the physics step: a lost sound, never a fault
  }
}

void SoundSystem::limitOutput(int, void* stream, int bytes, void* self) {
  static_cast<Limiter*>(self)->process(static_cast<std::int16_t*>(stream), bytes / 4);
}

bool SoundSystem::preload(const std::string& asset) { return open_ && bank_.chunk(asset) != nullptr; }

}  // namespace audio
