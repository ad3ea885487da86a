/*
 * Adapts the framework's sound system to the interface the sound manager uses. Calls are passed
 * straight on, and each started sound comes back wrapped, so callers never handle the mixer's own
 * handle.
 */
#include "shell/SoundOutput.h"

#include "audio/SoundSystem.h"

namespace {

// The handle may be empty: isPlaying then answers false, but stop and fadeOut need a real one, so
// ask isPlaying first.
class MixerSound final : public PlayingSound {
 public:
  explicit MixerSound(audio::SoundHandle h) : handle_(std::move(h)) {}
  bool isPlaying() const override { return handle_ && handle_->isPlaying(); }
  void stop() override { handle_->stop(); }
  void fadeOut(double seconds) override { handle_->fadeOut(seconds); }

 private:
  audio::SoundHandle handle_;
};

class MixerOutput final : public SoundOutput {
 public:
  explicit MixerOutput(audio::SoundSystem& s) : system_(s) {}
  PlayingSoundPtr play(const std::string& name, double volume, bool loop, double fadeIn) override {
    return std::make_shared<MixerSound>(system_.play(name, volume, loop, fadeIn));
  }
  bool playChannel(const std::string& name, double volume, double pan) override {
    return system_.playChannel(name, volume, pan);
  }
  double globalVolume() const override { return system_.volume(); }
  bool globalMute() const override { return system_.muted(); }
  void preload(const std::string& name) override { system_.preload(name); }

 private:
  // Borrowed, so the sound system must outlive this object.
  audio::SoundSystem& system_;
};

}  // namespace

std::unique_ptr<SoundOutput> soundOutputOf(audio::SoundSystem& system) { return std::make_unique<MixerOutput>(system); }
