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
// Frames of the silent chunk under a streamed loop: the mixer hands its
// effects at most this much at a time.
constexpr std::size_t kSilentFrames = 4096;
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
    // Streams write 16-bit stereo, so they play only on such an output.
    rate_ = rate;
    silence_.assign(kSilentFrames * 2, 0);
    silentLoop_.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()), Uint32(silence_.size() * 2)));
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
  streams_.resize(std::size_t(frameworkChannels_));
}

SoundSystem::~SoundSystem() {
  for (auto& sound : active_) {
    if (sound) sound->detach();
  }
  link_.reset();  // handles kept elsewhere go quiet from here
  if (!open_) return;
  Mix_HaltChannel(-1);
  if (limiter_) Mix_UnregisterEffect(MIX_CHANNEL_POST, &SoundSystem::limitOutput);
  streams_.clear();  // every channel is halted: no effect reads them any more
  silentLoop_.reset();
  bank_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundHandle SoundSystem::play(const std::string& asset, double volume, bool loop, double fadeInSeconds) {
  if (!open_) return std::make_shared<Sound>(link_, -1, volume, fadeInSeconds);
  std::unique_ptr<LoopStream> stream = loop && silentLoop_ ? bank_.stream(asset, rate_) : nullptr;
  Mix_Chunk* chunk = stream ? silentLoop_.get() : bank_.chunk(asset);
  const int channel = chunk ? Mix_GroupAvailable(kFrameworkGroup) : -1;
  if (channel < 0 || channel >= frameworkChannels_) {
    if (chunk) core::trace("audio: all framework channels busy; '" + asset + "' skipped");
    return std::make_shared<Sound>(link_, -1, volume, fadeInSeconds);
  }
  // A sound that ended by itself may still own this channel: release it first.
  if (auto& previous = active_[std::size_t(channel)]) previous->detach();
  auto sound = std::make_shared<Sound>(link_, channel, volume, fadeInSeconds);
  Mix_SetPanning(channel, 255, 255);
  feedChannel(channel, std::move(stream));  // before the headroom, which must see the stream
  if (limiter_) attachHeadroom(channel);
  sound->applyLevel();  // level first, so the first block is already right
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    core::trace("audio: can't play '" + asset + "': " + Mix_GetError());
    feedChannel(channel, nullptr);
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

void SoundSystem::feedChannel(int channel, std::unique_ptr<LoopStream> stream) {
  // The channel is idle here, so the audio thread holds no pointer to the old stream.
  Mix_UnregisterEffect(channel, &SoundSystem::streamInto);
  auto& slot = streams_[std::size_t(channel)];
  slot = std::move(stream);
  if (slot) Mix_RegisterEffect(channel, &SoundSystem::streamInto, nullptr, slot.get());
}

void SoundSystem::streamInto(int, void* stream, int bytes, void* loop) {
  static_cast<LoopStream*>(loop)->read(static_cast<std::int16_t*>(stream), bytes / 4);
}

int SoundSystem::streamsPlaying() const {
  int count = 0;
  for (std::size_t c = 0; c < streams_.size(); ++c) count += streams_[c] && Mix_Playing(int(c)) ? 1 : 0;
  return count;
}

void SoundSystem::reapEnded() {
  for (std::size_t c = 0; c < active_.size(); ++c) {
    auto& sound = active_[c];
    if (sound && !sound->isPlaying()) {
      sound->detach();
      sound.reset();
    }
    // A stopped stream's channel is idle, its effect gone with it.
    if (!sound && streams_[c] && !Mix_Playing(int(c))) streams_[c].reset();
  }
}

void SoundSystem::stopFrameworkSounds() {
  if (!open_) return;
  Mix_HaltGroup(kFrameworkGroup);
  for (auto& sound : active_) {
    if (sound) sound->detach();
    sound.reset();
  }
  for (auto& stream : streams_) stream.reset();  // halted: their effects are gone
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
