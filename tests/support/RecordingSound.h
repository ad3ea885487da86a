#pragma once
// A sound output that plays nothing and remembers everything asked of it, for
// the game's tests: the framework sounds with their volume, loop and fade-in,
// the positional channels with volume and pan, the preloads, and every name in
// the order asked. What it heard is kept in a `SoundLog` that the test holds,
// so it outlives the sound manager that owns the output.
#include <memory>
#include <string>
#include <vector>

#include "shell/SoundOutput.h"
#include "shell/soundManager.h"

namespace testsupport {

// A framework sound as the manager holds it. It plays until stopped or faded
// out, or has ended at once when the log says so.
struct RecordedSound : PlayingSound {
  bool playing = true;
  double fadedOver = -1;  // the fade-out's seconds, once asked
  bool isPlaying() const override { return playing; }
  void stop() override { playing = false; }
  void fadeOut(double seconds) override { fadedOver = seconds; }
};

struct SoundLog {
  struct Sound {
    std::string name;
    double volume, pan;  // pan: 0 for framework sounds
    bool loop;
    double fadeIn;
  };
  std::vector<Sound> framework, channels;
  std::vector<std::string> played;  // both kinds by name, in the order asked
  std::vector<std::string> preloaded;
  std::vector<std::shared_ptr<RecordedSound>> handles;  // one per framework sound
  // Set by the test: what the output reports of the framework.
  double volume = 1;
  bool mute = false;
  // Every framework sound ends as soon as it starts (tests that only count
  // what was asked for, with no loop left running).
  bool endAtOnce = false;

  int count(const std::string& name) const {
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }
};

class RecordingSoundOutput : public SoundOutput {
 public:
  explicit RecordingSoundOutput(std::shared_ptr<SoundLog> log) : log_(std::move(log)) {}
  PlayingSoundPtr play(const std::string& name, double volume, bool loop, double fadeIn) override {
    log_->framework.push_back({name, volume, 0, loop, fadeIn});
    log_->played.push_back(name);
    auto handle = std::make_shared<RecordedSound>();
    handle->playing = !log_->endAtOnce;
    log_->handles.push_back(handle);
    return handle;
  }
  bool playChannel(const std::string& name, double volume, double pan) override {
    log_->channels.push_back({name, volume, pan, false, 0});
    log_->played.push_back(name);
    return true;
  }
  double globalVolume() const override { return log_->volume; }
  bool globalMute() const override { return log_->mute; }
  void preload(const std::string& name) override { log_->preloaded.push_back(name); }

 private:
  std::shared_ptr<SoundLog> log_;
};

// A sound manager on a recording output, on a 640-pixel canvas.
inline std::shared_ptr<soundManager> recordingSoundManager(const std::shared_ptr<SoundLog>& log) {
  return std::make_shared<soundManager>(std::make_unique<RecordingSoundOutput>(log), [] { return 640.0; });
}

}  // namespace testsupport
