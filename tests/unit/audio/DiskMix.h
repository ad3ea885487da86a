#pragma once
// Test harness: a SoundSystem on SDL's disk audio driver whose device is held
// between blocks. The harness lets the mixer run one block at a time and keeps
// what it mixed (its post-mix hook), so every call the test makes between two
// blocks lands exactly at the block boundary it marked, and fades step once a
// block, whatever the machine's load.
#include <SDL_audio.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/SoundSystem.h"

namespace audiotest {

constexpr int kRate = 44100;
constexpr double kToneAmplitude = 0.5;
constexpr double kToneRms = kToneAmplitude / 1.4142135623730951;

// Writes a 16-bit stereo WAV of a 441 Hz sine (100 frames per period, so any
// window of whole hundreds of frames has the exact tone RMS).
void writeTone(const std::filesystem::path& file, double seconds);

struct Mix {
  std::vector<float> left, right;  // -1..1
  std::size_t frames() const { return left.size(); }
  // RMS of one side over [from, to) frames, clipped to the mix.
  double rms(bool leftSide, long from, long to) const;
  double rms(long from, long to) const { return (rms(true, from, to) + rms(false, from, to)) / 2; }
};

class DiskMix {
 public:
  // A fresh asset folder with sounds/tone.wav (1 s), sounds/short.wav (0.3 s),
  // sounds/toneLoop.ogg (the tone, 1 s, as Ogg Vorbis: data/toneLoop.ogg)
  // and a name map giving "soundTone" -> tone.wav.
  DiskMix();
  ~DiskMix();

  // Opens the system with its device held: nothing is mixed until run().
  audio::SoundSystem& open(const audio::SoundOptions& options = {});
  audio::SoundSystem& sys() { return *system_; }
  std::filesystem::path soundsDir() const { return dir_ / "sounds"; }

  // Frames mixed so far: the position in the mix a call made now takes effect at.
  long mark();
  // Mixes `seconds` of sound in whole blocks, calling update() after every
  // block as the frame loop would.
  void run(double seconds);
  // Closes the system and hands back the whole mix.
  Mix finish();

 private:
  // Lets the device mix one block, then holds it again; false (a failure
  // reported) when none came.
  bool mixBlock();
  static void keepBlock(void* self, Uint8* stream, int bytes);
  void release();

  std::filesystem::path dir_;
  std::unique_ptr<audio::SoundSystem> system_;
  SDL_AudioDeviceID device_ = 0;
  // Shared with the audio thread, which only runs while a block is asked for.
  std::mutex lock_;
  std::condition_variable blockDone_;
  bool blockWanted_ = false;
  std::vector<std::int16_t> mixed_;  // interleaved stereo
};

inline long frames(double seconds) { return long(seconds * kRate); }

}  // namespace audiotest
