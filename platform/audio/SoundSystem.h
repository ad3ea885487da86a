#pragma once
// The game's sound output on SDL2_mixer, with two paths:
//  - framework sounds (play): scaled by the global volume, silenced but kept
//    running by mute, faded per frame by update(), all ended by
//    stopFrameworkSounds() at every state switch;
//  - runtime channels (playChannel): positional one-shots that ignore the
//    global volume and mute (the caller scales them), overlap freely across a
//    large pool, and are skipped when the pool is full or their volume is 0.
//    They never fail.
// Every channel is mixed with headroom and the mix output runs through a soft
// limiter, so piles of impacts never clip.
// Looping OGG sounds (the background loops) are streamed: decoded a block at a
// time into a channel that plays silence, so levels, fades and the limiter
// treat them like any other sound.
// With no audio device everything is a silent no-op.
#include <memory>
#include <string>
#include <vector>

#include "audio/Limiter.h"
#include "audio/Sound.h"
#include "audio/SoundBank.h"

namespace audio {

struct MixerLink;

struct SoundOptions {
  int channels = 64;           // mixer channels in all
  int frameworkChannels = 16;  // of which reserved for framework sounds
  int frequency = 44100;
#ifdef __EMSCRIPTEN__
  int bufferFrames = 1024;  // the browser's audio thread wants larger blocks
#else
  int bufferFrames = 512;
#endif
};

class SoundSystem {
 public:
  explicit SoundSystem(const SoundOptions& options = {});
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // False when no audio device could be opened (everything is silent).
  bool available() const { return open_; }

  // Framework sounds. `fadeInSeconds` > 0 starts the sound silent and ramps it
  // up with no first block at full level (unlike play then fadeIn). The handle
  // is never null; when nothing can play it just reports !isPlaying().
  SoundHandle play(const std::string& asset, double volume = 1, bool loop = false, double fadeInSeconds = 0);
  void update(double elapsedSeconds);  // advances fades; once per frame
  void stopFrameworkSounds();          // ends every framework sound

  void setVolume(double volume);  // global volume 0..1 for framework sounds
  double volume() const;
  void setMute(bool muted);
  bool muted() const;

  // Runtime channel: a one-shot at `volume` 0..1 and `pan` -1 (left)..1 (right).
  // Returns false when skipped (no free channel, sound unavailable, no device,
  // or a volume that rounds to silence: such a sound takes no channel).
  bool playChannel(const std::string& asset, double volume, double pan) noexcept;

  // Loads a sound ahead of use (e.g. the impact banks before play starts).
  // False when it is unavailable.
  bool preload(const std::string& asset);
  // True once a sound was decoded (by a play or a preload) and is held.
  // A streamed loop is never decoded whole.
  bool decoded(const std::string& asset) const { return bank_.holds(asset); }
  // Framework channels a stream feeds now.
  int streamsPlaying() const;

 private:
  void applyAllLevels();
  static void limitOutput(int channel, void* stream, int bytes, void* self);
  static void streamInto(int channel, void* stream, int bytes, void* loop);
  void feedChannel(int channel, std::unique_ptr<LoopStream> stream);
  void reapEnded();

  bool open_ = false;
  int frameworkChannels_ = 0;
  int channels_ = 0;
  std::shared_ptr<MixerLink> link_;
  std::unique_ptr<Limiter> limiter_;  // runs on the audio thread only
  SoundBank bank_;
  std::vector<SoundHandle> active_;  // framework sounds, one per busy channel
  // The stream feeding each framework channel. The mixer drops a channel's
  // effects when it halts or ends, so a stream is only freed once its channel
  // is idle.
  std::vector<std::unique_ptr<LoopStream>> streams_;
  std::vector<std::int16_t> silence_;  // what a streamed channel plays
  ChunkPtr silentLoop_;
  int rate_ = 0;
};

}  // namespace audio
